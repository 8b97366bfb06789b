#include "building/BuildingManager.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "building/BlockGraph.h"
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

// Walks from every neighbour of a removed block at once, one block per walk in turn, over the
// flat link graph. Walks that meet belong to one group; a group whose walks have all ended is
// complete. With `stopEarly` the walks stop once at most one group is still open: that group is
// the rest of the building and needs no walk to its end, so a removal costs what its smaller
// pieces cost, not the whole raft, and a removal that splits nothing stops as soon as its
// neighbours' walks meet. The walks' queues are kept from one removal to the next, so a search
// allocates nothing once the raft has been split before.
class SplitSearch {
public:
    static constexpr uint32_t kUnseen = ~0u;

    SplitSearch()
        : nodes_(block_graph::HotNodes()), stamp_(block_graph::NextStamp()), state_(TakeState()),
          walks_(state_.walks) {
        walks_.clear();
    }
    ~SplitSearch() { --Depth(); }
    SplitSearch(const SplitSearch&) = delete;
    SplitSearch& operator=(const SplitSearch&) = delete;

    void Start(const std::vector<uint32_t>& starts) {
        if (state_.queues.size() < starts.size()) state_.queues.resize(starts.size());
        for (uint32_t start : starts) {
            block_graph::Hot& n = nodes_[start];
            if (n.stamp == stamp_) continue;   // a neighbour linked twice
            const auto w = static_cast<uint32_t>(walks_.size());
            n.stamp = stamp_;
            n.walk = static_cast<uint16_t>(w);
            std::vector<uint32_t>& queue = state_.queues[w];
            queue.clear();
            queue.push_back(start);
            walks_.push_back({&queue, 0, w});
        }
        open_ = walks_.size();
        changed_ = true;
    }

    void Run(bool stopEarly) {
        while (open_ > 0) {
            for (uint32_t w = 0; w < walks_.size(); ++w)
                if (!walks_[w].Ended()) {
                    Step(w);
                    if (walks_[w].Ended()) {
                        --open_;
                        changed_ = true;
                    }
                }
            if (stopEarly && Settled()) return;
        }
    }

    uint32_t Find(uint32_t w) {
        while (walks_[w].parent != w) w = walks_[w].parent = walks_[walks_[w].parent].parent;
        return w;
    }
    // Each group once, named by its first walk, in walk order.
    std::vector<uint32_t> Groups() {
        std::vector<uint32_t> out;
        for (uint32_t w = 0; w < walks_.size(); ++w)
            if (Find(w) == w) out.push_back(w);
        return out;
    }
    bool IsOpen(uint32_t group) {
        for (uint32_t w = 0; w < walks_.size(); ++w)
            if (Find(w) == group && !walks_[w].Ended()) return true;
        return false;
    }
    // Calls f(node) for the group's nodes in the order its walks reached them.
    template <class F>
    void ForEachMember(uint32_t group, F&& f) {
        for (uint32_t w = 0; w < walks_.size(); ++w)
            if (Find(w) == group)
                for (uint32_t node : *walks_[w].reached) f(node);
    }
    uint32_t GroupOf(uint32_t node) {
        if (node >= nodes_.size() || nodes_[node].stamp != stamp_) return kUnseen;
        return Find(nodes_[node].walk);
    }

private:
    // Breadth first, so that walks from neighbours that are still joined meet close to the
    // removed block. `reached` is the walk's queue as well: nodes before `next` are expanded.
    struct Walk {
        std::vector<uint32_t>* reached;
        size_t next;
        uint32_t parent;   // union-find over the walks
        bool Ended() const { return next >= reached->size(); }
    };
    static constexpr size_t kLookAhead = 8;

    // What a search keeps between removals. A removal made from inside another one's
    // aftermath gets a state of its own.
    struct State {
        std::vector<Walk> walks;
        std::vector<std::vector<uint32_t>> queues;
    };
    static size_t& Depth() {
        static size_t depth = 0;
        return depth;
    }
    static State& TakeState() {
        static auto* states = new std::vector<std::unique_ptr<State>>();   // never freed: used at exit
        if (states->size() <= Depth()) states->push_back(std::make_unique<State>());
        return *(*states)[Depth()++];
    }

    // One group left, or at most one still open: nothing more to learn by walking on. Only a
    // meeting of walks or the end of one can change the answer.
    bool Settled() {
        if (open_ <= 1) return true;
        if (!changed_) return false;
        changed_ = false;
        size_t groups = 0, open = 0;
        for (uint32_t w = 0; w < walks_.size(); ++w)
            if (Find(w) == w) {
                ++groups;
                open += IsOpen(w);
            }
        return groups <= 1 || open <= 1;
    }
    void Join(uint32_t a, uint32_t b) {
        a = Find(a);
        b = Find(b);
        if (a == b) return;
        walks_[std::max(a, b)].parent = std::min(a, b);
        changed_ = true;
    }
    // Expands the next node of walk `w`: its linked nodes join the walk, or join the walk to
    // the one that reached them first. One node a turn: where the walks stop decides what an
    // open group takes, so the turns must not change.
    void Step(uint32_t w) {
        Walk& walk = walks_[w];
        std::vector<uint32_t>& queue = *walk.reached;
        block_graph::Hot* const nodes = nodes_.data();
        const uint32_t stamp = stamp_;
        const auto self = static_cast<uint16_t>(w);
        auto visit = [&](uint32_t other) {
            block_graph::Hot& n = nodes[other];
            if (n.stamp != stamp) {
                n.stamp = stamp;
                n.walk = self;
                queue.push_back(other);
            } else if (n.walk != self) {
                Join(w, n.walk);
            }
        };
        // A raft far larger than the cache is walked cold: ask early for the nodes that a node
        // a few places on in the queue leads to, so they are there when it is expanded.
        if (walk.next + kLookAhead < queue.size()) {
            const block_graph::Hot& ahead = nodes[queue[walk.next + kLookAhead]];
            for (uint32_t l : ahead.links)
                if (l != block_graph::kNone) __builtin_prefetch(&nodes[l]);
        }
        const uint32_t at = queue[walk.next++];
        const block_graph::Hot& h = nodes[at];
        for (uint32_t l : h.links)
            if (l != block_graph::kNone) visit(l);
        if (h.extra)
            for (uint32_t l : block_graph::Nodes()[at].more)
                if (l != block_graph::kNone) visit(l);
    }

    std::vector<block_graph::Hot>& nodes_;
    const uint32_t stamp_;
    State& state_;
    std::vector<Walk>& walks_;
    size_t open_ = 0;   // walks not yet ended
    bool changed_ = true;
};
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
    // The neighbours in the order of the block's junctions, ground anchors left out.
    manager->RefreshGraphNode();
    std::vector<block_graph::Node>& nodes = block_graph::Nodes();
    std::vector<uint32_t> neighbours;
    if (manager->GraphNode() != block_graph::kNone)
        block_graph::ForEachLink(manager->GraphNode(), [&](uint32_t n) { neighbours.push_back(n); });

    IBlock* const removed[] = {block};
    if (building) building->RemoveBlocks(removed);
    manager->DetachThis();
    engine::Destroy(blockObject);

    SplitSearch search;
    search.Start(neighbours);
    // Without a building to hold the rest, every group has to be walked to its end.
    search.Run(building != nullptr);
    const std::vector<uint32_t> groups = search.Groups();
    if (groups.size() <= 1) return;

    // The group with the base block stays; else the first neighbour's. An open group (one whose
    // walk was cut short) is the rest of the building and holds the base block when no finished
    // group does.
    auto isBase = [&](uint32_t node) {
        const auto* c = OwnerComponent(nodes[node].owner);
        return nodes[node].block && c && c->gameObject()->name() == kBaseBlockName;
    };
    uint32_t kept = search.Find(0);
    bool baseFound = false;
    if (building) {
        // The building knows its base blocks: their nodes tell their groups.
        for (const auto& ref : building->BaseBlocks()) {
            const auto* owner = dynamic_cast<const IJunctionObject*>(ref.get());
            const JunctionManager* m = owner ? owner->JunctionManager() : nullptr;
            const uint32_t g = m ? search.GroupOf(m->GraphNode()) : SplitSearch::kUnseen;
            if (g != SplitSearch::kUnseen && !search.IsOpen(g)) {
                kept = g;
                baseFound = true;
            }
        }
    } else {
        for (uint32_t g : groups)
            search.ForEachMember(g, [&](uint32_t node) {
                if (!isBase(node)) return;
                kept = g;
                baseFound = true;
            });
    }
    if (!baseFound && building && building->BaseBlockCount() > 0)
        for (uint32_t g : groups)
            if (search.IsOpen(g)) kept = g;

    for (uint32_t g : groups) {
        if (g == kept) continue;
        std::vector<IBlock*> moved;
        bool grounded = false;
        if (search.IsOpen(g)) {
            // Everything of the building that no finished group holds.
            if (building)
                for (const auto& ref : building->Blocks()) {
                    IBlock* b = ref.get();
                    if (!b) continue;   // destroyed behind the building's back
                    const auto* owner = dynamic_cast<const IJunctionObject*>(b);
                    const JunctionManager* m = owner ? owner->JunctionManager() : nullptr;
                    const uint32_t group = m ? search.GroupOf(m->GraphNode()) : SplitSearch::kUnseen;
                    if (group != g && group != SplitSearch::kUnseen) continue;
                    moved.push_back(b);
                    grounded = grounded || b->IsGrounded();
                }
        } else {
            std::vector<uint32_t> members;
            search.ForEachMember(g, [&](uint32_t node) { members.push_back(node); });
            moved.reserve(members.size());
            // The group's nodes lie all over the graph, and their handles all over the object
            // table: ask for both a few places ahead.
            constexpr size_t kFar = 16, kNear = 8;
            for (size_t i = 0; i < members.size(); ++i) {
                if (i + kFar < members.size()) __builtin_prefetch(&nodes[members[i + kFar]]);
                if (i + kNear < members.size()) nodes[members[i + kNear]].block.prefetch();
                const block_graph::Node& node = nodes[members[i]];
                IBlock* b = node.block.get();
                if (!b) continue;
                moved.push_back(b);
                // The graph counts the links to anchors; the block itself has the last word.
                grounded = grounded || (node.groundLinks > 0 && b->IsGrounded());
            }
        }
        BuildingController* split = CreateBuilding();
        if (building) building->TransferBlocks(moved, *split);
        else split->AddBlocks(moved);
        if (grounded) continue;
        split->Fall();
        if (split->destroyOnDrop) StartCoroutine(DelayRemove(split));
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
