#pragma once

#include "simulator/SimManager.h"

#include "cells/ValueCell.h"

// A simulation manager whose run, run state, stop block, watch points and forced values the test
// switches, without a compiled diagram.
class FakeSimulationFront : public SimManager {
public:
    bool isActive() const override { return running.get(); }
    bool isRunning() const override { return executing.get(); }
    AbstractBlock const* lastEvalBlock() const override { return stopBlock.get(); }
    GraphicsScene* lastEvalScene() const override { return stopScene.get(); }
    bool hasWatchpoints() const override { return watched.get(); }
    void removeAllWatchpoints() override { watched.set(false); }
    bool hasForcedNets() const override { return forced.get(); }
    void unforceAllNets() override { forced.set(false); }

    Cells::ValueCell<bool> running{false};
    Cells::ValueCell<bool> executing{false};
    Cells::ValueCell<AbstractBlock const*> stopBlock{nullptr};
    Cells::ValueCell<GraphicsScene*> stopScene{nullptr};
    Cells::ValueCell<bool> watched{false};
    Cells::ValueCell<bool> forced{false};
};
