/*
 * Small builders for interface objects, used by the screens so that they need not set up
 * rectangles, images and captions by hand. UiObject and FillParent create an object with its
 * rectangle; AddImage, AddText and AddButton put a graphic on an existing one. AddCaptionButton
 * combines them, with the label in a child that fills the button.
 */
#include "content/ui/UiParts.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace content {

// Both anchors are the same point, so the size is fixed and does not follow the parent. With
// anchor and pivot {1, 0} and position {-36, 228}, the lower-right corner lies 36 left of and 228
// above the parent's.
GameObject* UiObject(const char* name, Transform* parent, Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 position) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rect = go->AddComponent<RectTransform>();
    rect->set_anchorMin(anchor);
    rect->set_anchorMax(anchor);
    rect->set_pivot(pivot);
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(position);
    return go;
}

GameObject* FillParent(const char* name, Transform* parent, float inset) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rect = go->AddComponent<RectTransform>();
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({1, 1});
    // The anchors span the parent, so the offsets are margins: an inset of 14 in a 340 x 119
    // parent leaves 312 x 91. The upper offset is negative because it points inwards.
    rect->set_offsetMin({inset, inset});
    rect->set_offsetMax({-inset, -inset});
    return go;
}

Image* AddImage(GameObject* go, std::string_view sprite, const Vector4& color, Pointer pointer) {
    Image* image = go->AddComponent<Image>();
    image->sprite = std::string(sprite);
    image->color = color;
    image->raycastTarget = pointer == Pointer::Catches;
    return image;
}

Text* AddText(GameObject* go, std::string_view value, int size, TextAnchor align, const Vector4& color) {
    Text* text = go->AddComponent<Text>();
    text->text = std::string(value);
    text->fontSize = size;
    text->alignment = align;
    text->color = color;
    // Text never takes the pointer, so a click on a caption reaches the button's image behind it.
    text->raycastTarget = false;
    return text;
}

Button* AddButton(GameObject* go, std::string_view sprite, const Vector4& color) {
    // The background has to catch the pointer, otherwise the button would get no clicks.
    Image* background = AddImage(go, sprite, color, Pointer::Catches);
    Button* button = go->AddComponent<Button>();
    button->targetGraphic = background;
    return button;
}

Button* AddCaptionButton(GameObject* go, std::string_view sprite, const Vector4& color, std::string_view caption,
                         int fontSize, const Vector4& textColor, Text** label) {
    Button* button = AddButton(go, sprite, color);
    Text* text = AddText(FillParent("Label", go->transform()), caption, fontSize, TextAnchor::MiddleCenter, textColor);
    // `label` is optional; pass it to change the caption later.
    if (label) *label = text;
    return button;
}

}  // namespace content
