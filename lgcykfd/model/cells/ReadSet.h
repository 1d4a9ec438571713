#pragma once

#include <unordered_set>

namespace LegacyKfd {
namespace Cells {

class AbstractCell;

// The cells read while one formula is evaluated, each once. Installing a set makes it the current
// one of this thread until it is destroyed, which puts the previous one back, also when the
// evaluation throws.
class ReadSet {
public:
    ReadSet();
    ~ReadSet();
    ReadSet(ReadSet const&) = delete;
    ReadSet& operator=(ReadSet const&) = delete;

    void insert(AbstractCell* cell) { _cells.insert(cell); }
    std::unordered_set<AbstractCell*> const& cells() const { return _cells; }

    // The set being filled on this thread, or null while no formula is evaluated.
    static ReadSet* current();

private:
    ReadSet* const _outer;
    std::unordered_set<AbstractCell*> _cells;
};

} // namespace Cells
} // namespace LegacyKfd
