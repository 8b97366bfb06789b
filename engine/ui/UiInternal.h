#pragma once
// Internal to engine/ui: the geometry of UI objects, the tree walk shared by layout, hit tests
// and drawing, and the UI service that hooks into the frame loop. Game code uses the component
// headers and UiSystem.h instead.
#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectTransform;
class ScrollRect;
class Selectable;

// Where an object's rectangle lies: its pivot in world pixels (origin bottom-left), pixels per
// unit, its size in its own units and its pivot as fractions of that size.
struct UiFrame {
    Vector2 pivotWorld{0.0f};
    Vector2 scale{1.0f};
    Vector2 size{0.0f};
    Vector2 pivot{0.0f};
    Vector2 localMin() const { return -pivot * size; }
    Vector2 worldMin() const { return pivotWorld + localMin() * scale; }
    Vector2 worldSize() const { return size * scale; }
};

// A rectangle in world pixels by its corners.
struct UiBox {
    Vector2 min{-1e9f};
    Vector2 max{1e9f};
    bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
    bool Empty() const { return !(max.x > min.x && max.y > min.y); }
    UiBox Intersect(const UiBox& o) const {
        return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)}, {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    }
    static UiBox Of(const UiFrame& f);
};

// The UI components of one object, sorted by role with one look at each component.
struct UiParts {
    static constexpr int kMaxGraphics = 4;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    LayoutGroup* layout = nullptr;
    LayoutElement* element = nullptr;
    ContentSizeFitter* fitter = nullptr;
    ScrollRect* scroll = nullptr;
    bool mask = false;
    bool hasSelectable = false;
    int graphicCount = 0;
    Graphic* graphics[kMaxGraphics] = {};
    static UiParts Of(const GameObject* go);   // enabled components only, except rect and canvas
};

// What the walk knows on reaching an object.
struct UiNodeState {
    UiFrame frame;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    UiBox clip;
    const GameObject* pendingViewport = nullptr;   // a scroll view's viewport further down
    int sortingOrder = 0;
};

// Private access for the UI's own code.
struct UiTreeAccess {
    enum class Mirror { Read, Write };
    static UiFrame ScreenFrame();
    static UiFrame CanvasFrame(const Canvas& canvas);
    // The frame of a child of `parent`; adopts a move of its Transform made from outside and,
    // with Mirror::Write, writes the Transform's local position from the layout.
    static UiFrame ChildFrame(const UiFrame& parent, const GameObject* go, RectTransform* rect, Mirror mirror);
    // The frame of any object, walking up to its root canvas (or the screen).
    static UiFrame FrameOf(const GameObject* go);
    static bool IsRootCanvasObject(const GameObject* go);
    // Layout groups: anchor to the parent's upper-left corner, place along one axis.
    static void Drive(RectTransform* rect, int axis, float pos, float size);
    static void Fit(ContentSizeFitter* fitter, RectTransform* rect, Vector2 parentSize);
    static void SetTint(Graphic* g, Vector4 tint);
    static void SetFade(Graphic* g, float alpha);
    static Vector2 ParentSize(const RectTransform* rect);
    static void WriteCanvasTransform(Canvas& canvas);
};

// Sees every active object of a canvas after layout, in drawing order.
class UiWalker {
public:
    virtual ~UiWalker() = default;
    virtual void Visit(GameObject* go, const UiParts& parts, const UiNodeState& state) = 0;
};

class UiService final : public EngineSystem {
public:
    // The one UI service; the runtime calls it from the first frame on.
    static UiService& Get();

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Enabled root canvases on active objects, by sortingOrder then enabling order. Valid until
    // the next call.
    const std::vector<Canvas*>& RootCanvases();
    void Walk(Canvas* canvas, UiWalker& walker);
    void LayoutAll();

    // The topmost raycast target at a world point (origin bottom-left); with `all`, every hit
    // topmost first.
    GameObject* Raycast(Vector2 worldPoint, std::vector<RaycastResult>* all);
    void BuildDrawList(UiDrawList& out);

    // Immediate-mode pass.
    struct GuiPointer {
        Vector2 position{-1e9f};       // screen, origin top-left
        Vector2 pressPosition{-1e9f};
        Vector2 releasePosition{-1e9f};
        bool held = false;
        bool pressed = false;    // this frame
        bool released = false;   // this frame
    };
    GuiPointer gui;
    bool inGuiPass = false;
    UiDrawCommand& NextGuiCommand();
    void GuiPress(Vector2 screen);
    void GuiRelease(Vector2 screen);
    void GuiMove(Vector2 screen);

    // True the first time a key is asked about since the last reset (for logging once).
    bool FirstTime(std::string_view key);

    void OnLateFrame() override;
    void OnEndOfFrame() override;
    void OnReset() override;

private:
    UiService();
    ~UiService() override;
    void VisitNode(GameObject* go, const UiNodeState& parent, bool isRoot, UiWalker& walker);
    void ReadDevicesForGui();

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> sorted_;
    std::vector<UiDrawCommand> guiCommands_;
    size_t guiCount_ = 0;
    std::set<std::string, std::less<>> warned_;
    Vector2 lastDeviceMouse_{0.0f};
};

}  // namespace engine
