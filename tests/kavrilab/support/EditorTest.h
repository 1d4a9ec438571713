#pragma once

#include "EventLoop.h"
#include "FakeItems.h"
#include "FakeSimulationFront.h"
#include "TestWindow.h"

#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"

#include <gtest/gtest.h>

#include <memory>

// The fixture of editor tests: a diagram whose top-level scene is shown in the view of a test
// window, with a simulation front the test can switch on. The window is shown (offscreen), so
// items are painted as a user would see them.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    GraphicsScene* scene() const { return diagram->scene(); }
    UndoStack* undoStack() const { return diagram->undoStack(); }

    std::unique_ptr<TestWindow> window;
    FakeSimulationFront* simulation = nullptr;
    std::unique_ptr<Diagram> diagram;
};
