#include "ProgramRun.h"

#include "settings/Translator.h"

#include "startenv/DisplayChoice.h"
#include "startenv/RuntimeFolderNotice.h"
#include "kxapi/api/kxapi2.h"

#include <QApplication>
#include <QIcon>
#include <QtGlobal>

int main(int argc, char** argv)
{
    // First of all and without a log stream: the device library then writes no log.
    kxapi2_init(nullptr);
    // Qt's default platform would end the program with an abort where there is no display. The
    // commands need none: they run on the offscreen platform, and the window start says that it
    // needs a display (runProgram).
    bool const display = displayOrPlatformChosen(argc, argv);
    if (!display)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    dropRuntimeFolderNotice();
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/app-icon.png")));
    QCoreApplication::setOrganizationName(QStringLiteral("Vazir"));
    QCoreApplication::setApplicationName(QStringLiteral("VazirLab"));
    Translator translator(&application);
    QCoreApplication::installTranslator(&translator);
    return runProgram(translator, display);
}
