#include "UndoCommands.h"

UndoCommands::~UndoCommands()
{
    for (auto& command : commands)
        command.reset();
}

void UndoCommands::add(std::unique_ptr<AbstractUndoableCommand>&& command)
{
    // Room first, so that the step is never performed without being kept.
    commands.reserve(commands.size() + 1);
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
