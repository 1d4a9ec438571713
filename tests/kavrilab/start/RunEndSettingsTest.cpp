// The end of a run writes the settings once. Where that fails, the stored file stays byte for byte
// as it was; after a window run a warning box in the language in use, with the application's title,
// tells the user so with the file and the reason before the program ends, and nothing else tells it;
// a command tells it in its "settings error:" line only. Stored settings the start left in place are
// not written over (the window's start has told the user so, a command's line tells it now). The
// causes are real ones: another connection's lock, permissions (which count here as for an ordinary
// user, also under root), the process's file size limit, and a disk of the case's own that is full
// or read-only. Every case ends its run in a child of the test program, where such a disk can be
// mounted that no other process sees.

#include "AppFolders.h"

#include "CaseName.h"
#include "FileSizeLimit.h"
#include "ModalWatch.h"
#include "OrdinaryFileRights.h"
#include "PrivateFileSystem.h"
#include "ReportingChild.h"
#include "ScopedPermissions.h"
#include "SqliteWriteLock.h"
#include "TestFiles.h"

#include "app/MainWindow.h"
#include "device/Database.h"
#include "filefailure/PathDisplay.h"
#include "settings/ConfigDb.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/Translator.h"
#include "start/ProgramRun.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

QByteArray const storedDocument(R"({"Diagram": {"InitialZoom": 120}})");

using PrivateFileSystem::Disk;

// What keeps the settings from being written while the run ends.
struct EndScene {
    std::vector<std::unique_ptr<ScopedPermissions>> permissions;
    std::unique_ptr<SqliteWriteLock> lock;
    std::unique_ptr<FileSizeLimit> limit;
};

struct EndCase {
    char const* name;
    // Whether a command ran, not the window.
    bool commandRan;
    // Whether the start left the stored settings in place, unread.
    bool leftInPlace;
    Disk disk;
    // Given the version folder, after the stored settings were written.
    std::function<void(QString const&, EndScene&)> arrange;
    // The reason in Russian and in English; null when the settings are saved.
    char const* russian;
    char const* english;
    bool permissions;
};

void PrintTo(EndCase const& row, std::ostream* out)
{
    *out << row.name;
}

void lockTheFile(QString const& folder, EndScene& scene)
{
    scene.lock = std::make_unique<SqliteWriteLock>(folder + QStringLiteral("/config"));
}

void makeTheFolderReadOnly(QString const& folder, EndScene& scene)
{
    scene.permissions.push_back(std::make_unique<ScopedPermissions>(folder, ScopedPermissions::readOnlyFolder));
}

void nothingInTheWay(QString const&, EndScene&) {}

EndCase const endCases[] = {
    // The save waits for the lock as long as SQLite's busy timeout lets it, and then gives up.
    {"WindowOnALockedFile", false, false, Disk::Home, lockTheFile, "файл заблокирован другой программой",
     "the file is locked by another program", false},
    {"WindowInAReadOnlyFolder", false, false, Disk::Home, makeTheFolderReadOnly,
     "папка доступна только для чтения", "the folder is read-only", true},
    {"WindowOnAReadOnlyFile", false, false, Disk::Home,
     [](QString const& folder, EndScene& scene) {
         scene.permissions.push_back(
             std::make_unique<ScopedPermissions>(folder + QStringLiteral("/config"), ScopedPermissions::readOnly));
     },
     "файл доступен только для чтения", "the file is read-only", true},
    {"WindowOnAFullDisk", false, false, Disk::Full, nothingInTheWay, "на диске нет места", "the disk is full",
     false},
    {"WindowOnAReadOnlyDisk", false, false, Disk::ReadOnly, nothingInTheWay,
     "диск доступен только для чтения", "the disk is read-only", false},
    {"WindowAtAFileSizeLimit", false, false, Disk::Home,
     [](QString const&, EndScene& scene) { scene.limit = std::make_unique<FileSizeLimit>(0); },
     "файл превышает допустимый размер", "the file exceeds the size limit", false},
    {"CommandInAReadOnlyFolder", true, false, Disk::Home, makeTheFolderReadOnly,
     "папка доступна только для чтения", "the folder is read-only", true},
    {"WindowAfterTheStoredSettingsWereLeftInPlace", false, true, Disk::Home, nothingInTheWay, nullptr,
     nullptr, false},
    {"CommandAfterTheStoredSettingsWereLeftInPlace", true, true, Disk::Home, nothingInTheWay, nullptr,
     nullptr, false},
    {"WindowOnASoundFolder", false, false, Disk::Home, nothingInTheWay, nullptr, nullptr, false},
};

QStringList runEndLines;

// The program's own lines; the offscreen platform has its own to say about the box.
void collectRunEndLine(QtMsgType, QMessageLogContext const&, QString const& message)
{
    if (message.startsWith(QLatin1String("settings error:")))
        runEndLines.append(message);
}

struct ShownBox {
    QString title;
    QString text;
    bool warning = false;
    bool withoutParent = false;
};

// In the child: the stored settings on the case's disk, the cause in place, the end of the run,
// and what it showed, wrote and left stored.
void endTheRunInTheScene(EndCase const& row, QString const& version, QString const& folder)
{
    std::string const problem =
        PrivateFileSystem::place(folder, row.disk, [&version] { writeConfigJson(version, storedDocument); });
    if (!problem.empty())
        return ReportingChild::skip(problem);

    QString const config = folder + QStringLiteral("/config");
    SettingsLoad const load = row.leftInPlace ? SettingsLoad::leftInPlace(FileFailure(config, FileFailure::Cause::Locked))
                                              : SettingsLoad();
    Settings::instance()->Diagram.InitialZoom.set(150);
    QByteArray before;
    std::shared_ptr<ShownBox> const shown = std::make_shared<ShownBox>();
    bool boxCame = false;
    runEndLines.clear();
    {
        EndScene scene;
        row.arrange(folder, scene);
        before = readTestFile(config);
        QtMessageHandler const previous = qInstallMessageHandler(collectRunEndLine);
        if (row.russian && !row.commandRan) {
            auto const answer = answerNextModal([shown](QWidget* modal) {
                auto* const box = qobject_cast<QMessageBox*>(modal);
                if (!box)
                    return false;
                *shown = ShownBox{box->windowTitle(), box->text(), box->icon() == QMessageBox::Warning,
                                  box->parentWidget() == nullptr};
                box->button(QMessageBox::Ok)->click();
                return true;
            });
            finishRun(row.commandRan, load);
            boxCame = answer->came() && answer->value();
        } else {
            expectNoModalDuring([&] { finishRun(row.commandRan, load); });
        }
        qInstallMessageHandler(previous);
    }
    if (boxCame) {
        ReportingChild::report(QStringLiteral("box: ") + (shown->warning ? QStringLiteral("warning") : QStringLiteral("other")) +
               (shown->withoutParent ? QStringLiteral(", without a parent") : QStringLiteral(", over a window")));
        ReportingChild::report(QStringLiteral("title: ") + shown->title);
        for (QString const& line : shown->text.split(QLatin1Char('\n')))
            ReportingChild::report(QStringLiteral("text: ") + line);
    }
    for (QString const& line : runEndLines)
        ReportingChild::report(QStringLiteral("line: ") + line);
    ReportingChild::report(readTestFile(config) == before ? QStringLiteral("stored: as it was") : QStringLiteral("stored: changed"));
}

class RunEndSettings : public AppFolders, public ::testing::WithParamInterface<std::tuple<EndCase, QLocale::Language>> {
protected:
    void SetUp() override
    {
        AppFolders::SetUp();
        Settings::instance()->Application.Locale.set(
            std::get<1>(GetParam()) == QLocale::Russian ? QStringLiteral("ru") : QStringLiteral("en"));
        translator.setLanguages(Database::instance()->languages());
        translator.setSettings(Settings::instance());
        QCoreApplication::installTranslator(&translator);
    }

    void TearDown() override
    {
        QCoreApplication::removeTranslator(&translator);
        AppFolders::TearDown();
    }

    Translator translator{nullptr};
};

// Far above the five seconds a lock is waited for, on a loaded machine.
constexpr int endBoundMs = 60000;

} // namespace

TEST_P(RunEndSettings, TellsAFailedSaveAndKeepsTheStoredFile)
{
    EndCase const& row = std::get<0>(GetParam());
    bool const russian = std::get<1>(GetParam()) == QLocale::Russian;
    if (row.permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    QString const version = Database::instance()->version().text;
    QString const folder = settingsRoot() + QLatin1Char('/') + version;
    ReportingChild::Report const report =
        ReportingChild::run([&] { endTheRunInTheScene(row, version, folder); }, endBoundMs);
    ASSERT_EQ(report.trouble, "");
    if (!report.skipped.empty())
        GTEST_SKIP() << report.skipped;

    QString const config = folder + QStringLiteral("/config");
    QStringList expected;
    if (row.russian) {
        QString const reason = QString::fromUtf8(russian ? row.russian : row.english);
        if (!row.commandRan) {
            expected << QStringLiteral("box: warning, without a parent")
                     << QStringLiteral("title: ") + MainWindow::applicationTitle();
            if (russian) {
                expected << QStringLiteral("text: Не удалось сохранить настройки: изменения настроек, сделанные в "
                                           "этом сеансе, потеряны.")
                         << QStringLiteral("text: Файл: ") + PathDisplay::wrappable(config)
                         << QStringLiteral("text: Причина: ") + reason + QLatin1Char('.');
            } else {
                expected << QStringLiteral("text: The settings could not be saved: the changes to the settings "
                                           "made in this session are lost.")
                         << QStringLiteral("text: File: ") + PathDisplay::wrappable(config)
                         << QStringLiteral("text: Reason: ") + reason + QLatin1Char('.');
            }
        } else {
            expected << QStringLiteral(
                            "line: settings error: query failed: DROP TABLE IF EXISTS 'Config'; (%1: %2)")
                            .arg(config, reason);
        }
        expected << QStringLiteral("stored: as it was");
    } else if (row.leftInPlace) {
        if (row.commandRan)
            expected << QStringLiteral(
                "line: settings error: the stored settings could not be loaded, so they are kept and the "
                "settings of this run are not saved");
        expected << QStringLiteral("stored: as it was");
    } else {
        expected << QStringLiteral("stored: changed");
    }
    EXPECT_EQ(ReportingChild::text(report.lines), ReportingChild::text(expected));
}

INSTANTIATE_TEST_SUITE_P(Ends, RunEndSettings,
                         ::testing::Combine(::testing::ValuesIn(endCases),
                                            ::testing::Values(QLocale::Russian, QLocale::English)),
                         [](auto const& info) {
                             return caseNameOf(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == QLocale::Russian ? "_Russian" : "_English");
                         });
