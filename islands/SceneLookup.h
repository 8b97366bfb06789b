#pragma once
// Finding the scene's objects by name, hidden ones included: the travel panels are built hidden
// and must still be found after a scene load.
#include <string_view>

namespace engine {
class GameObject;
}

namespace islands {

// The first object of the loaded scenes named `name`, active or not; nullptr when none (objects
// being destroyed do not count).
engine::GameObject* FindByName(std::string_view name);

}  // namespace islands
