#pragma once

#include "AppDiagrams.h"
#include "AppFolders.h"

#include "app/MainWindow.h"

#include <memory>

// A main window with a new diagram of the simulator target in the test's own folders. Fixtures
// that need another device type, or something in place before the window exists, call
// `openWindow` from their own SetUp.
class AppWindowTest : public AppFolders {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window with a new diagram of `deviceType`, remembered as the start-up choice so that the
    // new diagram asks nothing; the update pass that follows has run.
    void openWindow(unsigned short deviceType);

    std::unique_ptr<MainWindow> window;
};
