/*
 * Sends both redo and undo to the one exchange the subclass supplies.
 */
#include "AbstractCommandSwap.h"

void AbstractCommandSwap::redo()
{
    swap();
}

void AbstractCommandSwap::undo()
{
    swap();
}
