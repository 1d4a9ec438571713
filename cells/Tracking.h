#pragma once

#include "DepList.h"
#include "ReadSet.h"

#include <vector>

namespace Cells {

// The tracking protocol shared by formula and action cells: drop the dependent's links, run the
// computation under a fresh read set, link the dependent to every cell it read, and put the outer
// read set back, also when the computation or the linking throws (the dependent is then left
// without links and the exception propagates unchanged).
template <class Computation>
void runTracked(AbstractCell* dependent, std::vector<DepList::Link>& links, Computation&& computation)
{
    DepList::dropAll(links, dependent);
    ReadSet reads;
    ReadSet* const outer = currentReadSet;
    currentReadSet = &reads;
    try {
        computation();
        DepList::linkAll(links, dependent, reads);
    } catch (...) {
        currentReadSet = outer;
        throw;
    }
    currentReadSet = outer;
}

} // namespace Cells
