#pragma once
// The island scene's arrival: when a trip brought the player here, before the first frame the
// player is put at the landing point of the island chosen (the travel manager's location, 1 to
// 7; any other value leaves the player where the scene put them) and that island's stones and
// mud are spawned at free points of its two holders. Leaving (MoveBack) sails the return boat
// "BoatBackPlot" for `time` seconds, then saves and loads the ocean scene (build index 4).
//
// A point is drawn among all the candidates not taken yet, and never twice; an island asked for
// more deposits than it has points gets one per point.
#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "islands/PointDraw.h"
#include "player/Unit.h"

class ModelResIslands : public engine::Component {
public:
    static constexpr int kIslands = 7;
    static constexpr int kOceanScene = 4;
    // One island of the scene: its object, landing point and the holders of its points.
    struct IslandRefs {
        engine::Ref<engine::GameObject> island;
        engine::Ref<engine::GameObject> spawnPos;
        engine::Ref<engine::GameObject> stones;
        engine::Ref<engine::GameObject> mud;
    };
    // Designer references, by location - 1.
    std::array<IslandRefs, kIslands> islandsRefs;

    engine::Ref<engine::GameObject> mainTransform_Stones, mainTransform_Mud;
    engine::Ref<engine::GameObject> SpawnPos, parentSpawn;
    islands::Points ResCollecttionIsland_Stones, ResCollecttionIsland_Mud;
    islands::Points Collector;
    engine::Ref<Unit> Player;
    engine::Ref<engine::GameObject> _sheep;
    engine::Ref<engine::GameObject> ControlPanel, TravelPanel, Joistick;
    int time = 5;

    // The stored singleton; when none is stored, the first one of the scene.
    static ModelResIslands* Instance();
    static void ForgetInstance();   // tests

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Puts the player on the chosen island and lists its stone and mud points.
    void PlacePlayer();
    // Spawns the chosen island model's deposits at free points.
    void SpawnResources();
    // A free stone (1) or mud (2) point, taken; nullptr when none is left.
    engine::GameObject* ChangePoint(int index);
    // The voyage back to the raft.
    void MoveBack();

private:
    // The island's own draw for its deposits, seeded when the scene is built: the deposits lie where
    // they lie whatever the creatures and others draw before the first frame.
    std::mt19937 pointDraw_;
    void ReturnTick();
};
