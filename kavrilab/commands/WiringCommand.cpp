#include "WiringCommand.h"

#include "editor/GraphicsScene.h"

void WiringCommand::pushToScene(std::unique_ptr<WiringCommand>&& command)
{
    GraphicsScene* scene = command->scene();
    std::unique_ptr<AbstractSceneCommand> pushed(std::move(command));
    scene->pushCommand(std::move(pushed));
}
