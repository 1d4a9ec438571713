#include "kxapi/lib/src/normalizer/normalizer.h"

#include "kxapi/lib/src/kfd/block.h"
#include "kxapi/lib/src/normalizer/dependency_graph.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

namespace kxapi::normalizer {

namespace {

// Asks the cache for every line of a block.
void prefetch_block(Block const& block)
{
    constexpr std::size_t CACHE_LINE = 64;
    char const* const first = reinterpret_cast<char const*>(&block);
    for (std::size_t line = 0; line < sizeof(Block); line += CACHE_LINE)
        __builtin_prefetch(first + line);
}

// Puts the block at position order[k] at position k and drops the blocks that `order` does not
// name. The level is permuted in place, one cycle of positions after the other, so that no second
// list of blocks is allocated and every block moves once.
void reorder_blocks(std::vector<Block>& blocks, std::vector<std::size_t> const& order)
{
    std::size_t const n = blocks.size();
    std::vector<std::size_t> from = order;
    std::vector<bool> named(n, false);
    for (std::size_t b : order)
        named[b] = true;
    for (std::size_t b = 0; b < n; ++b)
        if (!named[b])
            from.push_back(b);
    std::vector<bool> done(n, false);
    for (std::size_t start = 0; start < n; ++start) {
        if (done[start] || from[start] == start)
            continue;
        Block held = std::move(blocks[start]);
        std::size_t k = start;
        for (; from[k] != start; k = from[k]) {
            // The cycle jumps about a level that may be far larger than the cache: the block after
            // next is asked for while this one moves.
            if (std::size_t const next = from[from[k]]; next < n)
                prefetch_block(blocks[next]);
            blocks[k] = std::move(blocks[from[k]]);
            done[k] = true;
        }
        blocks[k] = std::move(held);
        done[k] = true;
    }
    blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(order.size()), blocks.end());
}

// The groups in the order the depth-first search meets them: inputs first, outputs last. Init and
// DMovesPairs blocks are made only by later passes.
std::optional<int> group_rank(BlockGroup group)
{
    switch (group) {
    case BlockGroup::ExtInputs:
        return 0;
    case BlockGroup::CompInputs:
        return 1;
    case BlockGroup::Main:
        return 2;
    case BlockGroup::CompOutputs:
        return 3;
    case BlockGroup::ExtOutputs:
        return 4;
    default:
        return std::nullopt;
    }
}

// What a level is sorted by before it is ordered, with the block's position.
struct PlacementKey {
    int rank;
    std::int32_t order;
    std::uint16_t tag;
    std::size_t position;
};

// The blocks by group, and inside each group by position and number; deleted blocks dropped.
// The keys are sorted apart from the blocks, so that comparing them stays within one small array.
Status sort_by_group_and_position(std::vector<Block>& blocks)
{
    std::vector<PlacementKey> keys;
    keys.reserve(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        Block const& block = blocks[b];
        if (block.is_null())
            continue;
        auto const rank = group_rank(block.group);
        if (!rank)
            return Error::Unknown;
        keys.push_back({*rank, block.order, block.tag, b});
    }
    std::stable_sort(keys.begin(), keys.end(), [](PlacementKey const& a, PlacementKey const& b) {
        return std::make_tuple(a.rank, a.order, a.tag) < std::make_tuple(b.rank, b.order, b.tag);
    });
    std::vector<std::size_t> order;
    order.reserve(keys.size());
    for (PlacementKey const& key : keys)
        order.push_back(key.position);
    reorder_blocks(blocks, order);
    return {};
}

} // namespace

Status normalize(Kfd& kfd)
{
    if (Status s = sort_by_group_and_position(kfd.blocks); !s)
        return s;
    if (Status s = kfd.build_nets(); !s)
        return s;
    std::vector<std::size_t> const order = DependencyGraph(kfd).execution_order();
    reorder_blocks(kfd.blocks, order);
    if (Status s = kfd.follow_moves(order); !s)
        return s;
    for (Block& block : kfd.blocks)
        if (block.is_composite())
            if (Status s = normalize(*block.kfd); !s)
                return s;
    return {};
}

} // namespace kxapi::normalizer
