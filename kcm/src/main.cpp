#include "MainWindow.h"
#include "MonitorFolders.h"

#include "filefailure/BoxTextCopy.h"
#include "startenv/StartEnvironment.h"

#include <QApplication>
#include <QLoggingCategory>

int main(int argc, char** argv)
{
    StartEnvironment start(argc, argv);
    if (!start.choosePlatform(RunShows::Window, {"the bus monitor's window", nullptr, "окна монитора шины"}))
        return 1;
    // The trace lines of the worker and the window stay on Qt's debug stream for whoever switches
    // it on (QT_LOGGING_RULES="default.debug=true"); the user's error stream holds only what the
    // program has to tell.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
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
