#pragma once

#include "editor/SimulationFront.h"

#include "cells/ValueCell.h"

// A simulation front whose run the test switches on and off.
class FakeSimulationFront : public SimulationFront {
public:
    bool sim() const override { return running.get(); }

    Cells::ValueCell<bool> running{false};
};
