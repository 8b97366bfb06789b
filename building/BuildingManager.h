#pragma once
// Keeps the raft's blocks grouped into buildings as blocks are placed ("TOOLEVENT-CONSTRUCT",
// parameter: the placed block's JunctionManager*) and removed ("TOOLEVENT-DESTRUCT", parameter:
// the block's GameObject*). Placing links the block and merges every building it touches into
// one; removing unlinks it and splits its building into the groups still connected. The group
// holding the base block "BaseWoodBlock" stays in the old building; every other group becomes a
// building of its own, and one that rests on no ground anchor falls and goes after destroyTime.
#include <any>
#include <unordered_set>
#include <vector>

#include "building/BuildingController.h"
#include "building/IJunctionObject.h"
#include "building/Junction.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class BuildingManager : public engine::Component {
public:
    // Every building, in creation order. Content may put the scene's raft ("Plot") here before
    // the manager is created; the storage controller appends the buildings it rebuilds.
    std::vector<engine::Ref<BuildingController>> buildings;
    // Set by the tutorial whenever a quest begins, passes or is cancelled; read by nothing.
    static inline bool isFirstConstruct = true;

    // Subscribes the two handlers.
    void Awake() override;
    // Drops buildings that are empty or gone, destroying their roots.
    void Update() override;

    const std::vector<engine::Ref<BuildingController>>& GetBuildings() const { return buildings; }
    // A new empty building "Building" under the manager's object, appended to the list.
    BuildingController* CreateBuilding();
    // The building whose list holds `block`, or none.
    BuildingController* FindBuilding(const IBlock* block) const;

    void ConstructBlock(engine::Component* sender, const std::any& param);
    void DestructBlock(engine::Component* sender, const std::any& param);
    // The same steps, called directly.
    void ConstructBlock(JunctionManager* placed);
    void DestructBlock(engine::GameObject* blockObject);

    // The blocks reached from `check` through attached junctions, never through a ground anchor
    // nor through `ignore`, in the order reached (depth first, as a recursive walk would reach
    // them). The search keeps its own stack and a set of the blocks seen, so a raft of any size
    // costs one pass. Appends to `building` and returns it.
    std::vector<IJunctionObject*> IntegrityAnalisis(IJunctionObject* check, const Junction* ignore,
                                                    std::vector<IJunctionObject*> building = {});

    // Removes the fallen building from the list after destroyTime - 0.1 s and destroys its root
    // after destroyTime.
    engine::Routine DelayRemove(engine::Ref<BuildingController> building);

private:
    void RemoveFromList(const BuildingController* building);
    BuildingController* ChooseMain(const std::vector<BuildingController*>& touched) const;
};
