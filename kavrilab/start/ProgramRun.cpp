#include "ProgramRun.h"

#include "CommandAnswers.h"
#include "CommandLine.h"
#include "DiagramCommands.h"
#include "StartupDatabase.h"

#include "app/DialogLicenseAgreement.h"
#include "app/MainWindow.h"
#include "app/MainWindowFileLogic.h"
#include "device/Database.h"
#include "settings/DialogStartupLanguage.h"
#include "settings/Language.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/Translator.h"
#include "sfx/MakeSfxCommand.h"

#include "startenv/DisplayChoice.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>

#include <docopt/docopt.h>

#include <utility>

namespace {

QString firstOf(QMap<std::string, QStringList> const& keys, std::string const& key)
{
    QStringList const values = keys.value(key);
    return values.isEmpty() ? QString() : values.first();
}

// Steps of a first start; an exit code when the user declined.
std::optional<int> runFirstStart(SettingsStore& store, Settings* settings)
{
    Database* const database = Database::instance();
    DialogStartupLanguage languageDialog(database->languages(), nullptr);
    languageDialog.setLanguage(QLocale::system().language());
    if (languageDialog.exec() != QDialog::Accepted || languageDialog.language() == QLocale::AnyLanguage)
        return 0;
    QLocale::Language const chosen = languageDialog.language();
    setLanguage(settings, chosen);
    {
        DialogLicenseAgreement agreement(database, settings, nullptr);
        if (agreement.exec() == 0)
            return 0;
    }
    if (store.findImport() && store.askImport()) {
        store.writeImport();
        store.load(*settings);
        // The user has just chosen the language and seen the agreement and the question in it:
        // an older version's language must not switch the window to another one.
        setLanguage(settings, chosen);
    }
    return std::nullopt;
}

// After the loop or the command: the restart with this version's settings removed, or the
// version stored and the settings written once. A command on an account without this version's
// settings ran with the defaults and writes none: the folder would make the next window start miss
// its first start.
void finishRun(bool commandRan)
{
    Settings* const settings = Settings::instance();
    if (settings->restartWithDefaults) {
        SettingsStore::removeCurrent();
        QStringList arguments = QCoreApplication::arguments();
        if (!arguments.isEmpty())
            arguments.removeFirst();
        QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments);
        return;
    }
    if (commandRan && !SettingsStore().exists())
        return;
    settings->Application.Version.set(Database::instance()->version().text);
    settings->save();
}

} // namespace

std::optional<int> loadSettings(bool& firstStart, CommandAnswers const& answers)
{
    firstStart = false;
    bool inFirstStart = false;
    try {
        Settings* const settings = Settings::instance();
        SettingsStore store;
        if (store.exists()) {
            store.load(*settings);
            return std::nullopt;
        }
        inFirstStart = true;
        firstStart = true;
        try {
            return runFirstStart(store, settings);
        } catch (DialogLicenseAgreement::Exception const& e) {
            qDebug().noquote() << "error: can't show license";
            answers.startFailure(e.message());
            return 1;
        }
    } catch (std::exception const& e) {
        qDebug().noquote() << "settings error:" << e.what();
        firstStart = inFirstStart;
    }
    return std::nullopt;
}

void loadSettingsForCommand()
{
    try {
        SettingsStore const store;
        if (store.exists())
            store.load(*Settings::instance());
    } catch (std::exception const& e) {
        qDebug().noquote() << "settings error:" << e.what();
    }
}

std::optional<QStringList> windowPaths(QStringList const& arguments)
{
    if (arguments.isEmpty())
        return QStringList();
    try {
        parseCommandLine(arguments);
    } catch (docopt::DocoptArgumentError const&) {
        if (QFile::exists(arguments.first()))
            return arguments;
    }
    return std::nullopt;
}

std::optional<QStringList> dispatchCommandLine(QStringList const& arguments, CommandAnswers const& answers)
{
    if (std::optional<QStringList> paths = windowPaths(arguments))
        return paths;
    QMap<std::string, QStringList> const keys = parseCommandLine(arguments);
    if (keys.contains("merge-kfd"))
        mergeKfdCommand(firstOf(keys, "<result-file>"), keys.value("<input-files>"));
    else if (keys.contains("check-kfd"))
        checkKfdCommand(firstOf(keys, "<file>"));
    else if (keys.contains("make-sfx"))
        makeSfxCommand(keys);
    else if (keys.contains("--version"))
        answers.version();
    else if (keys.contains("--help"))
        answers.usage();
    return std::nullopt;
}

int runMainWindow(QStringList const& paths, bool firstStart)
{
    MainWindow window(Settings::instance(), nullptr);
    QCoreApplication::processEvents();
    // What the start has to tell comes first, then the release notes of a first start, and the
    // diagram after they were closed: two timers would open the second dialog inside the first
    // one's modal loop, one over the other.
    QTimer::singleShot(1, &window, [&window, paths, firstStart] {
        // Told once: a later window start of this run finds nothing more to tell.
        QString const keptAs = std::exchange(Settings::instance()->settingsKeptAs, QString());
        if (!keptAs.isEmpty())
            window.showWarning(SettingsStore::keptAsideNotice(keptAs));
        if (firstStart)
            window.showReleaseNotes();
        MainWindowFileLogic* const files = window.fileLogic();
        // A file that cannot be read leaves the message of the failure and an untitled new
        // diagram, never a window bound to the unreadable file.
        if (paths.isEmpty() || !files->openPath(paths.first()))
            files->newFile(true);
    });
    window.show();
    return QApplication::exec();
}

int runCommandLineOrWindow(QStringList const& arguments, bool firstStart, CommandAnswers const& answers)
{
    try {
        std::optional<QStringList> const paths = dispatchCommandLine(arguments, answers);
        int const exitCode = paths ? runMainWindow(*paths, firstStart) : 0;
        finishRun(!paths);
        return exitCode;
    } catch (docopt::DocoptArgumentError const& e) {
        qDebug().noquote() << "main:" << e.what();
        answers.usageError();
    } catch (std::exception const& e) {
        qDebug().noquote() << "main:" << e.what();
    } catch (...) {
        qDebug().noquote() << "main: non-std exception";
    }
    return 1;
}

int runProgram(Translator& translator, bool display)
{
    QStringList arguments = QCoreApplication::arguments();
    QString const programPath = arguments.isEmpty() ? QString() : arguments.takeFirst();
    bool const window = windowPaths(arguments).has_value();
    if (window && !display) {
        tellNoDisplay(QFile::encodeName(programPath).constData(), "the window",
                      "a command runs without one (kavrilab --help lists them)");
        return 1;
    }
    CommandAnswers const answers = CommandAnswers::forPlatform(QGuiApplication::platformName());
    // Without a usable target database there are neither languages nor a program version: the
    // start ends here with a message, in the system's language where the program has its texts.
    Database const* const database = Database::instance();
    StartupDatabase::Finding const finding = StartupDatabase::check(*database);
    if (finding.problem != StartupDatabase::Problem::None) {
        translator.setLanguages({QLocale::Russian, QLocale::English});
        answers.startFailure(StartupDatabase::message(finding, database->filePath()));
        return 1;
    }
    translator.setLanguages(database->languages());
    translator.setSettings(Settings::instance());
    // A command answers a script, which neither sees nor answers the first-start dialogs.
    bool firstStart = false;
    if (!window) {
        loadSettingsForCommand();
    } else if (std::optional<int> const exitCode = loadSettings(firstStart, answers)) {
        return *exitCode;
    }
    return runCommandLineOrWindow(arguments, firstStart, answers);
}
