#include "AbstractCell.h"

namespace Cells {

AbstractCell::~AbstractCell()
{
    while (DepList::Node* node = dependents.head) {
        dependents.head = node->next;
        delete node;
    }
}

void AbstractCell::invalidateDependents() noexcept
{
    while (DepList::Node* head = dependents.head)
        DepList::dependentOf(head, &dependents.head)->invalidate();
}

} // namespace Cells
