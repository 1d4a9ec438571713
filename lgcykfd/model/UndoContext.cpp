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
    _diagram->undoStack()->push(command);
}

} // namespace LegacyKfd
