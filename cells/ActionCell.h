#pragma once

#include "AbstractCell.h"

#include <functional>
#include <vector>

namespace Cells {

// A side effect: when anything read by its last tracked run changes, it drops its links and
// calls its function at once, on the call stack of the change. The function must not throw.
class ActionCell : private AbstractCell {
public:
    ActionCell() = default;
    ~ActionCell() override;

    void setFunction(std::function<void()> f);

    // Runs `f` tracked, with this cell as the dependent: the next change of anything `f` read
    // calls the cell's function. An empty `f` throws std::bad_function_call.
    void runTracked(std::function<void()> const& f);

private:
    void invalidate() noexcept override;

    std::vector<DepList::Link> links;
    std::function<void()> function;
};

} // namespace Cells
