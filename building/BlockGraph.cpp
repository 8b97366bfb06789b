/*
 * Keeps the links in two parallel arrays that share one index: Add grows both together or reuses a
 * freed index, and Remove returns it. Growth may move the arrays, so callers hold indices across
 * an Add, not references.
 */
#include "building/BlockGraph.h"

#include "building/IBlock.h"

namespace block_graph {

namespace {
// Never freed: managers may go at exit.
std::vector<uint32_t>& FreeNodes() {
    static auto* free = new std::vector<uint32_t>();
    return *free;
}
uint32_t g_stamp = 0;

// Blanks the slots instead of erasing them, so the other links keep their junction's position.
void Unlink(uint32_t from, uint32_t to) {
    Hot& h = HotNodes()[from];
    for (uint32_t& l : h.links)
        if (l == to) l = kNone;
    for (uint32_t& l : Nodes()[from].more)
        if (l == to) l = kNone;
}
}  // namespace

std::vector<Node>& Nodes() {
    static auto* nodes = new std::vector<Node>();
    return *nodes;
}
std::vector<Hot>& HotNodes() {
    static auto* hot = new std::vector<Hot>();
    return *hot;
}

uint32_t Add(JunctionManager* manager) {
    uint32_t at;
    if (!FreeNodes().empty()) {
        at = FreeNodes().back();
        FreeNodes().pop_back();
    } else {
        at = static_cast<uint32_t>(Nodes().size());
        Nodes().emplace_back();
        HotNodes().emplace_back();
    }
    Nodes()[at] = Node{};
    Nodes()[at].manager = manager;
    HotNodes()[at] = Hot{};
    return at;
}

void Remove(uint32_t node) {
    // A free node has no manager, so a second Remove cannot put its index on the free list twice.
    if (node >= Nodes().size() || !Nodes()[node].manager) return;
    ForEachLink(node, [&](uint32_t other) { Unlink(other, node); });
    Nodes()[node] = Node{};
    HotNodes()[node] = Hot{};
    FreeNodes().push_back(node);
}

// Writes this node's side only; the neighbours' slots are left as they are. With 8 links, 6 go
// inline and 2 into `more`.
void SetLinks(uint32_t node, std::span<const uint32_t> links, uint32_t groundLinks) {
    Hot& h = HotNodes()[node];
    Node& n = Nodes()[node];
    for (size_t i = 0; i < kInlineLinks; ++i) h.links[i] = i < links.size() ? links[i] : kNone;
    n.more.clear();
    if (links.size() > kInlineLinks) n.more.assign(links.begin() + kInlineLinks, links.end());
    h.extra = n.more.empty() ? 0 : 1;
    n.groundLinks = groundLinks;
}

uint32_t NextStamp() {
    if (++g_stamp == 0) {   // wrapped: old marks could pass for new ones
        for (Hot& h : HotNodes()) h.stamp = 0;
        g_stamp = 1;
    }
    return g_stamp;
}

}  // namespace block_graph
