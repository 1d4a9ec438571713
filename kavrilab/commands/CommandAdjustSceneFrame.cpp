#include "CommandAdjustSceneFrame.h"

#include "editor/GraphicsScene.h"
#include "items/AbstractComponent.h"

namespace {

// The frame cells hold 16 bits: a larger size would wrap to a small one that the scene's geometry
// check then accepts, so it is refused with that check's exception.
unsigned short frameSide(int length)
{
    if (length < 0 || length > 65535)
        throw GraphicsScene::ExceptionGeometriesOutOfLimits();
    return static_cast<unsigned short>(length);
}

} // namespace

CommandAdjustSceneFrame::CommandAdjustSceneFrame(GraphicsScene* scene, QRect const& frame)
    : frameScene(scene)
    , x(frame.x())
    , y(frame.y())
    , width(frameSide(frame.width()))
    , height(frameSide(frame.height()))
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
    unsigned short const previousWidth = frameScene->frameWidth();
    unsigned short const previousHeight = frameScene->frameHeight();
    if (width != previousWidth || height != previousHeight) {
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
