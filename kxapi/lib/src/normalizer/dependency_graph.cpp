#include "kxapi/lib/src/normalizer/dependency_graph.h"

#include "kxapi/lib/src/kfd/block.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace kxapi::normalizer {

namespace {

using PinEdges = std::vector<std::pair<std::size_t, std::size_t>>; // (pin position, block)

std::vector<std::vector<std::size_t>> by_pin(std::vector<PinEdges>& edges)
{
    std::vector<std::vector<std::size_t>> lists(edges.size());
    for (std::size_t b = 0; b < edges.size(); ++b) {
        std::stable_sort(edges[b].begin(), edges[b].end(),
                         [](auto const& x, auto const& y) { return x.first < y.first; });
        lists[b].reserve(edges[b].size());
        for (auto const& edge : edges[b])
            lists[b].push_back(edge.second);
    }
    return lists;
}

} // namespace

DependencyGraph::DependencyGraph(Kfd const& kfd)
    : blocks(kfd.blocks)
    , placed(kfd.blocks.size(), false)
{
    std::vector<PinEdges> reader_edges(blocks.size());
    std::vector<PinEdges> driver_edges(blocks.size());
    for (auto const& entry : kfd.nets) {
        Net const& net = entry.second;
        if (net.src.is_null() || blocks[net.src.block_idx].group == BlockGroup::CompOutputs)
            continue;
        std::size_t const driver = net.src.block_idx;
        for (PinBinding const& reader : net.dst) {
            if (reader.is_null())
                continue;
            reader_edges[driver].emplace_back(net.src.link_idx, reader.block_idx);
            driver_edges[reader.block_idx].emplace_back(reader.link_idx, driver);
        }
    }
    // Each output (input) position carries one net, so sorting by position fixes the order
    // whatever the order of the net table.
    readers = by_pin(reader_edges);
    drivers = by_pin(driver_edges);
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
            if (next < drivers[block].size()) {
                ++stack.back().second;
                std::size_t const driver = drivers[block][next];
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
            for (std::size_t reader : readers[block])
                if (!visited[reader]) {
                    visited[reader] = true;
                    stack.push_back(reader);
                }
        }
    }
}

// Places one block of every component not placed yet; in a loop that block's edges to the rest of
// the loop are removed. True when some loop was cut.
bool DependencyGraph::cut_loops()
{
    std::map<std::size_t, std::vector<std::size_t>> components;
    for (std::size_t b = 0; b < blocks.size(); ++b)
        if (!placed[b])
            components[component[b]].push_back(b);
    bool cut = false;
    for (auto const& entry : components) {
        std::vector<std::size_t> const& members = entry.second;
        if (members.size() == 1) {
            place(members.front());
        } else {
            place(loop_cut_block(members));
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
    for (std::size_t reader : readers[block]) {
        if (component[reader] != own)
            continue;
        auto& list = drivers[reader];
        list.erase(std::remove(list.begin(), list.end(), block), list.end());
    }
    auto& list = readers[block];
    list.erase(std::remove_if(list.begin(), list.end(), [&](std::size_t r) { return component[r] == own; }),
               list.end());
    placed[block] = true;
}

} // namespace kxapi::normalizer
