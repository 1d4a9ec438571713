#include "MainWindow.h"

#include "startenv/DisplayChoice.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Qt would end the program with an abort where it finds no display.
    if (!displayOrPlatformChosen(argc, argv)) {
        tellNoDisplay(argv[0], "the bus monitor's window", nullptr);
        return 1;
    }
    QApplication application(argc, argv);
    // The settings are kept under these names (no domain is needed for their place on this
    // platform); the window reads them as it is built.
    QCoreApplication::setOrganizationName(QStringLiteral("Vazir"));
    QCoreApplication::setApplicationName(QStringLiteral("VID Azoreda ZUZ Odedazovedir"));
    MainWindow window;
    window.show();
    return application.exec();
}
