#include "MainWindow.h"
#include "MonitorFolders.h"

#include "filefailure/BoxTextCopy.h"
#include "startenv/StartEnvironment.h"

#include <QApplication>

int main(int argc, char** argv)
{
    StartEnvironment start(argc, argv);
    if (!start.choosePlatform(RunShows::Window, {"the bus monitor's window", nullptr, "окна монитора шины"}))
        return 1;
    QApplication application(start.qtArgc(), start.qtArgv());
    BoxTextCopy::keepAsGiven(&application);
    // The settings are kept under these names (no domain is needed for their place on this
    // platform); the window reads them as it is built.
    QCoreApplication::setOrganizationName(QStringLiteral("Vazir"));
    QCoreApplication::setApplicationName(QStringLiteral("VID Azoreda ZUZ Odedazovedir"));
    if (!MonitorFolders::windowMayStart())
        return 1;
    MainWindow window;
    window.show();
    return application.exec();
}
