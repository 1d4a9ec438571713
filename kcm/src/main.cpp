#include "MainWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The settings are kept under these names (no domain is needed for their place on this
    // platform); the window reads them as it is built.
    QCoreApplication::setOrganizationName(QStringLiteral("Vazir"));
    QCoreApplication::setApplicationName(QStringLiteral("VID Azoreda ZUZ Odedazovedir"));
    MainWindow window;
    window.show();
    return application.exec();
}
