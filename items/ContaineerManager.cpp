/*
 * Fills the icon registry from its designer list and finds a sprite by id; a missing manager,
 * registry or record ends in nullptr or an empty sprite name.
 */
#include "items/ContaineerManager.h"

engine::Ref<ContaineerManager> ContaineerManager::_instance;

void ImageContaineer::Awake() {
    for (ItemsImage& image : _itemsImages) _byId.emplace(image.ID(), image);
    _itemsImages.clear();
}

const ItemsImage* ContaineerManager::GetImage(int id) const {
    const ImageContaineer* images = _imageContaineer.get();
    return images ? images->GetItem(id) : nullptr;
}

std::string ContaineerManager::IconOf(int id) {
    const ContaineerManager* manager = GetInstance();
    const ItemsImage* image = manager ? manager->GetImage(id) : nullptr;
    return image ? image->Image() : std::string();
}
