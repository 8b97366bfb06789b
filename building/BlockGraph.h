#pragma once
// The raft's links kept flat beside the junctions: one node per junction manager, holding for
// each of its junctions (in the manager's order) the node on the other side, so that the search
// behind a split reads a few small arrays instead of following handles through every junction
// object. AttachThis and DetachThis keep it up to date, and a manager that goes takes its links
// with it. Links to ground anchors are counted, never followed: an anchor joins no two groups.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Object.h"

class IBlock;
class IJunctionObject;
class JunctionManager;

namespace block_graph {

constexpr uint32_t kNone = ~0u;
constexpr size_t kInlineLinks = 6;   // a cube's faces; further junctions' links live in Node::more

// What a search reads, two nodes to a cache line: a split walks thousands of them at a time.
struct Hot {
    uint32_t stamp = 0;   // equal to a search's stamp: reached in that search, by walk `walk`
    uint16_t walk = 0;
    uint16_t extra = 0;   // links beyond the inline ones, in Node::more
    uint32_t links[kInlineLinks] = {kNone, kNone, kNone, kNone, kNone, kNone};
};

struct Node {
    JunctionManager* manager = nullptr;   // nullptr: a free node
    engine::Ref<IBlock> block;            // the owner as a block, or empty
    IJunctionObject* owner = nullptr;     // read only while the manager lives
    std::vector<uint32_t> more;           // links of junctions past kInlineLinks
    uint32_t groundLinks = 0;
};

// Every node, and beside it what searches read; a manager's node stays where it is while the
// manager lives.
std::vector<Node>& Nodes();
std::vector<Hot>& HotNodes();
uint32_t Add(JunctionManager* manager);
// Unlinks the node from its neighbours and frees it.
void Remove(uint32_t node);
// Sets the node's links, one per junction in order (kNone for none).
void SetLinks(uint32_t node, std::span<const uint32_t> links, uint32_t groundLinks);
// Calls f(linked node) for each link of `node`, in junction order.
template <class F>
void ForEachLink(uint32_t node, F&& f) {
    const Hot& h = HotNodes()[node];
    for (uint32_t l : h.links)
        if (l != kNone) f(l);
    if (h.extra)
        for (uint32_t l : Nodes()[node].more)
            if (l != kNone) f(l);
}
// A fresh stamp for one search (never 0, the stamp of nodes never reached).
uint32_t NextStamp();

// A node index that a copy of its holder does not share: a cloned manager gets its own node.
struct NodeId {
    uint32_t value = kNone;
    NodeId() = default;
    NodeId(const NodeId&) {}
    NodeId& operator=(const NodeId&) { return *this; }
};

}  // namespace block_graph
