#include "AbstractCell.h"

namespace Cells {

AbstractCell::~AbstractCell()
{
    // The nodes belong to their dependents, which find them out of every list.
    while (DepList::Node* node = dependents.head) {
        dependents.head = node->next;
        node->back = 0;
        node->next = nullptr;
    }
}

void AbstractCell::invalidateDependents() noexcept
{
    while (DepList::Node* head = dependents.head)
        DepList::dependentOf(head, &dependents.head)->invalidate();
}

} // namespace Cells
