#include "content/ui/UiParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace content {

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

}  // namespace content
