#pragma once
// A stepped scene with an empty data folder of its own and a few stand-in scenes to load:
// "Ocean" (build index 4, also reached through 1 and 3 as the game registers it), "MainMenu"
// and "IntroScene". Each stand-in leaves an object named after it, so a test sees what loaded.
#include <string>

#include "engine/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "menus/MenuHooks.h"
#include "tests/persistence/SaveFolder.h"
#include "tests/support/SceneFixture.h"

namespace menu_testing {

class MenuFixture : public testing_support::SceneFixture {
public:
    MenuFixture() {
        engine::PlayerPrefs::ResetForTests();
        MenuHooks::Reset();
        for (const char* name : {"Ocean", "MainMenu", "IntroScene"})
            engine::SceneManager::Register(name, name == std::string("Ocean") ? 4 : name == std::string("IntroScene") ? 0 : 5,
                                           [n = std::string(name)] { engine::GameObject::Create(n + "Loaded"); });
        engine::SceneManager::RegisterBuildIndexAlias(1, "Ocean");
        engine::SceneManager::RegisterBuildIndexAlias(3, "Ocean");
    }
    ~MenuFixture() {
        MenuHooks::Reset();
        engine::SceneManager::ClearRegistrations();
        engine::PlayerPrefs::ResetForTests();
    }
    // The stand-in scene loaded last, or empty while the first scene is still up.
    static std::string Loaded() {
        for (const char* name : {"Ocean", "MainMenu", "IntroScene"})
            if (engine::GameObject::Find(std::string(name) + "Loaded")) return name;
        return {};
    }
    static engine::GameObject* Panel(const char* name) {
        engine::GameObject* panel = engine::GameObject::Create(name);
        panel->SetActive(false);
        return panel;
    }

    save_testing::SaveFolder saves;
};

}  // namespace menu_testing
