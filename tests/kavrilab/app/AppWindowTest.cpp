/*
 * Opens a main window on a new diagram once the test's own folders are in place.
 */
#include "AppWindowTest.h"

#include "EventLoop.h"

#include "app/MainWindowFileLogic.h"

void AppWindowTest::SetUp()
{
    AppFolders::SetUp();
    openWindow(AppDiagrams::simulatorTarget);
}

void AppWindowTest::TearDown()
{
    // The window has to go while the environment still names the temporary home.
    window.reset();
    AppFolders::TearDown();
}

void AppWindowTest::openWindow(unsigned short deviceType)
{
    Settings::instance()->Diagram.StartupDeviceType.set(deviceType);
    window = std::make_unique<MainWindow>(Settings::instance(), nullptr);
    window->fileLogic()->newFile(true);
    pumpUpdatePass();
}
