#include "items/HotbarDrager.h"

#include "engine/ui/Canvas.h"

using namespace engine;

void HotbarDrager::OnEnable() { MoveTo(locateTo.get()); }

void HotbarDrager::OnDisable() { MoveTo(locateBase.get()); }

void HotbarDrager::MoveTo(Transform* marker) {
    GameObject* bar = hotbar.get();
    if (!bar || !marker) return;
    // The marker may have just become visible: lay the interface out so its place is current.
    Canvas::ForceUpdateCanvases();
    bar->transform()->set_position(marker->position());
    bar->transform()->set_localScale(marker->localScale());
    // Drawn after the panel it now sits on.
    bar->transform()->SetAsLastSibling();
}
