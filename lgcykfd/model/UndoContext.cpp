/*
 * Passes commands and queries on to the diagram. The stack is asked for at each call and not kept,
 * so a push goes to whatever stack the diagram returns then.
 */
#include "lgcykfd/model/UndoContext.h"

#include "lgcykfd/model/Diagram.h"
#include "lgcykfd/model/UndoStack.h"

namespace LegacyKfd {

UndoContext::UndoContext(Diagram* diagram)
    : _diagram(diagram)
{
}

void UndoContext::push(AbstractUndoableCommand* command)
{
    undoStack()->push(command);
}

UndoStack* UndoContext::undoStack() const
{
    return _diagram->undoStack();
}

Composite* UndoContext::composite() const
{
    return _diagram->composite();
}

} // namespace LegacyKfd
