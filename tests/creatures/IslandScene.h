#pragma once
// A small island for the creature tests: a flat 30 x 30 walkable ground with its top at y = 0 and
// the navigation mesh baked from it, a player (a box with "Health" and a PlayerMark) standing far
// off, and island creatures placed from the content template. Time is stepped exactly and the
// world's generator is seeded by the fixture.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/creatures/IslandCreatures.h"
#include "creatures/DinoAnimationController.h"
#include "creatures/SimplePatrolAI.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "player/AttributeController.h"
#include "tests/support/SceneFixture.h"

namespace creature_tests {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Marks the test's player, so that a damage dealer can be told to spare it.
class PlayerMark : public engine::Component {};

inline float Flat(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

struct IslandScene : testing_support::SceneFixture {
    GameObject* ground = nullptr;
    GameObject* island = nullptr;
    GameObject* player = nullptr;

    IslandScene() {
        EventManagerGameObjectExtension::Bus();
        ground = Create("Ground");
        ground->transform()->set_position({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->set_size({30, 1, 30});
        ground->AddComponent<engine::NavMeshSource>();
        EXPECT_TRUE(engine::NavMesh::Build());
        island = Create("Island");
        player = Create("Player");
        player->transform()->set_position({0, 1, 14});
        player->AddComponent<engine::BoxCollider>()->set_size({0.6f, 2, 0.6f});
        MYAttribute health;
        health.attributeName = "Health";
        health.value = 100.0f;
        health.isMax = true;
        player->AddComponent<AttributeController>()->SetAttributes({health});
        player->AddComponent<PlayerMark>();
    }

    Transform* Point(const Vector3& at) {
        GameObject* p = Create("PatrolPoint", island->transform());
        p->transform()->set_position(at);
        return p->transform();
    }

    // One creature from the template, placed under the island at the first of `points` and
    // patrolling them all, hunting `prey` when given.
    SimplePatrolAI* Creature(const std::vector<Transform*>& points, GameObject* prey = nullptr) {
        std::vector<GameObject*> placed = content::PlaceIslandCreatures(island->transform(), points, prey, 1);
        EXPECT_EQ(placed.size(), 1u);
        return placed.empty() ? nullptr : placed[0]->GetComponent<SimplePatrolAI>();
    }

    void MovePlayer(const Vector3& to) { player->transform()->set_position(to); }
    float PlayerHealth() const { return player->GetComponent<AttributeController>()->GetAttribute("Health")->Value(); }
    static void HurtCreature(SimplePatrolAI* ai, float amount) {
        ai->GetComponent<AttributeController>()->AffectAttribute("Health", -amount);
    }
    static engine::Animator* AnimatorOf(SimplePatrolAI* ai) {
        return ai->GetComponentInChildren<engine::Animator>();
    }
    static bool Plays(SimplePatrolAI* ai, const char* state) {
        return AnimatorOf(ai)->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    void SafeZone() { Post(nullptr, GameEvents::PLAYER_ONSAFEZONE); }
};

}  // namespace creature_tests
