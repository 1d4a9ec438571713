#pragma once

#include "cells/ValueCell.h"

#include <QCursor>

#include <memory>

class AbstractCommandMove;

// The diagram's holder of the drag in progress: at most one move command, in a cell, so that
// everything that depends on whether a drag is in progress follows its start and end.
class MoveState {
public:
    MoveState();
    MoveState(MoveState const&) = delete;
    MoveState& operator=(MoveState const&) = delete;
    // A drag still held is cancelled.
    ~MoveState();

    // Holds the drag that has just begun. A drag still held is finished first, so that it is
    // neither lost nor left applied.
    void start(std::unique_ptr<AbstractCommandMove> command);

    // Tracked reads; `cursor`, `moveTo` and `finish` need a held drag.
    bool isActive() const;
    QCursor cursor() const;
    void moveTo(int x, int y);
    // Ends the drag: a drag that changed something is pushed through its scene, any other is
    // deleted, which puts the diagram back as it was before the drag.
    void finish();
    // Abandons a held drag without pushing it; the diagram is as before the drag. Nothing happens
    // when no drag is held.
    void cancel();

private:
    std::unique_ptr<AbstractCommandMove> take();

    Cells::ValueCell<AbstractCommandMove*> command;
};
