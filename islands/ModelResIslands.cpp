/*
 * Sets up the island scene on arrival and runs the timed voyage home. Start places the player
 * first, because that step also fills the stone and mud lists from which the deposits are then
 * drawn. MoveBack later seats the player on the boat and starts a one-second tick that counts
 * `time` down, and the last tick saves the storage and loads the ocean scene. What is known of the
 * trip, such as the location and the island model, comes from the travel manager.
 */
#include "islands/ModelResIslands.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Find.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "islands/BoatRide.h"
#include "islands/SceneLookup.h"
#include "islands/TravelManager.h"
#include "storage/StorageController.h"

using namespace engine;

namespace {

Ref<ModelResIslands>& Stored() {
    static Ref<ModelResIslands> instance;
    return instance;
}

// Lists direct children only, and gives an empty list for a missing holder.
islands::Points ChildrenOf(GameObject* holder) {
    islands::Points points;
    if (!holder) return points;
    Transform* t = holder->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (Transform* child = t->GetChild(i)) points.emplace_back(child->gameObject());
    return points;
}

}  // namespace

ModelResIslands* ModelResIslands::Instance() {
    if (ModelResIslands* m = Stored().get()) return m;
    ModelResIslands* found = FindObjectOfType<ModelResIslands>();
    Stored() = found;
    return found;
}

void ModelResIslands::ForgetInstance() { Stored() = nullptr; }

void ModelResIslands::Awake() {
    // The first instance to wake stays the stored one; a later one does not replace it.
    if (!Stored()) Stored() = this;
    pointDraw_.seed(static_cast<uint32_t>(Random::Range(0, std::numeric_limits<int>::max())));
    Player = FindObjectOfType<Unit>();
    ResCollecttionIsland_Stones.clear();
    ResCollecttionIsland_Mud.clear();
}

void ModelResIslands::OnDestroy() {
    // Cleared only by its owner, so that destroying a second instance leaves the stored one in
    // place.
    if (Stored().get() == this) Stored() = nullptr;
}

void ModelResIslands::Start() {
    if (!TravelManager::Instance()) return;
    PlacePlayer();
    SpawnResources();
}

void ModelResIslands::PlacePlayer() {
    TravelManager* travel = TravelManager::Instance();
    if (!travel) return;
    const int location = travel->location;
    Log::Info(std::to_string(location));
    // Returning here leaves both point lists empty, so SpawnResources then places nothing even if
    // a model is set.
    if (location < 1 || location > kIslands) return;
    // Locations count from 1 and the array from 0: location 3 uses entry 2.
    const IslandRefs& refs = islandsRefs[static_cast<size_t>(location - 1)];
    mainTransform_Stones = refs.stones;
    mainTransform_Mud = refs.mud;
    SpawnPos = refs.spawnPos;
    parentSpawn = refs.island;
    Unit* unit = Player.get();
    if (!unit) unit = FindObjectOfType<Unit>();
    if (unit) {
        travel->Player = unit->gameObject();
        if (GameObject* island = parentSpawn.get()) {
            Transform* player = unit->transform();
            player->SetParent(island->transform(), WorldPose::Keep);
            // Parenting comes first, since this position is relative to the island. It matches the
            // landing's own place when the landing is a direct child of the island.
            if (GameObject* landing = SpawnPos.get()) player->set_localPosition(landing->transform()->localPosition());
        }
    }
    ResCollecttionIsland_Stones = ChildrenOf(mainTransform_Stones.get());
    ResCollecttionIsland_Mud = ChildrenOf(mainTransform_Mud.get());
}

void ModelResIslands::SpawnResources() {
    TravelManager* travel = TravelManager::Instance();
    MainIslandModel* model = travel ? travel->model.get() : nullptr;
    if (!model) return;
    struct Kind {
        int point;
        Vector3 euler;
    };
    // The row number is also the index into the model's lists: entry 0 goes to stone points, entry
    // 1 to mud points, each with its own tilt.
    const Kind kinds[] = {{1, {-45, 0, 0}}, {2, {-40, -110, 0}}};
    for (size_t k = 0; k < 2; ++k) {
        if (k >= model->resources.size() || k >= model->countRes.size()) break;
        for (int n = 0; n < model->countRes[k]; ++n) {
            GameObject* point = ChangePoint(kinds[k].point);
            // Ends this kind only. With counts 5 and 3 on 4 stone and 6 mud points, 4 stones and 3
            // mud deposits appear.
            if (!point) break;   // every point of this kind is taken
            Instantiate(model->resources[k], point->transform()->position(), Quat::Euler(kinds[k].euler));
        }
    }
}

GameObject* ModelResIslands::ChangePoint(int index) {
    const islands::Points& candidates = index == 1 ? ResCollecttionIsland_Stones : ResCollecttionIsland_Mud;
    // Both kinds record their points in the same Collector, so a point listed under both holders
    // is still used once.
    return islands::DrawFreePoint(candidates, Collector, &pointDraw_);
}

void ModelResIslands::MoveBack() {
    TravelManager* travel = TravelManager::Instance();
    if (travel) travel->SetIslandTime(5);
    if (GameObject* boat = islands::FindByName("BoatBackPlot")) {
        _sheep = boat;
        if (travel) travel->_sheep = boat;
    }
    if (GameObject* joystick = islands::FindByName("Joystick")) {
        ControlPanel = joystick;
        Log::Info(joystick->name());
        joystick->SetActive(false);
    }
    if (GameObject* timer = islands::FindByName("TravelTimer")) TravelPanel = timer;
    GameObject* player = travel ? travel->Player.get() : nullptr;
    if (!player)
        if (Unit* unit = Player.get()) player = unit->gameObject();
    islands::BoardBoat(player, _sheep.get());
    if (travel) travel->isSweem = true;
    // Drops a countdown already running; otherwise a second call would make `time` fall twice as
    // fast.
    CancelInvoke("ReturnTick");
    InvokeRepeating("ReturnTick", [this] { ReturnTick(); }, 1.0f, 1.0f);
    // The first tick runs at once: `time` 5 becomes 4 now and 0 after four seconds, and the tick
    // at five seconds loads the scene. It must follow InvokeRepeating, so that with `time` at 0
    // its CancelInvoke finds the timer to stop.
    ReturnTick();
}

void ModelResIslands::ReturnTick() {
    if (time > 0) {
        --time;
        return;
    }
    // Stops the repeat first, so that no later tick saves and loads again.
    CancelInvoke("ReturnTick");
    if (StorageController* storage = StorageController::Instance()) storage->Save();
    SceneManager::LoadScene(kOceanScene);
}
