#include "CommandAdjustSceneFrame.h"

#include "editor/GraphicsScene.h"
#include "items/AbstractComponent.h"

CommandAdjustSceneFrame::CommandAdjustSceneFrame(GraphicsScene* scene, QRect const& frame)
    : frameScene(scene)
    , x(frame.x())
    , y(frame.y())
    , width(static_cast<unsigned short>(frame.width()))
    , height(static_cast<unsigned short>(frame.height()))
{
}

void CommandAdjustSceneFrame::swap()
{
    if (x != 0 || y != 0) {
        for (AbstractComponent* c : frameScene->components())
            c->setPosition(c->positionX() - x, c->positionY() - y);
        // The next swap moves everything back.
        x = -x;
        y = -y;
    }
    QRect const current = frameScene->frameRect();
    if (width != current.width() || height != current.height()) {
        unsigned short const previousWidth = static_cast<unsigned short>(current.width());
        unsigned short const previousHeight = static_cast<unsigned short>(current.height());
        frameScene->setFrameWidth(width);
        frameScene->setFrameHeight(height);
        width = previousWidth;
        height = previousHeight;
    }
}

GraphicsScene* CommandAdjustSceneFrame::scene() const
{
    return frameScene;
}

QVector<AbstractComponent*> CommandAdjustSceneFrame::components() const
{
    return {};
}
