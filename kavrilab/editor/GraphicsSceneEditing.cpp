#include "GraphicsScene.h"

#include "commands/CommandAdjustSceneFrame.h"

void GraphicsScene::setFrameSize(unsigned short width, unsigned short height)
{
    QRect const frame = frameRect();
    // An unchanged size would still be stored and would leave an empty step in the history.
    if (width == frame.width() && height == frame.height())
        return;
    pushCommand(std::make_unique<CommandAdjustSceneFrame>(this, QRect(0, 0, width, height)));
}
