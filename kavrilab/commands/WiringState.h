#pragma once

#include "cells/ValueCell.h"

#include <memory>

class WiringCommand;

// The diagram's holder of the wire drawing in progress: at most one wiring command, in a cell,
// so that everything that asks whether a wire is being drawn follows its start and end.
class WiringState {
public:
    WiringState();
    WiringState(WiringState const&) = delete;
    WiringState& operator=(WiringState const&) = delete;
    // A drawing still held is deleted, which cancels it.
    ~WiringState();

    // Holds the drawing that has just begun; called only while none is held.
    void start(std::unique_ptr<WiringCommand> command);

    // A tracked read.
    bool isActive() const;
    // Ends the drawing and pushes it; needs a held drawing.
    void finish();
    // Abandons a held drawing: the diagram is as before it. Nothing happens when none is held.
    void cancel();

private:
    Cells::ValueCell<WiringCommand*> command;
};
