#pragma once
// The junctions of one block, and the searches the construction tool snaps with. Every search
// goes through the list in hierarchy order; ties go to the earlier junction. A block without
// junctions answers every search with none (-1 for GetClosestId).
#include <memory>
#include <span>
#include <vector>

#include "building/BlockGraph.h"
#include "building/IJunctionObject.h"
#include "building/Junction.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class JunctionManager : public engine::Component {
public:
    std::vector<engine::Ref<Junction>> junctions;   // every active junction of the block
    int selected = 0;

    ~JunctionManager() override;
    // Collects the junctions of the object and its descendants and makes the owner on this
    // object theirs; logs "Junction not found on junction object!" when there is none.
    void Awake() override;

    const std::vector<engine::Ref<Junction>>& Junctions() const { return junctions; }
    // junctions[selected], or none when out of range.
    Junction* Selected() const;
    // The owner component on the same object (looked up again if it came after the manager).
    IJunctionObject* JunctionObject() const;

    // Some junction of the block is linked to `junction`.
    bool IsConnectedTo(const Junction* junction) const;
    // selected + 1, back to 0 after the last junction.
    void SelectNext();
    // selected = GetClosestId(junction).
    void SelectClosest(const Junction* junction);
    // The index of the junction to put onto `junction`: the nearest of the opposite type when the
    // block has one, else the nearest of all; -1 without junctions.
    int GetClosestId(const Junction* junction) const;

    Junction* GetClosest(const engine::Vector3& point) const;
    Junction* GetClosest(const Junction* other) const;
    // The nearest junction that is not attached, or none when all are.
    Junction* GetClosestUnattached(const engine::Vector3& point) const;
    Junction* GetClosestUnattached(const Junction* other) const;
    bool TryGetClosest(const engine::Vector3& point, Junction*& result) const;
    bool TryGetClosest(const Junction* other, Junction*& result) const;
    bool TryGetClosestUnattached(const engine::Vector3& point, Junction*& result) const;
    bool TryGetClosestUnattached(const Junction* junction, Junction*& result) const;

    // Links every junction with the junction or ground anchor its collider box overlaps, both
    // ways, and returns the neighbouring blocks linked to (once per link; anchors are not listed).
    // Colliders made earlier in the same frame are seen: transforms are synced first.
    std::vector<IJunctionObject*> AttachThis();
    // AttachThis for each manager in turn, with the same links, neighbours and ground anchors as
    // a run of AttachThis calls in that order, but found through a grid of the junctions' boxes:
    // a rebuilt raft asks the physics world only about junctions near a ground anchor, a junction
    // of a block outside `managers`, a turned box or a box that barely touches another.
    static void AttachAll(std::span<JunctionManager* const> managers);
    // AttachAll in two steps: Add reads a manager's junction boxes at once, Link links them all
    // as AttachAll would have linked the managers added, in the order added. A loader that makes
    // blocks one after the other adds each while it is still in the processor's cache: reading
    // thousands of blocks again afterwards fetches each from memory. Between Add and Link the
    // added blocks must not move, change their colliders or go; other objects may.
    class LinkBatch {
    public:
        explicit LinkBatch(size_t expectedManagers = 0);
        ~LinkBatch();
        LinkBatch(const LinkBatch&) = delete;
        LinkBatch& operator=(const LinkBatch&) = delete;
        // Null managers and managers added after Link are skipped.
        void Add(JunctionManager* manager);
        // Links once; later calls do nothing.
        void Link();

    private:
        struct Filed;
        struct State;
        std::unique_ptr<State> state_;
    };
    // Unlinks every attached junction from its partner, both ways.
    void DetachThis();

    // The block's node in the flat link graph (block_graph::kNone before Awake).
    uint32_t GraphNode() const { return node_.value; }
    // Reads the links of the block's junctions into its node.
    void RefreshGraphNode();

private:
    // The partner AttachThis would give `junction`, asked of the physics world; `toGround` says
    // whether it is a ground anchor's.
    Junction* FindPartner(Junction* junction, IJunctionObject* self, bool& toGround) const;
    // The node's owner and block, as RefreshGraphNode sets them.
    void RefreshGraphOwner();

    block_graph::NodeId node_;
    mutable engine::Ref<IJunctionObject> junctionObject_;
    uint64_t refreshStamp_ = 0;   // LinkBatch::Link: the node is refreshed in that run
};
