#include "CommandLineChoice.h"
#include "ProgramRun.h"

#include "filefailure/BoxTextCopy.h"
#include "settings/Translator.h"

#include "startenv/StartEnvironment.h"
#include "kxapi/api/kxapi2.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    // First of all and without a log stream: the device library then writes no log.
    kxapi2_init(nullptr);
    StartEnvironment start(argc, argv);
    // The command line is read once, as the bytes given: what the run shows decides the platform.
    // A command runs without a display; the window start says in one line when there is none that
    // answers.
    CommandLineChoice const choice = CommandLineChoice::of(start.arguments().own());
    if (!start.choosePlatform(choice.shows(), {"the window", "a command runs without one (kavrilab --help lists them)",
                                               "окна программы",
                                               "команды работают и без него (их перечисляет kavrilab --help)"}))
        return 1;
    QApplication application(start.qtArgc(), start.qtArgv());
    BoxTextCopy::keepAsGiven(&application);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/app-icon.png")));
    QCoreApplication::setOrganizationName(QStringLiteral("Vazir"));
    QCoreApplication::setApplicationName(QStringLiteral("VazirLab"));
    Translator translator(&application);
    QCoreApplication::installTranslator(&translator);
    return runProgram(translator, choice);
}
