/*
 * Defines the virtual destructor that lets a command be deleted through this base.
 */
#include "AbstractUndoableCommand.h"

AbstractUndoableCommand::~AbstractUndoableCommand() = default;
