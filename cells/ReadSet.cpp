#include "ReadSet.h"

namespace Cells {

thread_local ReadSet* currentReadSet = nullptr;

void registerRead(AbstractCell* cell)
{
    if (currentReadSet)
        currentReadSet->insert(cell);
}

} // namespace Cells
