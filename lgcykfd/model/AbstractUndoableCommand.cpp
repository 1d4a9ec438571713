/*
 * Defines the destructor through which a command is deleted by base pointer.
 */
#include "lgcykfd/model/AbstractUndoableCommand.h"

namespace LegacyKfd {

AbstractUndoableCommand::~AbstractUndoableCommand() = default;

} // namespace LegacyKfd
