#pragma once

#include "lgcykfd/model/List.h"
#include "lgcykfd/model/cells/ValueCell.h"

namespace LegacyKfd {

// The list operations of the model's list cells: the list is changed in place and the cell's
// dependents are notified, whether or not the list changed.
template <class T>
void appendTo(Cells::ValueCell<List<T>>& cell, T const& value)
{
    cell.modify([&value](List<T>& list) { list.append(value); });
}

template <class T>
void insertInto(Cells::ValueCell<List<T>>& cell, int index, T const& value)
{
    cell.modify([index, &value](List<T>& list) { list.insert(index, value); });
}

// Removes every occurrence.
template <class T>
void removeFrom(Cells::ValueCell<List<T>>& cell, T const& value)
{
    cell.modify([&value](List<T>& list) { list.removeAll(value); });
}

} // namespace LegacyKfd
