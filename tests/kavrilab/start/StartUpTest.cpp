#include "AppFolders.h"
#include "EventLoop.h"

#include "CaseName.h"
#include "OrdinaryFileRights.h"
#include "ScopedPermissions.h"
#include "SqliteWriteLock.h"
#include "TestFiles.h"

#include "ProgramProcess.h"

#include "start/CommandAnswers.h"
#include "app/HelpManualActions.h"
#include "app/MainWindow.h"
#include "app/MainWindowForm.h"
#include "start/ProgramRun.h"
#include "start/StartupDatabase.h"
#include "device/Database.h"
#include "editor/Diagram.h"
#include "filefailure/PathDisplay.h"
#include "settings/ConfigDb.h"
#include "settings/DialogStartupLanguage.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/Translator.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace {

// The first-start dialogs are answered in the test, as a person would answer them on a screen.
CommandAnswers const boxes{CommandAnswers::Road::Boxes};

class FirstStart : public AppFolders {};

TEST_F(FirstStart, ALanguageDialogClosedEndsTheStartWithCodeZero)
{
    rejectNextDialog();
    EXPECT_EQ(loadSettings(boxes).exitCode, std::optional<int>(0));
    EXPECT_FALSE(SettingsStore().exists());
}

TEST_F(FirstStart, AnAgreementDeclinedEndsTheStartWithCodeZero)
{
    answerNextModal([](QWidget* language) {
        static_cast<QDialog*>(language)->accept();
        answerNextModal([](QWidget* agreement) {
            agreement->findChild<QPushButton*>(QStringLiteral("pushButtonDecline"))->click();
        });
    });
    SettingsStart const start = loadSettings(boxes);
    EXPECT_EQ(start.exitCode, std::optional<int>(0));
    EXPECT_TRUE(start.firstStart);
    EXPECT_FALSE(SettingsStore().exists());
}

TEST_F(FirstStart, AcceptedDialogsGoOnAndALaterStartAsksNothing)
{
    answerNextModal([](QWidget* language) {
        static_cast<DialogStartupLanguage*>(language)->setLanguage(QLocale::Russian);
        static_cast<QDialog*>(language)->accept();
        answerNextModal([](QWidget* agreement) {
            EXPECT_TRUE(agreement->windowTitle().endsWith(QStringLiteral("Пользовательское соглашение")));
            agreement->findChild<QPushButton*>(QStringLiteral("pushButtonAccept"))->click();
        });
    });
    SettingsStart const first = loadSettings(boxes);
    EXPECT_EQ(first.exitCode, std::nullopt);
    EXPECT_TRUE(first.firstStart);
    EXPECT_EQ(first.load.outcome(), SettingsLoad::Outcome::Loaded);
    EXPECT_EQ(Settings::instance()->Application.Locale.get(), QStringLiteral("ru"))
        << "the chosen language is kept";
    Settings::instance()->save();
    ASSERT_TRUE(SettingsStore().exists());

    SettingsStart later;
    expectNoModalDuring([&] { later = loadSettings(boxes); });
    EXPECT_EQ(later.exitCode, std::nullopt);
    EXPECT_FALSE(later.firstStart);
}

struct ImportCase {
    char const* name;
    QLocale::Language chosen;
    char const* importedLocale;
    char const* question;
};

void PrintTo(ImportCase const& row, std::ostream* out)
{
    *out << row.name;
}

class FirstStartImport : public AppFolders, public ::testing::WithParamInterface<ImportCase> {};

// The older version's settings come in, but the language is the one chosen in this start, in which
// the agreement and the import question were already shown.
TEST_P(FirstStartImport, KeepsTheLanguageChosenInThisStart)
{
    writeConfigJson(QStringLiteral("0.1"),
                    QStringLiteral(R"({"Application": {"Locale": "%1"}, "Diagram": {"InitialZoom": 150}})")
                        .arg(QLatin1String(GetParam().importedLocale))
                        .toUtf8());
    // The program's translator, so that the texts show the language in use.
    Translator translator(nullptr);
    translator.setLanguages(Database::instance()->languages());
    translator.setSettings(Settings::instance());
    QCoreApplication::installTranslator(&translator);
    QLocale::Language const chosen = GetParam().chosen;
    // The import question comes after two dialogs; its answer is kept here.
    auto const question = std::make_shared<Answer<QString>>();
    answerNextModal([chosen, question](QWidget* language) {
        static_cast<DialogStartupLanguage*>(language)->setLanguage(chosen);
        static_cast<QDialog*>(language)->accept();
        answerNextModal([question](QWidget* agreement) {
            agreement->findChild<QPushButton*>(QStringLiteral("pushButtonAccept"))->click();
            *question = answerNextMessageBox(QMessageBox::Yes);
        });
    });
    SettingsStart const start = loadSettings(boxes);
    EXPECT_EQ(start.exitCode, std::nullopt);
    EXPECT_TRUE(start.firstStart);
    EXPECT_EQ(start.load.outcome(), SettingsLoad::Outcome::Loaded);
    ASSERT_TRUE(*question);
    EXPECT_EQ((*question)->value(), QString::fromUtf8(GetParam().question));
    Settings* const settings = Settings::instance();
    EXPECT_EQ(settings->Diagram.InitialZoom.get(), 150) << "the import was loaded";
    EXPECT_EQ(settings->Application.Locale.get(), QLatin1String(chosen == QLocale::English ? "en" : "ru"));
    EXPECT_EQ(QCoreApplication::translate("Settings", "Настройки"),
              chosen == QLocale::English ? QStringLiteral("Settings") : QStringLiteral("Настройки"));
    EXPECT_TRUE(SettingsStore().exists());
    QCoreApplication::removeTranslator(&translator);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, FirstStartImport,
    ::testing::Values(
        ImportCase{"EnglishOverRussian", QLocale::English, "ru", "Do you want to import settings from VazirLab 0.1?"},
        ImportCase{"RussianOverEnglish", QLocale::Russian, "en", "Импортировать настройки VazirLab 0.1?"}),
    [](::testing::TestParamInfo<ImportCase> const& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Runs the program's main window; when the run has not ended in time (an answer that never came,
// a window left waiting), every event loop is ended and the case fails, so that it cannot hang.
class WindowRun : public AppFolders {
protected:
    static int runBounded(QStringList const& paths, bool firstStart, SettingsLoad const& load = SettingsLoad())
    {
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, [] {
            ADD_FAILURE() << "the run of the main window did not end";
            QCoreApplication::exit(-1);
        });
        bound.start(3 * kModalWaitMs);
        return runMainWindow(paths, firstStart, load);
    }
};

TEST_F(WindowRun, AFirstStartShowsTheReleaseNotesThenStartsTheDiagramAndEndsWithTheLoopsCode)
{
    Settings::instance()->Diagram.StartupDeviceType.set(10);
    auto const notes = answerNextModal([](QWidget* dialog) {
        QString const title = dialog->windowTitle();
        dialog->close();
        // The new diagram follows once the notes are closed; then the user ends the run.
        QTimer::singleShot(50, [] { QCoreApplication::exit(7); });
        return title;
    });
    EXPECT_EQ(runBounded({}, true), 7);
    EXPECT_FALSE(notes->value().isEmpty());
}

TEST_F(WindowRun, AnUnreadableFileNamedOnTheCommandLineEndsInAMessageAndAnUntitledDiagram)
{
    Settings::instance()->Diagram.StartupDeviceType.set(10);
    QString const path = file("not-a-diagram.kfd");
    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain text");
    text.close();
    auto const message = answerNextModal([](QWidget* box) {
        QString const text = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        QTimer::singleShot(50, [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* window = qobject_cast<MainWindow*>(widget)) {
                    EXPECT_FALSE(window->diagram()->hasFilePath());
                    EXPECT_EQ(window->diagram()->deviceType(), 10);
                }
            }
            QCoreApplication::exit(0);
        });
        return text;
    });
    EXPECT_EQ(runBounded({path}, false), 0);
    EXPECT_EQ(message->value(),
              QStringLiteral("Не удалось загрузить файл.\nВыбранный файл не является файлом диаграммы "
                             "VazirLab.\nФайл: %1")
                  .arg(PathDisplay::wrappable(path)));
}

// What keeps the stored file from being read or moved aside while the start loads it.
struct NoticeScene {
    std::unique_ptr<ScopedPermissions> permissions;
    std::unique_ptr<SqliteWriteLock> lock;
};

// What a window start tells of the stored settings: the text, with the path of the file it names
// for %1, and the name of that file in the version folder.
struct Notice {
    char const* text;
    char const* file;
};

struct NoticeCase {
    char const* name;
    char const* locale;
    // Puts a "config" file in the version folder and what keeps it from being used.
    std::function<void(QString const& folder, NoticeScene&)> arrange;
    // The notice; none when the start tells nothing.
    std::optional<Notice> notice;
    // The notice of the next window start, once the cause has gone; none for none.
    std::optional<Notice> nextNotice;
    bool permissions;
};

void PrintTo(NoticeCase const& row, std::ostream* out)
{
    *out << row.name;
}

void putTextFile(QString const& folder)
{
    writeTestFile(folder + QStringLiteral("/config"), "these are no settings\n");
}

void putTextFileInAReadOnlyFolder(QString const& folder, NoticeScene& scene)
{
    putTextFile(folder);
    scene.permissions = std::make_unique<ScopedPermissions>(folder, ScopedPermissions::readOnlyFolder);
}

Notice const keptAsideRussian{"Сохранённые настройки не удалось прочитать, поэтому программа запущена с "
                              "настройками по умолчанию. Файл с прежними настройками сохранён как\n%1",
                              "config.damaged"};
Notice const keptAsideEnglish{"The saved settings could not be read, so the program started with the default "
                              "settings. The file with the previous settings has been kept as\n%1",
                              "config.damaged"};

NoticeCase const noticeCases[] = {
    {"KeptAsideInRussian", "ru", [](QString const& folder, NoticeScene&) { putTextFile(folder); },
     keptAsideRussian, std::nullopt, false},
    {"KeptAsideInEnglish", "en", [](QString const& folder, NoticeScene&) { putTextFile(folder); },
     keptAsideEnglish, std::nullopt, false},
    {"NotMovedAsideInRussian", "ru", putTextFileInAReadOnlyFolder,
     Notice{
         "Сохранённые настройки не удалось прочитать, поэтому программа запущена с настройками по умолчанию. "
         "Файл настроек оставлен без изменений, и настройки этого сеанса в него не будут записаны.\n"
         "Файл: %1\nПричина: папка доступна только для чтения.",
         "config"},
     keptAsideRussian, true},
    {"NotMovedAsideInEnglish", "en", putTextFileInAReadOnlyFolder,
     Notice{"The saved settings could not be read, so the program started with the default settings. The "
            "settings file has been left as it is, and the settings of this session will not be written into "
            "it.\nFile: %1\nReason: the folder is read-only.",
            "config"},
     keptAsideEnglish, true},
    // The load waits for the lock as long as SQLite's busy timeout lets it, and then gives up.
    {"LockedInEnglish", "en",
     [](QString const& folder, NoticeScene& scene) {
         writeConfigJson(QFileInfo(folder).fileName(), R"({"Diagram": {"InitialZoom": 120}})");
         scene.lock = std::make_unique<SqliteWriteLock>(folder + QStringLiteral("/config"));
     },
     Notice{"The saved settings could not be read, so the program started with the default settings. The "
            "settings file has been left as it is, and the settings of this session will not be written into "
            "it.\nFile: %1\nReason: the file is locked by another program.",
            "config"},
     std::nullopt, false},
    {"SoundSettings", "en",
     [](QString const& folder, NoticeScene&) {
         writeConfigJson(QFileInfo(folder).fileName(), R"({"Diagram": {"InitialZoom": 120}})");
     },
     std::nullopt, std::nullopt, false},
};

QStringList errorLines;

// The lines of the program's own on the debug stream, not the platform's.
void collectErrorLine(QtMsgType, QMessageLogContext const&, QString const& message)
{
    if (message.startsWith(QLatin1String("settings error:")) || message.startsWith(QLatin1String("error:")))
        errorLines.append(message);
}

// The error lines the program writes on the debug stream while `run` runs.
QStringList errorLinesOf(std::function<void()> const& run)
{
    errorLines.clear();
    QtMessageHandler const previous = qInstallMessageHandler(collectErrorLine);
    run();
    qInstallMessageHandler(previous);
    return errorLines;
}

class WindowNotice : public WindowRun, public ::testing::WithParamInterface<NoticeCase> {
protected:
    // Runs the window until its start has made the new diagram, answering what it shows.
    static int runUntilTheDiagramIsMade(SettingsLoad const& load)
    {
        QTimer started;
        QObject::connect(&started, &QTimer::timeout, [] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<MainWindow*>(widget);
                if (window && window->diagram()->deviceType() == 10 && !QApplication::activeModalWidget())
                    QCoreApplication::exit(0);
            }
        });
        started.start(10);
        return runBounded({}, false, load);
    }

    // Loads the settings as a window start does, in the case's language, and runs the window: the
    // notice it shows first, or none.
    void startTheWindowAndExpect(std::optional<Notice> const& notice, QString const& folder)
    {
        SettingsStart start;
        QStringList const lines = errorLinesOf([&start] { start = loadSettings(boxes); });
        // What the box tells, no line tells again.
        if (notice) {
            EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), "");
        }
        EXPECT_EQ(start.exitCode, std::nullopt);
        EXPECT_FALSE(start.firstStart);
        SettingsLoad const& load = start.load;
        Settings* const settings = Settings::instance();
        settings->Application.Locale.set(QString::fromLatin1(GetParam().locale));
        settings->Diagram.StartupDeviceType.set(10);
        // The loaded settings check for updates at every start: the window would ask the update
        // server, through the machine's resolver.
        settings->CheckForUpdates.Frequency.set(QStringLiteral("Never"));
        if (!notice) {
            expectNoModalDuring([&] { EXPECT_EQ(runUntilTheDiagramIsMade(load), 0); });
            return;
        }
        Answer<QString> const shown = answerNextMessageBox(QMessageBox::Ok);
        EXPECT_EQ(runUntilTheDiagramIsMade(load), 0);
        ASSERT_TRUE(shown->came());
        QString const file = folder + QLatin1Char('/') + QLatin1String(notice->file);
        EXPECT_EQ(shown->value(), QString::fromUtf8(notice->text).arg(PathDisplay::wrappable(file)));
    }

    // Puts the row's file in the version folder, runs `before` on it, then the window's start and
    // the next one, with the program's translator.
    void startTwiceAfter(std::function<void(QString const& folder)> const& before)
    {
        QString const folder = settingsRoot() + QLatin1Char('/') + SettingsStore().folder();
        ASSERT_TRUE(QDir().mkpath(folder));
        Translator translator(nullptr);
        translator.setLanguages(Database::instance()->languages());
        translator.setSettings(Settings::instance());
        QCoreApplication::installTranslator(&translator);
        {
            NoticeScene scene;
            GetParam().arrange(folder, scene);
            before(folder);
            startTheWindowAndExpect(GetParam().notice, folder);
        }
        startTheWindowAndExpect(GetParam().nextNotice, folder);
        QCoreApplication::removeTranslator(&translator);
    }
};

// Stored settings the program cannot use are moved aside at the start, or left as they are where
// they cannot be moved or read; the user at the window is told which and why, once, in the
// language shown, before anything else the start shows. The next window start of the program knows
// only what its own load found.
TEST_P(WindowNotice, TellsOnceWhatBecameOfTheStoredSettings)
{
    if (GetParam().permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    startTwiceAfter([](QString const&) {});
}

INSTANTIATE_TEST_SUITE_P(Loads, WindowNotice, ::testing::ValuesIn(noticeCases), ByCaseName());

QByteArray storedBytes(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class NoticeAfterACommand : public WindowNotice {};

// A command tells nobody at a screen, and a copy it made would be one that no user was told of: it
// leaves the stored file as it is, writes no settings and says so on its line; the next window
// start keeps the file aside, or leaves it where it cannot, and tells the user once.
TEST_P(NoticeAfterACommand, LeavesTheStoredFileForTheWindowToTell)
{
    if (GetParam().permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    startTwiceAfter([](QString const& folder) {
        QByteArray const before = storedBytes(folder + QStringLiteral("/config"));
        SettingsLoad command;
        QStringList const lines = errorLinesOf([&command] {
            command = loadSettingsForCommand();
            finishRun(true, command);
        });
        EXPECT_EQ(command.outcome(), SettingsLoad::Outcome::LeftInPlace);
        EXPECT_EQ(lines,
                  (QStringList{QStringLiteral("settings error: damaged config DB %1/config - left in place "
                                              "for the window to keep aside")
                                   .arg(folder),
                               QStringLiteral("settings error: the stored settings could not be loaded, so "
                                              "they are kept and the settings of this run are not saved")}));
        EXPECT_EQ(storedBytes(folder + QStringLiteral("/config")), before);
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/config.damaged")));
    });
}

INSTANTIATE_TEST_SUITE_P(Loads, NoticeAfterACommand, ::testing::ValuesIn(noticeCases, noticeCases + 4),
                         ByCaseName());

} // namespace

namespace {

// A document deleted while the program runs ends in the text dialog's own failure text, which
// names the file and the reason, and the run goes on: no exception reaches the event loop; an
// agreement gone at a first start ends it with a box that names them. The program reads its
// documents from its own folder, so these cases run only in a copy of this test program in a
// folder of its own, beside its own database and documents (see DocumentGoneWhileRunning).
class DocumentGoneInItsOwnFolder : public WindowRun {
protected:
    void SetUp() override
    {
        WindowRun::SetUp();
        Settings::instance()->Application.Locale.set(QStringLiteral("en"));
        Settings::instance()->Diagram.StartupDeviceType.set(17);
        // The start: what the window will read of the database is read now.
        ASSERT_TRUE(StartupDatabase::check(*Database::instance()).isNull());
    }

    // The file of the first English document of the class.
    static QString documentFile(QString const& documentClass)
    {
        for (Database::Document const& document : Database::instance()->documents(QLocale::English)) {
            if (document.documentClass == documentClass)
                return programFilePath(document.path);
        }
        return QString();
    }

    // The text of the next dialog, which is then closed, and the run ended with 7.
    static Answer<QString> readAndEnd()
    {
        return answerNextModal([](QWidget* dialog) {
            QString const text = dialog->findChild<QTextEdit*>()->toPlainText();
            dialog->close();
            QTimer::singleShot(50, [] { QCoreApplication::exit(7); });
            return text;
        });
    }
};

TEST_F(DocumentGoneInItsOwnFolder, DISABLED_TheReleaseNotesOfAFirstStart)
{
    QString const notes = documentFile(QStringLiteral("ReleaseNotes"));
    ASSERT_TRUE(QFile::remove(notes)) << notes.toStdString();
    Answer<QString> const shown = readAndEnd();
    EXPECT_EQ(runBounded({}, true), 7);
    EXPECT_EQ(
        shown->value(),
        QStringLiteral("Ошибка. Не удалось открыть файл:\n%1\nПричина: файл не существует.").arg(notes));
}

TEST_F(DocumentGoneInItsOwnFolder, DISABLED_TheAgreementOfTheHelpMenu)
{
    QString const agreement = documentFile(QStringLiteral("EULA"));
    // Once the window runs with its new diagram: its help menu was built while the file was there.
    QTimer running;
    QObject::connect(&running, &QTimer::timeout, [&running, agreement] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<MainWindow*>(widget);
            if (!window || !window->isVisible() || window->diagram()->deviceType() != 17 ||
                QApplication::activeModalWidget())
                continue;
            running.stop();
            EXPECT_TRUE(QFile::remove(agreement)) << agreement.toStdString();
            for (QAction* entry : window->form()->helpMenu->actions()) {
                if (entry->property("db mark") == QVariant(QStringLiteral("EULA")))
                    entry->trigger();
            }
        }
    });
    running.start(10);
    Answer<QString> const shown = readAndEnd();
    EXPECT_EQ(runBounded({}, false), 7);
    EXPECT_EQ(
        shown->value(),
        QStringLiteral("Ошибка. Не удалось открыть файл:\n%1\nПричина: файл не существует.").arg(agreement));
}

// The box tells the user why the first start ends; no line beside it tells it again.
TEST_F(DocumentGoneInItsOwnFolder, DISABLED_TheAgreementOfAFirstStart)
{
    QString const agreement = documentFile(QStringLiteral("EULA"));
    // Put back afterwards for the case of the help menu, which needs it at the start; gone already
    // where that case ran before.
    QFile file(agreement);
    QByteArray const kept = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    QFile::remove(agreement);
    ASSERT_FALSE(QFileInfo::exists(agreement)) << agreement.toStdString();
    auto const box = std::make_shared<Answer<QString>>();
    answerNextModal([box](QWidget* language) {
        static_cast<DialogStartupLanguage*>(language)->setLanguage(QLocale::English);
        *box = answerNextMessageBox(QMessageBox::Ok);
        static_cast<QDialog*>(language)->accept();
    });
    SettingsStart start;
    QStringList const lines = errorLinesOf([&start] { start = loadSettings(boxes); });
    EXPECT_EQ(start.exitCode, std::optional<int>(1));
    ASSERT_TRUE(*box);
    EXPECT_EQ((*box)->value(),
              QStringLiteral("Не удалось показать пользовательское соглашение.\nФайл: %1\nПричина: файл не "
                             "существует.")
                  .arg(PathDisplay::wrappable(agreement)));
    EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), "");
    if (!kept.isEmpty())
        writeTestFile(agreement, kept);
}

class DocumentGoneWhileRunning : public AppFolders {};

TEST_F(DocumentGoneWhileRunning, EndsInTheDialogsTextInAProgramOfItsOwnFolder)
{
    QString const folder = file(QStringLiteral("own folder"));
    QString const shipped = QCoreApplication::applicationDirPath();
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/docs")));
    ProgramProcess process{home()};
    process.program = ProgramProcess::placeFile(QCoreApplication::applicationFilePath(), folder);
    ASSERT_FALSE(process.program.isEmpty());
    ASSERT_TRUE(QFile::copy(shipped + QStringLiteral("/main.sqlite"), folder + QStringLiteral("/main.sqlite")));
    QDirIterator documents(shipped + QStringLiteral("/docs"), QDir::Files, QDirIterator::Subdirectories);
    while (documents.hasNext()) {
        QString const document = documents.next();
        QString const copy = folder + QStringLiteral("/docs/") + QDir(shipped + QStringLiteral("/docs")).relativeFilePath(document);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
        ASSERT_TRUE(QFile::copy(document, copy)) << copy.toStdString();
    }

    ProgramResult const result = process.run({QStringLiteral("--gtest_also_run_disabled_tests"),
                                              QStringLiteral("--gtest_filter=DocumentGoneInItsOwnFolder.DISABLED_*"),
                                              QStringLiteral("--gtest_brief=1")});

    ASSERT_TRUE(result.finished) << result.output().toStdString();
    EXPECT_EQ(result.exitCode, 0) << result.output().toStdString();
    EXPECT_TRUE(result.output().contains(QStringLiteral("[  PASSED  ] 3 tests.")))
        << result.output().toStdString();
}

} // namespace
