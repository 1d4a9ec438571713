#pragma once

#include "cells/ValueCell.h"

#include <QCursor>

#include <memory>

class AbstractCommandMove;
class AbstractCompositePin;
class CommentLabel;
class GraphicsScene;
class HorWire;
class VerWire;
class WireLabel;
class WiringState;

// The diagram's holder of the drag in progress: at most one move command, in a cell, so that
// everything that depends on whether a drag is in progress follows its start and end.
class MoveState {
public:
    MoveState();
    MoveState(MoveState const&) = delete;
    MoveState& operator=(MoveState const&) = delete;
    // A drag still held is cancelled.
    ~MoveState();

    // The diagram's wire drawing holder. A drag and a drawing both change the diagram live, so
    // they must never be held at once: a start first cancels a drawing still held there.
    void setWiringState(WiringState* wiring);

    // Each start first finishes a drag still held, so that it is neither lost nor left applied,
    // and then holds the new drag; x and y are the pointer's scene position at the press. When
    // the new drag cannot be made, nothing is held.
    void start(std::unique_ptr<AbstractCommandMove> command);
    // A drag of the scene's selection.
    void start(GraphicsScene* scene, int x, int y);
    // A drag of that wire or label alone.
    void start(int x, int y, HorWire* wire);
    void start(int x, int y, VerWire* wire);
    void start(int x, int y, WireLabel* label);
    // A composite pin along its side.
    void start(int x, int y, AbstractCompositePin* pin);
    // A resize of the comment by its bottom right corner; the point is not needed.
    void startCornerMove(int x, int y, CommentLabel* label);

    // Tracked reads; `cursor` and `moveTo` need a held drag.
    bool isActive() const;
    QCursor cursor() const;
    void moveTo(int x, int y);
    // Ends the drag: a drag that changed something is pushed through its scene, any other is
    // deleted, which puts the diagram back as it was before the drag. Without a drag: nothing.
    void finish();
    // Abandons a held drag without pushing it; the diagram is as before the drag. Nothing happens
    // when no drag is held.
    void cancel();

private:
    std::unique_ptr<AbstractCommandMove> take();
    template <class Target>
    void startMoveOf(int x, int y, Target target);
    // What a start ends first: a held drawing, then a held drag.
    void endHeldEdits();

    WiringState* wiringState = nullptr;
    Cells::ValueCell<AbstractCommandMove*> command;
};
