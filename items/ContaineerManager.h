#pragma once
// The older item model's icon registry: ImageContaineer holds one ItemsImage (id, sprite, name)
// per id, filled from its designer list when created (the list is then dropped), and
// ContaineerManager is the scene's single way to it.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class ItemsImage {
public:
    ItemsImage() = default;
    ItemsImage(int id, std::string image, std::string name) : _id(id), _image(std::move(image)), _name(std::move(name)) {}
    int ID() const { return _id; }
    void SetID(int id) { _id = id; }
    const std::string& Image() const { return _image; }
    void SetImage(std::string image) { _image = std::move(image); }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    int _id = 0;
    std::string _image;   // sprite name
    std::string _name;
};

// A registry of records by id.
template <class T>
class Containeer : public engine::Component {
public:
    // The record of `id`, or nullptr.
    virtual const T* GetItem(int id) const {
        const auto it = _byId.find(id);
        return it == _byId.end() ? nullptr : &it->second;
    }

protected:
    std::map<int, T> _byId;
};

class ImageContaineer : public Containeer<ItemsImage> {
public:
    std::vector<ItemsImage> _itemsImages;   // designer list; moved into the registry when created
    // One entry per id (the first of an id wins), then the list is dropped.
    void Awake() override;
};

class ContaineerManager : public engine::Component {
public:
    static engine::Ref<ContaineerManager> _instance;
    engine::Ref<ImageContaineer> _imageContaineer;

    void Awake() override { _instance = this; }
    void OnDestroy() override {
        if (_instance.get() == this) _instance = nullptr;
    }
    static ContaineerManager* GetInstance() { return _instance.get(); }
    // The icon record of `id`, or nullptr.
    const ItemsImage* GetImage(int id) const;
    // The sprite of `id` through the scene's manager, or empty.
    static std::string IconOf(int id);
};
