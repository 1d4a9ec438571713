#pragma once

#include "lgcykfd/model/cells/FormulaCell.h"

#include <functional>

// Counts how often a formula over some reads of the legacy model is computed: each computation
// after the first means that a cell it read notified.
class CellProbe {
public:
    explicit CellProbe(std::function<void()> reads)
    {
        _cell.setFormula([this, reads] {
            reads();
            return ++_runs;
        });
        _cell.get();
    }

    // The number of notifications since the last call.
    int notifications()
    {
        int const before = _runs;
        _cell.get();
        int const seen = _runs - before;
        return seen;
    }

private:
    int _runs = 0;
    LegacyKfd::Cells::FormulaCell<int> _cell;
};
