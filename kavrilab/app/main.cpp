#include "ProgramRun.h"

#include "settings/Translator.h"

#include "kxapi/api/kxapi2.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    // First of all and without a log stream: the device library then writes no log.
    kxapi2_init(nullptr);
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/app-icon.png")));
    QCoreApplication::setOrganizationName(QStringLiteral("Vazir"));
    QCoreApplication::setApplicationName(QStringLiteral("VazirLab"));
    Translator translator(&application);
    QCoreApplication::installTranslator(&translator);
    return runProgram(translator);
}
