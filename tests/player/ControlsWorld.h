#pragma once
// A small world for the player's controls: boxes of ground of a given kind, a sea floor, the
// player template standing at a given place, and the action button.
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "building/Junction.h"
#include "building/JunctionManager.h"
#include "building/SimpleBuildingBlock.h"
#include "building/parts/LadderController.h"
#include "content/building/BuildingTools.h"
#include "content/items/InventoryUi.h"
#include "content/prefabs/FirstPersonCharacter.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Ui.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "platform/input/CrossPlatformInputManager.h"
#include "player/controls/ControlLinks.h"
#include "player/controls/FirstPersonController.h"
#include "player/controls/GroundProxy.h"
#include "player/controls/VirtualJoystick.h"
#include "tests/support/SceneFixture.h"
#include "equipment/MultiButtonHandle.h"

namespace controls_test {

using namespace engine;

constexpr float kSkin = 0.08f;   // the character controller's default gap to the ground
constexpr int kSecond = 60;      // frames

// Records every "PLAYER_SWIM" it hears.
class SwimListener : public Component {
public:
    std::vector<bool> heard;
    void Start() override { Subscribe(this, GameEvents::PLAYER_SWIM, &SwimListener::OnSwim); }
    void OnSwim(Component*, const std::any& param) { heard.push_back(std::any_cast<bool>(param)); }
};

class ControlsWorld {
public:
    testing_support::SceneFixture scene;

    ControlsWorld() {
        PlayerPrefs::DeleteKey(FirstPersonController::SensitivityKey);
        VirtualJoystick::InputDirection = Vec3::zero;
        ControlLinks::Clear();
        content::InstallBuildingLinks();
        content::RegisterFirstPersonCharacter();
        EventManagerGameObjectExtension::Bus();
        listener = scene.Create("Listener")->AddComponent<SwimListener>();
    }
    ~ControlsWorld() {
        VirtualJoystick::InputDirection = Vec3::zero;
        PlayerPrefs::DeleteKey(FirstPersonController::SensitivityKey);
    }

    // A box of ground from `min` to `max` (world corners).
    GameObject* Ground(const std::string& name, const Vector3& min, const Vector3& max, GroundType kind) {
        GameObject* go = scene.Create(name);
        go->transform()->set_position((min + max) * 0.5f);
        go->AddComponent<BoxCollider>()->set_size(max - min);
        go->AddComponent<GroundProxy>()->Type = kind;
        return go;
    }
    // A raft block from `min` to `max`: plank ground that is a block, with one junction on top.
    GameObject* RaftBlock(const std::string& name, const Vector3& min, const Vector3& max) {
        GameObject* go = Ground(name, min, max, GroundType::Plot);
        GameObject* top = scene.Create("Junction", go->transform());
        top->transform()->set_localPosition({0, (max.y - min.y) / 2, 0});
        top->AddComponent<Junction>();
        go->AddComponent<SimpleBuildingBlock>();
        go->AddComponent<JunctionManager>();
        return go;
    }
    // Marks `go` as a ladder.
    static void MakeLadder(GameObject* go) { go->AddComponent<LadderController>(); }
    // The sea floor with its top at `top`.
    GameObject* SeaFloor(float top) {
        return Ground(FirstPersonController::SeaFloorName, {-100, top - 1, -100}, {100, top, 100}, GroundType::Water);
    }

    // The player with its feet at `feet`, facing `yaw` degrees from +z towards +x.
    FirstPersonController* Player(const Vector3& feet, float yaw = 0.0f) {
        player = Instantiate(content::kFirstPersonCharacter, feet + Vector3(0, content::kPlayerCentreAboveFeet, 0),
                             Quat::Euler(0, yaw, 0));
        controls = player->GetComponent<FirstPersonController>();
        return controls;
    }

    MultiButtonHandle* ActionButton() {
        GameObject* canvas = scene.Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        return content::BuildActionButton(canvas->transform())->GetComponent<MultiButtonHandle>();
    }

    float Feet() const { return player->transform()->position().y - content::kPlayerCentreAboveFeet; }
    Vector3 Position() const { return player->transform()->position(); }
    float Yaw() const { return player->transform()->eulerAngles().y; }
    void Hold(Vector2 joystick) { VirtualJoystick::InputDirection = {joystick.x, joystick.y, 0}; }

    // Steps until `done` holds or `frames` have passed; true when it held.
    template <class F>
    bool StepUntil(F done, int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.StepFrames(1);
            if (done()) return true;
        }
        return false;
    }

    GameObject* player = nullptr;
    FirstPersonController* controls = nullptr;
    SwimListener* listener = nullptr;
};

}  // namespace controls_test
