#pragma once

#include "kxapi/lib/src/kfd/kfd.h"

#include <cstddef>
#include <vector>

namespace kxapi::normalizer {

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
    // readers[b]: the blocks that read an output of b, by output position; drivers[b]: the
    // blocks that drive an input of b, by input position. One entry per connecting pin.
    std::vector<std::vector<std::size_t>> readers;
    std::vector<std::vector<std::size_t>> drivers;

    std::vector<std::size_t> by_finishing;
    std::vector<std::size_t> component;
    std::vector<bool> placed;
};

} // namespace kxapi::normalizer
