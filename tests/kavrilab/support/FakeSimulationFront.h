#pragma once

#include "editor/SimulationFront.h"

#include "cells/ValueCell.h"

// A simulation front whose run, run state and stop block the test switches.
class FakeSimulationFront : public SimulationFront {
public:
    bool sim() const override { return running.get(); }
    bool isRunning() const override { return executing.get(); }
    AbstractBlock const* lastEvalBlock() const override { return stopBlock.get(); }
    GraphicsScene* lastEvalScene() const override { return stopScene.get(); }

    Cells::ValueCell<bool> running{false};
    Cells::ValueCell<bool> executing{false};
    Cells::ValueCell<AbstractBlock const*> stopBlock{nullptr};
    Cells::ValueCell<GraphicsScene*> stopScene{nullptr};
};
