#include "ProgramRun.h"

#include "CommandAnswers.h"
#include "CommandLineChoice.h"
#include "DiagramCommands.h"
#include "NamingTheFailedFile.h"
#include "StartFolders.h"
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

#include <QApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <docopt/docopt.h>

namespace {

QString firstOf(QMap<std::string, QStringList> const& keys, std::string const& key)
{
    QStringList const values = keys.value(key);
    return values.isEmpty() ? QString() : values.first();
}

void tellOnTheDebugStream(QString const& line)
{
    if (!line.isEmpty())
        qDebug().noquote() << "settings error:" << line;
}

// A box shows the path of a failed file in its display form; a stream writes it as given.
FileFailure::Shown fileFailureShown(CommandAnswers const& answers)
{
    return answers.road() == CommandAnswers::Road::Boxes ? FileFailure::Shown::InABox
                                                         : FileFailure::Shown::AsText;
}

// Steps of a first start; an exit code when the user declined.
std::optional<int> runFirstStart(SettingsStore& store, Settings* settings, SettingsLoad& load)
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
        load = store.load(*settings);
        // The user has just chosen the language and seen the agreement and the question in it:
        // an older version's language must not switch the window to another one.
        setLanguage(settings, chosen);
    }
    return std::nullopt;
}

// The window tells the user in a box what the settings file came to, where it was moved aside or
// left in place; what else loading found only its line tells.
void tellWhatNoBoxTells(SettingsLoad const& load)
{
    if (load.notice().isEmpty())
        tellOnTheDebugStream(load.line());
}

} // namespace

SettingsStart loadSettings(CommandAnswers const& answers)
{
    SettingsStart start;
    try {
        Settings* const settings = Settings::instance();
        SettingsStore store;
        if (store.exists()) {
            start.load = store.load(*settings);
            tellWhatNoBoxTells(start.load);
            return start;
        }
        start.firstStart = true;
        try {
            start.exitCode = runFirstStart(store, settings, start.load);
            tellWhatNoBoxTells(start.load);
        } catch (DialogLicenseAgreement::Exception const& e) {
            // The box, or the text on the error stream, says why.
            answers.startFailure(e.message(fileFailureShown(answers)));
            start.exitCode = 1;
        }
    } catch (std::exception const& e) {
        qDebug().noquote() << "settings error:" << e.what();
    }
    return start;
}

SettingsLoad loadSettingsForCommand()
{
    if (!StartFolders::settingsFolderUsable()) {
        tellOnTheDebugStream(StartFolders::settingsFolderUnused());
        return SettingsLoad();
    }
    try {
        SettingsStore const store;
        if (store.exists()) {
            SettingsLoad const load =
                store.load(*Settings::instance(), SettingsStore::Unusable::LeftForTheWindow);
            tellOnTheDebugStream(load.line());
            return load;
        }
    } catch (std::exception const& e) {
        qDebug().noquote() << "settings error:" << e.what();
    }
    return SettingsLoad();
}

void finishRun(bool commandRan, SettingsLoad const& load)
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
    if (commandRan && (!StartFolders::settingsFolderUsable() || !SettingsStore().exists()))
        return;
    if (!load.maySave()) {
        // The window's box at the start has told the user so.
        if (commandRan)
            tellOnTheDebugStream(
                QStringLiteral("the stored settings could not be loaded, so they are kept and the settings "
                               "of this run are not saved"));
        return;
    }
    settings->Application.Version.set(Database::instance()->version().text);
    SettingsSave const saved = settings->save();
    if (saved.written())
        return;
    // The window is gone by now, but the application is not: the user who closed it learns here,
    // before the program ends, that the settings of the run are lost and why. A command tells its
    // script on the error stream.
    if (commandRan)
        tellOnTheDebugStream(saved.line());
    else
        QMessageBox::warning(nullptr, MainWindow::applicationTitle(), saved.notice());
}

std::optional<QStringList> dispatchCommandLine(CommandLineChoice const& choice, CommandAnswers const& answers)
{
    choice.throwIfUnusable();
    if (choice.road() == CommandLineChoice::Road::Window)
        return choice.windowPaths();
    QMap<std::string, QStringList> const& keys = choice.keys();
    if (keys.contains("merge-kfd"))
        mergeKfdCommand(firstOf(keys, "<result-file>"), keys.value("<input-files>"));
    else if (keys.contains("check-kfd"))
        checkKfdCommand(firstOf(keys, "<file>"));
    else if (keys.contains("make-sfx"))
        namingTheFailedFile([&keys] { makeSfxCommand(keys); });
    else if (keys.contains("--version"))
        answers.version();
    else if (keys.contains("--help"))
        answers.usage();
    return std::nullopt;
}

int runMainWindow(QStringList const& paths, bool firstStart, SettingsLoad const& load)
{
    MainWindow window(Settings::instance(), nullptr);
    QCoreApplication::processEvents();
    // What the start has to tell comes first, then the release notes of a first start, and the
    // diagram after they were closed: two timers would open the second dialog inside the first
    // one's modal loop, one over the other.
    QTimer::singleShot(1, &window, [&window, paths, firstStart, notice = load.notice()] {
        if (!notice.isEmpty())
            window.showWarning(notice);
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

int runCommandLineOrWindow(CommandLineChoice const& choice, bool firstStart, CommandAnswers const& answers,
                           SettingsLoad const& load)
{
    try {
        std::optional<QStringList> const paths = dispatchCommandLine(choice, answers);
        int const exitCode = paths ? runMainWindow(*paths, firstStart, load) : 0;
        finishRun(!paths, load);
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

int runProgram(Translator& translator, CommandLineChoice const& choice)
{
    CommandAnswers const answers = CommandAnswers::forPlatform(QGuiApplication::platformName());
    // Without its own folder or a usable target database there are neither languages nor a program
    // version: the start ends here with a message, in the system's language where the program has
    // its texts.
    translator.setLanguages({QLocale::Russian, QLocale::English});
    QString const folderRefusal = StartFolders::programFolderRefusal();
    if (!folderRefusal.isEmpty()) {
        answers.startFailure(folderRefusal);
        return 1;
    }
    Database const* const database = Database::instance();
    FileFailure const failure = StartupDatabase::check(*database);
    if (!failure.isNull()) {
        answers.startFailure(StartupDatabase::message(failure, fileFailureShown(answers)));
        return 1;
    }
    translator.setLanguages(database->languages());
    translator.setSettings(Settings::instance());
    bool const window = choice.road() == CommandLineChoice::Road::Window;
    // A diagram the window could not open under the name it was given: told before anything is
    // shown or written.
    if (window && !choice.refusal().isEmpty()) {
        answers.startFailure(choice.refusal());
        return 1;
    }
    // A command answers a script, which neither sees nor answers the first-start dialogs.
    if (!window)
        return runCommandLineOrWindow(choice, false, answers, loadSettingsForCommand());
    // The window would keep its settings and files, and go in its file dialogs, under the names
    // of the user's folders as Qt decodes them.
    QString const windowRefusal = StartFolders::windowRefusal();
    if (!windowRefusal.isEmpty()) {
        answers.startFailure(windowRefusal);
        return 1;
    }
    SettingsStart const start = loadSettings(answers);
    if (start.exitCode)
        return *start.exitCode;
    return runCommandLineOrWindow(choice, start.firstStart, answers, start.load);
}
