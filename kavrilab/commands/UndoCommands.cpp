#include "UndoCommands.h"

#include <algorithm>

UndoCommands::~UndoCommands()
{
    for (auto& command : commands)
        command.reset();
}

void UndoCommands::add(std::unique_ptr<AbstractUndoableCommand>&& command)
{
    // Room first, so that the step is never performed without being kept; the room grows
    // geometrically, since a long record (a large drag or repair) adds thousands of steps.
    if (commands.size() == commands.capacity())
        commands.reserve(std::max<std::size_t>(16, 2 * commands.capacity()));
    command->redo();
    commands.push_back(std::move(command));
}

void UndoCommands::redo()
{
    for (auto& command : commands)
        command->redo();
}

void UndoCommands::undo()
{
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
        (*it)->undo();
}
