#include "kxapi/lib/src/normalizer/dependency_graph.h"

#include "kxapi/lib/src/kfd/block.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace kxapi::normalizer {

namespace {

// An edge of the graph as it is found: the list it belongs to, the pin position it is sorted by
// and the block it names.
struct PinEdge {
    std::size_t list;
    std::size_t pin;
    std::size_t block;
};

// The lists of `count` blocks, each sorted by pin position; edges with equal positions keep the
// order in which they are given.
AdjacencyLists lists_by_pin(std::size_t count, std::vector<PinEdge> const& edges)
{
    AdjacencyLists lists;
    lists.start.assign(count + 1, 0);
    for (PinEdge const& edge : edges)
        ++lists.start[edge.list + 1];
    for (std::size_t b = 0; b < count; ++b)
        lists.start[b + 1] += lists.start[b];
    lists.stop.assign(lists.start.begin(), lists.start.end() - 1);
    std::vector<std::pair<std::size_t, std::size_t>> placed(edges.size()); // (pin position, block)
    for (PinEdge const& edge : edges)
        placed[lists.stop[edge.list]++] = {edge.pin, edge.block};
    lists.entries.reserve(edges.size());
    for (std::size_t b = 0; b < count; ++b) {
        auto const first = placed.begin() + static_cast<std::ptrdiff_t>(lists.start[b]);
        auto const last = placed.begin() + static_cast<std::ptrdiff_t>(lists.stop[b]);
        std::stable_sort(first, last, [](auto const& x, auto const& y) { return x.first < y.first; });
        for (auto edge = first; edge != last; ++edge)
            lists.entries.push_back(edge->second);
    }
    return lists;
}

} // namespace

DependencyGraph::DependencyGraph(Kfd const& kfd)
    : blocks(kfd.blocks)
    , placed(kfd.blocks.size(), false)
{
    std::vector<PinEdge> reader_edges;
    std::vector<PinEdge> driver_edges;
    for (auto const& entry : kfd.nets) {
        Net const& net = entry.second;
        if (net.src.is_null() || blocks[net.src.block_idx].group == BlockGroup::CompOutputs)
            continue;
        std::size_t const driver = net.src.block_idx;
        for (PinBinding const& reader : net.dst) {
            if (reader.is_null())
                continue;
            reader_edges.push_back({driver, net.src.link_idx, reader.block_idx});
            driver_edges.push_back({reader.block_idx, reader.link_idx, driver});
        }
    }
    // Each output (input) position carries one net, so sorting by position fixes the order
    // whatever the order of the net table.
    readers = lists_by_pin(blocks.size(), reader_edges);
    drivers = lists_by_pin(blocks.size(), driver_edges);
}

std::vector<std::size_t> DependencyGraph::execution_order()
{
    do {
        number_by_finishing();
        find_components();
    } while (cut_loops());
    return by_finishing;
}

// Depth-first search over the drivers: a block is numbered after all blocks it depends on.
void DependencyGraph::number_by_finishing()
{
    std::size_t const n = blocks.size();
    std::vector<bool> visited(n, false);
    by_finishing.clear();
    by_finishing.reserve(n);
    std::vector<std::pair<std::size_t, std::size_t>> stack; // (block, next driver to look at)
    for (std::size_t start = 0; start < n; ++start) {
        if (visited[start])
            continue;
        visited[start] = true;
        stack.emplace_back(start, 0);
        while (!stack.empty()) {
            std::size_t const block = stack.back().first;
            std::size_t const next = stack.back().second;
            if (drivers.start[block] + next < drivers.stop[block]) {
                ++stack.back().second;
                std::size_t const driver = drivers.entries[drivers.start[block] + next];
                if (!visited[driver]) {
                    visited[driver] = true;
                    stack.emplace_back(driver, 0);
                }
                continue;
            }
            by_finishing.push_back(block);
            stack.pop_back();
        }
    }
}

// Second search over the readers, latest finished first: each tree is one strongly connected
// component, named by the position of its first block.
void DependencyGraph::find_components()
{
    std::size_t const n = blocks.size();
    std::vector<bool> visited(n, false);
    component.assign(n, 0);
    std::vector<std::size_t> stack;
    for (std::size_t k = n; k-- > 0;) {
        std::size_t const start = by_finishing[k];
        if (visited[start])
            continue;
        visited[start] = true;
        stack.push_back(start);
        while (!stack.empty()) {
            std::size_t const block = stack.back();
            stack.pop_back();
            component[block] = start;
            for (std::size_t k = readers.start[block]; k < readers.stop[block]; ++k) {
                std::size_t const reader = readers.entries[k];
                if (!visited[reader]) {
                    visited[reader] = true;
                    stack.push_back(reader);
                }
            }
        }
    }
}

// Places one block of every component not placed yet; in a loop that block's edges to the rest of
// the loop are removed. True when some loop was cut.
bool DependencyGraph::cut_loops()
{
    // The blocks not placed yet, filed by component in ascending position: counted first, so that
    // one array holds them all, component after component in ascending number.
    std::size_t const n = blocks.size();
    std::vector<std::size_t> start(n + 1, 0);
    for (std::size_t b = 0; b < n; ++b)
        if (!placed[b])
            ++start[component[b] + 1];
    for (std::size_t c = 0; c < n; ++c)
        start[c + 1] += start[c];
    std::vector<std::size_t> members(start[n]);
    std::vector<std::size_t> filled(start.begin(), start.end() - 1);
    for (std::size_t b = 0; b < n; ++b)
        if (!placed[b])
            members[filled[component[b]]++] = b;
    bool cut = false;
    for (std::size_t c = 0; c < n; ++c) {
        auto const first = members.begin() + static_cast<std::ptrdiff_t>(start[c]);
        auto const last = members.begin() + static_cast<std::ptrdiff_t>(start[c + 1]);
        if (last - first == 1) {
            place(*first);
        } else if (last - first > 1) {
            place(loop_cut_block(std::vector<std::size_t>(first, last)));
            cut = true;
        }
    }
    return cut;
}

// The DMOV with the greatest x, or without DMOV the block with the greatest x; the first in
// position order on equal x.
std::size_t DependencyGraph::loop_cut_block(std::vector<std::size_t> const& members) const
{
    auto const rightmost = [this, &members](bool dmov_only) {
        std::optional<std::size_t> best;
        for (std::size_t b : members) {
            if (dmov_only && !blocks[b].is_dmov())
                continue;
            if (!best || blocks[b].x > blocks[*best].x)
                best = b;
        }
        return best;
    };
    if (auto dmov = rightmost(true))
        return *dmov;
    return *rightmost(false);
}

// The block's readers in its own component no longer wait for it: they read its value of the
// previous scan.
void DependencyGraph::place(std::size_t block)
{
    std::size_t const own = component[block];
    for (std::size_t k = readers.start[block]; k < readers.stop[block]; ++k) {
        std::size_t const reader = readers.entries[k];
        if (component[reader] == own)
            drivers.remove_if(reader, [block](std::size_t d) { return d == block; });
    }
    readers.remove_if(block, [&](std::size_t r) { return component[r] == own; });
    placed[block] = true;
}

} // namespace kxapi::normalizer
