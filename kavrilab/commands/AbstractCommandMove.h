#pragma once

#include "AbstractSceneCommand.h"

#include <QCursor>

// An interactive drag: it changes the diagram live while the pointer moves and is pushed, or
// dropped, when the drag ends.
class AbstractCommandMove : public AbstractSceneCommand {
public:
    virtual void moveTo(int x, int y) = 0;
    virtual bool hasChanged() const = 0;
    virtual QCursor cursor() const;
};
