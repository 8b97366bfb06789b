#include "building/BuildingManager.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "building/GroundJunctionObject.h"
#include "building/JunctionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"

namespace {
constexpr const char* kRaftRootName = "Plot";
constexpr const char* kBaseBlockName = "BaseWoodBlock";

IBlock* AsBlock(IJunctionObject* owner) { return dynamic_cast<IBlock*>(owner); }


// The block on the other side of each attached junction, ground anchors left out, once per link.
std::vector<IJunctionObject*> LinkedBlocks(const JunctionManager* manager, const Junction* ignore) {
    std::vector<IJunctionObject*> out;
    if (!manager) return out;
    for (const auto& ref : manager->junctions) {
        const Junction* junction = ref.get();
        if (!junction || junction == ignore) continue;
        const Junction* partner = junction->AttachedJunction();
        if (!partner) continue;
        IJunctionObject* owner = partner->JunctionObject();
        if (owner && !partner->IsOwnedByGround()) out.push_back(owner);
    }
    return out;
}

// Depth-first walk from `start`, reaching blocks in the order a recursive walk would: each block's
// junctions are taken in list order, and a partner is explored completely before the next
// junction of the block that led to it. `seen` holds every block reached so far by any walk.
// `seen` maps every block reached so far to the number of the walk that reached it.
using SeenMap = std::unordered_map<IJunctionObject*, uint32_t>;

void Flood(IJunctionObject* start, const Junction* ignore, uint32_t walk, SeenMap& seen,
           std::vector<IJunctionObject*>& group) {
    struct Frame {
        IJunctionObject* owner;
        const Junction* ignore;
        size_t next;
    };
    if (!start || !seen.emplace(start, walk).second) return;
    group.push_back(start);
    std::vector<Frame> stack;
    stack.push_back({start, ignore, 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        const JunctionManager* manager = top.owner->JunctionManager();
        const size_t count = manager ? manager->junctions.size() : 0;
        bool descended = false;
        while (top.next < count) {
            const Junction* junction = manager->junctions[top.next++].get();
            if (!junction || junction == top.ignore) continue;
            Junction* partner = junction->AttachedJunction();
            if (!partner || partner->IsOwnedByGround()) continue;
            IJunctionObject* owner = partner->JunctionObject();
            if (!owner || !seen.emplace(owner, walk).second) continue;
            group.push_back(owner);
            stack.push_back({owner, partner, 0});   // `top` is not used after this
            descended = true;
            break;
        }
        if (!descended) stack.pop_back();
    }
}
}  // namespace

void BuildingManager::Awake() {
    // Buildings already under the manager, and the scene's raft "Plot", are its first buildings.
    if (buildings.empty()) {
        for (const auto& child : gameObject()->children())
            if (auto* building = child->GetComponent<BuildingController>()) buildings.emplace_back(building);
        if (engine::GameObject* plot = engine::GameObject::Find(kRaftRootName))
            if (auto* raft = plot->GetComponent<BuildingController>(); raft && raft->transform()->parent() != transform())
                buildings.emplace_back(raft);
    }
    Subscribe(this, EventNames::OnBlockConstruct, &BuildingManager::ConstructBlock);
    Subscribe(this, EventNames::OnBlockDestruct, &BuildingManager::DestructBlock);
}

void BuildingManager::Update() {
    for (size_t i = 0; i < buildings.size();) {
        BuildingController* building = buildings[i].get();
        if (building && !building->isBeingDestroyed() && !building->Check()) {
            ++i;
            continue;
        }
        if (building && !building->gameObject()->isBeingDestroyed()) engine::Destroy(building->gameObject());
        buildings.erase(buildings.begin() + static_cast<long>(i));
    }
}

BuildingController* BuildingManager::CreateBuilding() {
    engine::GameObject* root = engine::GameObject::Create("Building", transform());
    buildings.emplace_back(root->AddComponent<BuildingController>());
    return buildings.back().get();
}

BuildingController* BuildingManager::FindBuilding(const IBlock* block) const {
    if (!block) return nullptr;
    // A block is a child of its building's root, so the parent answers without a search.
    if (const auto* c = dynamic_cast<const engine::Component*>(block))
        if (engine::Transform* parent = c->transform()->parent())
            if (auto* building = parent->gameObject()->GetComponent<BuildingController>();
                building && building->Contains(block))
                return building;
    for (const auto& ref : buildings)
        if (BuildingController* building = ref.get(); building && building->Contains(block)) return building;
    return nullptr;
}

void BuildingManager::ConstructBlock(engine::Component*, const std::any& param) {
    if (const auto* placed = std::any_cast<JunctionManager*>(&param)) ConstructBlock(*placed);
}

void BuildingManager::DestructBlock(engine::Component*, const std::any& param) {
    if (const auto* object = std::any_cast<engine::GameObject*>(&param)) DestructBlock(*object);
}

BuildingController* BuildingManager::ChooseMain(const std::vector<BuildingController*>& touched) const {
    // The raft's own building stays where it is, so "Plot" keeps its blocks and is never merged
    // away; otherwise the largest building takes in the smaller ones. A falling building never
    // takes in others: its blocks join the main building and stop falling.
    BuildingController* best = nullptr;
    auto rank = [](const BuildingController* b) {
        return std::make_tuple(b->BaseBlockCount() > 0, b->gameObject()->name() == kRaftRootName, b->Blocks().size());
    };
    for (BuildingController* b : touched) {
        if (b->IsFalling()) continue;
        if (!best || rank(b) > rank(best)) best = b;
    }
    return best;
}

void BuildingManager::ConstructBlock(JunctionManager* placed) {
    if (!placed) return;
    IBlock* block = AsBlock(placed->JunctionObject());
    if (!block) return;
    const std::vector<IJunctionObject*> neighbours = placed->AttachThis();
    IBlock* const added[] = {block};
    if (neighbours.empty()) {
        CreateBuilding()->AddBlocks(added);
    } else {
        std::vector<BuildingController*> touched;
        for (IJunctionObject* neighbour : neighbours)
            if (BuildingController* b = FindBuilding(AsBlock(neighbour));
                b && std::find(touched.begin(), touched.end(), b) == touched.end())
                touched.push_back(b);
        BuildingController* main = ChooseMain(touched);
        if (!main) main = CreateBuilding();
        main->AddBlocks(added);
        for (BuildingController* other : touched) {
            if (other == main) continue;
            std::vector<IBlock*> moved;
            moved.reserve(other->Blocks().size());
            for (const auto& ref : other->Blocks())
                if (IBlock* b = ref.get()) moved.push_back(b);
            main->AddBlocks(moved);
            // An anchor under the merged building keeps a building standing on it.
            GroundJunctionObject::BuildingMerged(other, main);
            RemoveFromList(other);
            engine::Destroy(other->gameObject());
        }
    }
    // The anchors learn of their building only now that the block is linked and parented, so the
    // order in which the event's handlers run does not matter.
    for (const auto& ref : placed->junctions) {
        const Junction* junction = ref.get();
        const Junction* partner = junction ? junction->AttachedJunction() : nullptr;
        if (auto* anchor = partner ? dynamic_cast<GroundJunctionObject*>(partner->JunctionObject()) : nullptr)
            anchor->BlockConstructed(placed);
    }
}

void BuildingManager::DestructBlock(engine::GameObject* blockObject) {
    if (!blockObject) return;
    IBlock* block = blockObject->GetComponent<IBlock>();
    auto* manager = blockObject->GetComponent<JunctionManager>();
    if (!block || !manager) return;
    BuildingController* building = FindBuilding(block);
    const std::vector<IJunctionObject*> neighbours = LinkedBlocks(manager, nullptr);

    IBlock* const removed[] = {block};
    if (building) building->RemoveBlocks(removed);
    manager->DetachThis();
    engine::Destroy(blockObject);

    SeenMap seen;
    if (building) seen.reserve(building->Blocks().size() + 1);
    std::vector<std::vector<IJunctionObject*>> groups;
    for (IJunctionObject* neighbour : neighbours) {
        if (seen.count(neighbour)) continue;
        groups.emplace_back();
        Flood(neighbour, nullptr, static_cast<uint32_t>(groups.size() - 1), seen, groups.back());
    }
    if (groups.size() <= 1) return;

    // Each group's blocks, in the reverse of their order under the building's root: the engine
    // finds a child from the back of its parent's list, so each move then finds its block first.
    std::vector<std::vector<IBlock*>> members(groups.size());
    size_t kept = 0;
    auto note = [&](IBlock* b, const std::string& name) {
        auto found = seen.find(dynamic_cast<IJunctionObject*>(b));
        if (found == seen.end()) return;
        members[found->second].push_back(b);
        if (name == kBaseBlockName) kept = found->second;
    };
    if (building) {
        const auto& children = building->gameObject()->children();
        for (size_t i = children.size(); i-- > 0;)
            if (IBlock* b = children[i]->GetComponent<IBlock>()) note(b, children[i]->name());
    } else {
        for (const auto& group : groups)
            for (IJunctionObject* owner : group)
                if (IBlock* b = AsBlock(owner)) note(b, OwnerComponent(owner)->gameObject()->name());
    }
    for (size_t g = 0; g < groups.size(); ++g) {
        if (g == kept) continue;
        BuildingController* split = CreateBuilding();
        if (building) building->TransferBlocks(members[g], *split);
        else split->AddBlocks(members[g]);
        if (!split->CheckGround() && split->destroyOnDrop) StartCoroutine(DelayRemove(split));
    }
}

std::vector<IJunctionObject*> BuildingManager::IntegrityAnalisis(IJunctionObject* check, const Junction* ignore,
                                                                 std::vector<IJunctionObject*> building) {
    SeenMap seen;
    for (IJunctionObject* o : building) seen.emplace(o, 0);
    Flood(check, ignore, 0, seen, building);
    return building;
}

engine::Routine BuildingManager::DelayRemove(engine::Ref<BuildingController> building) {
    BuildingController* b = building.get();
    if (!b) co_return;
    const float destroyTime = b->destroyTime;
    engine::Destroy(b->gameObject(), destroyTime);
    co_await engine::Wait(destroyTime - 0.1f);
    RemoveFromList(building.get());
    // Once the root is gone (merged again, or destroyed), drop the stale entry as well.
    std::erase(buildings, building);
}

void BuildingManager::RemoveFromList(const BuildingController* building) {
    if (!building) return;
    std::erase_if(buildings, [&](const engine::Ref<BuildingController>& ref) { return ref.get() == building; });
}
