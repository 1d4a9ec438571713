#pragma once

#include "AbstractCommandSwap.h"

#include <QRect>

// Makes a rectangle the scene's frame: its size becomes the frame size and, when its top left
// corner is not the origin, every component moves so that the corner comes to the origin. A side
// longer than 65535 is refused with `GraphicsScene::ExceptionGeometriesOutOfLimits`.
class CommandAdjustSceneFrame : public AbstractCommandSwap {
public:
    CommandAdjustSceneFrame(GraphicsScene* scene, QRect const& frame);

    void swap() override;
    GraphicsScene* scene() const override;
    QVector<AbstractComponent*> components() const override;

private:
    GraphicsScene* frameScene;
    int x;
    int y;
    unsigned short width;
    unsigned short height;
};
