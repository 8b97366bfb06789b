#pragma once
// Small builders for UI tests: a stepped scene with a canvas and an event system, and UI
// objects placed by anchors, pivot, size and position.
#include <string>
#include <vector>

#include "engine/ui/Ui.h"
#include "tests/support/SceneFixture.h"

namespace ui_test {

using namespace engine;

struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 size{100.0f, 100.0f};
    Vector2 position{0.0f, 0.0f};
};

// Pinned to the parent's upper-left corner, `x` right and `y` down from it.
inline Place TopLeft(float x, float y, float w, float h) {
    return {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {w, h}, {x, -y}};
}

inline GameObject* UiObject(const std::string& name, Transform* parent, const Place& place) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rect = go->AddComponent<RectTransform>();
    rect->set_anchorMin(place.anchorMin);
    rect->set_anchorMax(place.anchorMax);
    rect->set_pivot(place.pivot);
    rect->set_sizeDelta(place.size);
    rect->set_anchoredPosition(place.position);
    return go;
}

inline Image* ImageObject(const std::string& name, Transform* parent, const Place& place) {
    return UiObject(name, parent, place)->AddComponent<Image>();
}

inline Vector2 Center(const UiRect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
inline Vector2 ScreenCenter(const GameObject* go) { return Center(go->GetComponent<RectTransform>()->screenRect()); }

// Writes every pointer event it receives as "label:Event" into a shared journal.
class PointerRecorder : public Component,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler,
                        public IScrollHandler {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    std::string label = "R";
    bool recordDrag = false;   // OnDrag comes on every move; most tests leave it out

    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override {
        if (recordDrag) Note("Drag");
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    void OnDrop(PointerEventData& e) override {
        Note("Drop(" + std::string(e.pointerDrag ? e.pointerDrag->name() : "none") + ")");
    }
    void OnScroll(PointerEventData&) override { Note("Scroll"); }

private:
    void Note(const std::string& what) { Journal().push_back(label + ":" + what); }
};

// A fresh scene with a root canvas ("Canvas") and an event system.
class UiScene : public testing_support::SceneFixture {
public:
    UiScene() {
        Screen::SetSize(1280, 720);
        canvasObject = Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
        events = Create("EventSystem")->AddComponent<EventSystem>();
        PointerRecorder::Journal().clear();
    }
    ~UiScene() { Screen::SetSize(1280, 720); }
    Transform* root() const { return canvasObject->transform(); }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

inline PointerRecorder* Record(GameObject* go, const std::string& label) {
    auto* r = go->AddComponent<PointerRecorder>();
    r->label = label;
    return r;
}

}  // namespace ui_test
