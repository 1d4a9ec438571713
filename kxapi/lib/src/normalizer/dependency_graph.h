#pragma once

#include "kxapi/lib/src/kfd/kfd.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace kxapi::normalizer {

// One list of blocks per block, all in one array: list b is entries[start[b]] up to (not
// including) entries[stop[b]]. Removing entries shortens a list in place.
struct AdjacencyLists {
    std::vector<std::size_t> entries;
    std::vector<std::size_t> start;
    std::vector<std::size_t> stop;

    template <class Predicate>
    void remove_if(std::size_t list, Predicate predicate)
    {
        auto const first = entries.begin() + static_cast<std::ptrdiff_t>(start[list]);
        auto const last = entries.begin() + static_cast<std::ptrdiff_t>(stop[list]);
        stop[list] = static_cast<std::size_t>(std::remove_if(first, last, predicate) - entries.begin());
    }
};

// Which blocks of one level depend on which: an edge runs from the driver of a net to each block
// that reads it. Ordering the graph cuts its loops one block at a time and numbers the blocks so
// that drivers come before their readers, except across a cut edge.
class DependencyGraph {
public:
    // The graph of a level whose net table is built. Nets driven by a composite-output block make
    // no edge: that block writes a net of the surrounding level.
    explicit DependencyGraph(Kfd const& kfd);

    // The block positions in execution order.
    std::vector<std::size_t> execution_order();

private:
    void number_by_finishing();
    void find_components();
    bool cut_loops();
    std::size_t loop_cut_block(std::vector<std::size_t> const& members) const;
    void place(std::size_t block);

    std::vector<Block> const& blocks;
    // readers list b: the blocks that read an output of b, by output position; drivers list b:
    // the blocks that drive an input of b, by input position. One entry per connecting pin.
    AdjacencyLists readers;
    AdjacencyLists drivers;

    std::vector<std::size_t> by_finishing;
    std::vector<std::size_t> component;
    std::vector<bool> placed;
};

} // namespace kxapi::normalizer
