#include "kxapi/lib/src/normalizer/normalizer.h"

#include "kxapi/lib/src/kfd/block.h"
#include "kxapi/lib/src/normalizer/dependency_graph.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace kxapi::normalizer {

namespace {

// The blocks at the positions `order` names, in that order.
std::vector<Block> moved_in_order(std::vector<Block>& blocks, std::vector<std::size_t> const& order)
{
    std::vector<Block> result;
    result.reserve(order.size());
    for (std::size_t b : order)
        result.push_back(std::move(blocks[b]));
    return result;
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

// The blocks by group, and inside each group by position and number; deleted blocks dropped.
// Sorting positions instead of blocks moves every block once.
Status sort_by_group_and_position(std::vector<Block>& blocks)
{
    std::vector<std::size_t> order;
    order.reserve(blocks.size());
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        if (blocks[b].is_null())
            continue;
        if (!group_rank(blocks[b].group))
            return Error::Unknown;
        order.push_back(b);
    }
    std::stable_sort(order.begin(), order.end(), [&blocks](std::size_t a, std::size_t b) {
        return std::make_tuple(*group_rank(blocks[a].group), blocks[a].order, blocks[a].tag) <
               std::make_tuple(*group_rank(blocks[b].group), blocks[b].order, blocks[b].tag);
    });
    blocks = moved_in_order(blocks, order);
    return {};
}

} // namespace

Status normalize(Kfd& kfd)
{
    if (Status s = sort_by_group_and_position(kfd.blocks); !s)
        return s;
    if (Status s = kfd.build_nets(); !s)
        return s;
    kfd.blocks = moved_in_order(kfd.blocks, DependencyGraph(kfd).execution_order());
    for (Block& block : kfd.blocks)
        if (block.is_composite())
            if (Status s = normalize(*block.kfd); !s)
                return s;
    return kfd.build_nets();
}

} // namespace kxapi::normalizer
