// The front of the external updater against a fake program that prints numbers: the runs it
// starts, the states and notifications, the installation at destruction, the observers.

#include "FakeUpdaterProgram.h"
#include "UpdaterStates.h"

#include "update/Updater.h"
#include "update/UpdaterObserver.h"

#include "settings/Settings.h"

#include "EventLoop.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every state the attached updater showed at a notification; -1 for a notification without one.
class UpdaterStateRecorder : public UpdaterObserver {
public:
    void updaterStateChanged() override { seen.append(updater() ? updater()->state() : -1); }
    QList<int> seen;
};

// The text the fake program records for a run: each argument followed by a bar.
QString updaterRun(QString const& option)
{
    // All three values go into one arg call, which replaces in a single pass. The encoded folder
    // contains sequences such as %2F, and chained calls would take the %2 in them for a
    // placeholder.
    return QStringLiteral("%1|-working-dir|%2|-source-url|%3|")
        .arg(option, Updater::folderArgument(QCoreApplication::applicationDirPath()), Updater::sourceUrl);
}

QString installRun()
{
    return QStringLiteral("-apply|-working-dir|%1|-t|1000|-c|30|")
        .arg(Updater::folderArgument(QCoreApplication::applicationDirPath()));
}

// One row: what the program prints per option, the option it fails on, and the outcome. The
// numbers in seen are Updater states: 1 Idle, 2 Checking, 3 Available, 4 Downloading, 5
// Downloaded, 6 Error. The runs hold only the option; the test expands each with updaterRun.
struct UpdaterCase {
    char const* name;
    QByteArray check;
    QByteArray list;
    QByteArray download;
    char const* failOn;
    QList<int> seen;
    QStringList runs;
    quint64 totalSize;
    quint64 downloadedSize;
};

class UpdaterRunTest : public ::testing::TestWithParam<UpdaterCase> {};

TEST_P(UpdaterRunTest, FollowsTheProgramsAnswers)
{
    FakeUpdaterProgram program;
    program.print(QStringLiteral("-check"), GetParam().check);
    program.print(QStringLiteral("-get-list"), GetParam().list);
    program.print(QStringLiteral("-download"), GetParam().download);
    program.failOn(QString::fromLatin1(GetParam().failOn));
    // The cast picks the constructor that takes a QObject parent; a bare null pointer would fit
    // the one for the settings as well.
    Updater updater(static_cast<QObject*>(nullptr));
    UpdaterStateRecorder recorder;
    // Attaching notifies at once, which is why each expected list begins with 1.
    updater.addObserver(&recorder);
    updater.check();
    QStringList runs;
    for (QString const& option : GetParam().runs)
        runs.append(updaterRun(option));
    waitForUpdater([&] {
        return program.runs().size() == runs.size() && updaterRunEnded(updater) && recorder.seen.size() >= GetParam().seen.size();
    });
    // One more turn of the event loop lets surplus notifications arrive, so that they break the
    // comparison below.
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.seen, GetParam().seen);
    EXPECT_EQ(program.runs(), runs);
    EXPECT_EQ(updater.totalSize(), GetParam().totalSize);
    EXPECT_EQ(updater.downloadedSize(), GetParam().downloadedSize);
}

INSTANTIATE_TEST_SUITE_P(Answers, UpdaterRunTest,
    ::testing::Values(UpdaterCase{"nothingNew", "0\n", "", "", "", {1, 2, 1}, {"-check"}, 0, 0},
        UpdaterCase{"availableAsks", "1\n", "500\n", "", "", {1, 2, 3}, {"-check", "-get-list"}, 500, 0},
        UpdaterCase{"availableEmptyLoads", "1", "0", "", "", {1, 2, 4, 5}, {"-check", "-get-list", "-download"}, 0, 0},
        UpdaterCase{"pendingLoads", "2\n", "700\n", "100\n700\n", "", {1, 2, 4, 4, 4, 5},
            {"-check", "-get-list", "-download"}, 700, 700},
        UpdaterCase{"pendingEmptyDone", "2", "0", "", "", {1, 2, 5}, {"-check", "-get-list"}, 0, 0},
        UpdaterCase{"answerThree", "3", "", "", "", {1, 2, 6}, {"-check"}, 0, 0},
        UpdaterCase{"answerMinusOne", "-1", "", "", "", {1, 2, 6}, {"-check"}, 0, 0},
        UpdaterCase{"unreadableAnswer", "yes", "", "", "", {1, 2, 6}, {"-check"}, 0, 0},
        UpdaterCase{"unreadableSize", "1", "many", "", "", {1, 2, 6}, {"-check", "-get-list"}, 0, 0},
        UpdaterCase{"checkFails", "1", "", "", "-check", {1, 2}, {"-check"}, 0, 0},
        UpdaterCase{"listFails", "1", "5", "", "-get-list", {1, 2}, {"-check", "-get-list"}, 0, 0},
        UpdaterCase{"downloadFails", "2", "10", "4\n", "-download", {1, 2, 4, 4, 6},
            {"-check", "-get-list", "-download"}, 10, 4}),
    [](::testing::TestParamInfo<UpdaterCase> const& info) { return std::string(info.param.name); });

TEST(UpdaterTest, DownloadStartsItsRunAndNotifiesOnce)
{
    FakeUpdaterProgram program;
    program.print(QStringLiteral("-download"), "3\n");
    Updater updater(static_cast<QObject*>(nullptr));
    UpdaterStateRecorder recorder;
    updater.addObserver(&recorder);
    updater.download();
    EXPECT_EQ(recorder.seen, (QList<int>{1, 4}));
    waitForUpdater([&] { return recorder.seen.size() >= 4 && updaterRunEnded(updater); });
    EXPECT_EQ(recorder.seen, (QList<int>{1, 4, 4, 5}));
    EXPECT_EQ(program.runs(), QStringList{updaterRun(QStringLiteral("-download"))});
}

TEST(UpdaterTest, AnUnreadableProgressLineWarnsAndGoesOn)
{
    FakeUpdaterProgram program;
    program.print(QStringLiteral("-download"), "5\nfive\n9\n");
    Updater updater(static_cast<QObject*>(nullptr));
    UpdaterStateRecorder recorder;
    updater.addObserver(&recorder);
    // The answer is set up before the download because the warning is modal and would otherwise
    // wait for a user.
    Answer<QString> const warning = answerNextMessageBox(QMessageBox::Ok);
    updater.download();
    waitForUpdater([&] { return recorder.seen.size() >= 5 && updaterRunEnded(updater); });
    EXPECT_EQ(warning->value(), QStringLiteral("Error while stream reading."));
    EXPECT_EQ(recorder.seen, (QList<int>{1, 4, 4, 4, 5}));
    EXPECT_EQ(updater.downloadedSize(), 9u);
}

TEST(UpdaterTest, TheSettingsConstructorMakesItsProcessAndRecordsTheDate)
{
    FakeUpdaterProgram program;
    program.print(QStringLiteral("-check"), "0\n");
    Settings settings;
    Updater updater(&settings);
    EXPECT_EQ(updater.state(), Updater::NotStarted);
    // The process is made by the first check, not by this constructor, so code that looks for it
    // has to expect null before that.
    EXPECT_EQ(updater.findChild<QProcess*>(), nullptr);
    updater.check();
    // Idle proves that the check has finished only because this constructor begins at NotStarted;
    // the other one begins at Idle.
    waitForUpdater([&] { return updater.state() == Updater::Idle; });
    EXPECT_EQ(program.runs(), QStringList{updaterRun(QStringLiteral("-check"))});
    EXPECT_TRUE(settings.CheckForUpdates.LastDate.present());
    EXPECT_EQ(settings.CheckForUpdates.LastDate.get(), QDate::currentDate().toString(Qt::ISODate));
}

// The destructor starts the installation, so its run appears only after the updater is gone and is
// awaited through the program's record. The exact list also shows that the updater that was not
// asked left no run.
TEST(UpdaterTest, InstallsAtDestructionOnlyWhenAsked)
{
    FakeUpdaterProgram program;
    auto notAsked = std::make_unique<Updater>(static_cast<QObject*>(nullptr));
    notAsked.reset();
    auto asked = std::make_unique<Updater>(static_cast<QObject*>(nullptr));
    EXPECT_FALSE(asked->installOnExit());
    asked->setInstallOnExit(true);
    asked.reset();
    waitForUpdater([&] { return !program.runs().isEmpty(); });
    EXPECT_EQ(program.runs(), QStringList{installRun()});
}

TEST(UpdaterTest, TheSettingsConstructorInstallsFromTheProgramsFolder)
{
    FakeUpdaterProgram program;
    Settings settings;
    auto updater = std::make_unique<Updater>(&settings);
    updater->setInstallOnExit(true);
    updater.reset();
    waitForUpdater([&] { return !program.runs().isEmpty(); });
    EXPECT_EQ(program.runs(), QStringList{installRun()});
}

TEST(UpdaterTest, TheWorkingFolderIsPercentEncoded)
{
    // Letters outside ASCII are encoded byte by byte in UTF-8, so the first Cyrillic letter
    // becomes %D0%98. The slash becomes %2F and the space %20, while the hyphen, underscore, dot
    // and tilde stay as they are.
    EXPECT_EQ(Updater::folderArgument(QStringLiteral("/opt/Иван Петров/a-b_c.d~e")),
        QStringLiteral("%2Fopt%2F%D0%98%D0%B2%D0%B0%D0%BD%20%D0%9F%D0%B5%D1%82%D1%80%D0%BE%D0%B2%2Fa-b_c.d~e"));
}

TEST(UpdaterTest, ObserversAttachAndDetach)
{
    auto updater = std::make_unique<Updater>(static_cast<QObject*>(nullptr));
    UpdaterStateRecorder first;
    UpdaterStateRecorder second;
    {
        // This observer ends while still attached. It has to detach itself, or the next
        // notification would reach a destroyed object.
        UpdaterStateRecorder shortLived;
        updater->addObserver(&shortLived);
        EXPECT_EQ(shortLived.updater(), updater.get());
    }
    updater->addObserver(&first);
    updater->addObserver(&second);
    updater->showAvailable();
    updater->removeObserver(&first);
    EXPECT_EQ(first.updater(), nullptr);
    updater->showAvailable();
    updater.reset();
    // The entries are attaching, one showAvailable and the removal, which notifies with no updater
    // and so records -1. The second observer sees both showAvailable calls and gets its -1 from
    // the updater's destructor.
    EXPECT_EQ(first.seen, (QList<int>{1, 1, -1}));
    EXPECT_EQ(second.seen, (QList<int>{1, 1, 1, -1}));
    EXPECT_EQ(second.updater(), nullptr);
}

TEST(UpdaterTest, TheSharedInstanceIsMadeOnceAndClearedWithIt)
{
    Updater* shared = Updater::instance();
    EXPECT_EQ(Updater::instance(), shared);
    EXPECT_EQ(shared->state(), Updater::Idle);
    // The caller deletes the shared updater, and its destructor has to clear the shared pointer,
    // or the next instance() would return a dangling one. The new address is checked only against
    // null, since the allocator may reuse the old one.
    delete shared;
    Updater* again = Updater::instance();
    EXPECT_NE(again, nullptr);
    delete again;
}

} // namespace
