#pragma once
// A small sea for the shark tests: a one-block raft at the origin, a raft shark built as content
// builds it (trigger reach, kinematic body, its own "Health", a body child with the animation
// companion) and a listener that counts "CREATURE_SCARED". Time is stepped exactly.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "building/BuildingController.h"
#include "building/SimpleBuildingBlock.h"
#include "creatures/SharkAnimationController.h"
#include "creatures/SharkController.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "player/AttributeController.h"
#include "tests/support/SceneFixture.h"

namespace shark_tests {

using engine::GameObject;
using engine::Vector3;
using State = SharkController::SharkState;

inline MYAttribute Health(float value = 100.0f) {
    MYAttribute a;
    a.attributeName = "Health";
    a.value = value;
    a.isMax = true;
    return a;
}

inline const char* Name(State s) {
    switch (s) {
        case State::Swim: return "Swim";
        case State::SwimTransition: return "SwimTransition";
        case State::Attack: return "Attack";
        case State::AttackTransition: return "AttackTransition";
        case State::None: return "None";
        case State::Wait: return "Wait";
    }
    return "?";
}

struct SharkScene : testing_support::SceneFixture {
    GameObject* raft = nullptr;
    GameObject* block = nullptr;
    SharkController* shark = nullptr;
    GameObject* body = nullptr;
    int scared = 0;

    // `blockHealth` false leaves the raft block without attributes.
    explicit SharkScene(bool blockHealth = true) {
        // The shared timer flag outlives scenes; a test starts with none running.
        SharkController::isTimerWork = false;
        SharkController::isDamageDealing = false;
        EventManagerGameObjectExtension::Bus();
        GameObject* ears = Create("Ears");
        EventManagerGameObjectExtension::Subscribe(
            ears, GameEvents::CREATURE_SCARED, EventHandler(ears, "scared", [this](engine::Component*, const std::any&) { ++scared; }));

        raft = Create("Raft");
        raft->SetActive(false);
        block = Create("Block", raft->transform());
        block->AddComponent<engine::BoxCollider>()->set_size({1.5f, 0.3f, 1.5f});
        if (blockHealth) block->AddComponent<AttributeController>()->attributes = {Health()};
        block->AddComponent<SimpleBuildingBlock>();
        raft->AddComponent<BuildingController>();
        raft->SetActive(true);

        GameObject* root = Create("Shark");
        root->SetActive(false);
        root->transform()->set_rotation(engine::Quat::Euler(0, 90, 0));
        shark = root->AddComponent<SharkController>();
        shark->speed = 2.0f;
        shark->damage = 10.0f;
        shark->distance = 6.0f;
        shark->changeStateTimeMin = shark->changeStateTimeMax = 3.0f;
        shark->delay = 4.0f;
        root->AddComponent<AttributeController>()->attributes = {Health()};
        auto* reach = root->AddComponent<engine::BoxCollider>();
        reach->set_isTrigger(true);
        reach->set_center({0, -0.3f, 0.4f});
        reach->set_size({0.9f, 0.8f, 3.0f});
        root->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
        body = Create("Body", root->transform());
        auto* anim = body->AddComponent<SharkAnimationController>();
        anim->controller = shark;
        shark->anim = anim;
        root->SetActive(true);
    }

    Vector3 SharkAt() const { return shark->transform()->position(); }
    float SharkHealth() const { return shark->GetComponent<AttributeController>()->GetAttribute("Health")->Value(); }
    void HurtShark(float amount = 5.0f) { shark->GetComponent<AttributeController>()->AffectAttribute("Health", -amount); }
    void PlayerSwims(bool swimming) { Post(nullptr, GameEvents::PLAYER_SWIM, swimming); }

    // Steps frames until `state` is reached; the seconds it took, or -1 after `limit` seconds.
    double StepUntil(State state, double limit = 60.0, double frame = kFrame) {
        double t = 0;
        while (shark->state != state) {
            if (t > limit) return -1;
            StepFrames(1, frame);
            t += frame;
        }
        return t;
    }
};

}  // namespace shark_tests
