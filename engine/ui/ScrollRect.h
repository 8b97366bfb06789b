#pragma once
// A scroll view: `content` moves inside `viewport` (the scroll rect's own rectangle when
// viewport is empty), which clips the drawing and the pointer hits of what lies inside it.
// Dragging with the left button moves the content with the pointer, the wheel scrolls it by
// scrollSensitivity units per notch (away from the player shows the start of a vertical list),
// on the axes that are switched on. normalizedPosition is the place of the view along the
// content: 0 is the left or bottom end, 1 the right or top end; a content smaller than the view
// reads 0 or 1 depending on its side. Once per frame (LateUpdate) a content that moved is
// reported through onValueChanged with the new normalized position, and the scrollbars follow.
// Elastic and Clamped movement both keep the content inside the view (without a spring);
// Unrestricted lets it go anywhere. Moving a linked scrollbar scrolls the content.
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    ScrollRect();

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float scrollSensitivity = 30.0f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    UiEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void set_normalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void set_horizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void set_verticalNormalizedPosition(float value);
    // Nothing keeps moving after a drag here; kept for game code that stops a scroll.
    void StopMovement() {}
    // The rectangle that clips the content: viewport's, else the scroll rect's own.
    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min{0.0f}, max{0.0f};
        Vector2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };
    // Content and view in world pixels; a content smaller than the view is widened around its
    // pivot, so that it stays pinned to its side.
    bool GetBounds(Bounds& view, Bounds& contentBounds) const;
    float NormalizedAlong(int axis) const;
    void SetNormalizedAlong(int axis, float value);
    Vector2 ClampOffset(Vector2 deltaPixels) const;
    // Moves the content by a distance in world pixels.
    void MoveContentBy(Vector2 deltaPixels);
    void UpdateScrollbars();
    void Unlink();

    // Listener ids and drag state belong to this scroll view only; copies start afresh.
    struct Session {
        int horizontalListener = 0, verticalListener = 0;
        Ref<Scrollbar> linkedHorizontal, linkedVertical;
        bool dragging = false;
        Vector2 pointerStart{0.0f};
        Vector2 contentStart{0.0f};
        bool havePrevious = false;
        Bounds previousView, previousContent;
        Vector2 previousPosition{0.0f};
        Session() = default;
        Session(const Session&) {}
        Session& operator=(const Session&) { return *this; }
    };
    Session session_;
};

}  // namespace engine
