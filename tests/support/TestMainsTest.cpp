// The test mains as a test program meets them: run on a home that a user has lived in, a program
// works in a fresh home of its own, removed when it ends, and leaves the user's home as it was; its
// device library's serial ports and USB discovery lead into that home, to nothing;
// an answer armed by a case ends with that case's body, failing it by name when it never came,
// and passes over the modal widgets it does not want.
#include "CaseName.h"
#include "ChildProcess.h"
#include "ModalWatch.h"

#include <QDialog>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr int probeTimeoutMs = 60000;

// The temporary folder the caller gives a program: its own (CTest's, or a shell's TMPDIR), none,
// or an empty name.
enum class CallerTemporary { Given, Unset, Empty };

struct ProbeRun {
    bool finished = false;
    int exitCode = -1;
    QString output;
    QMap<QString, QString> folders;
};

// Every file and folder below `root` with its size and modification time.
QStringList stateOf(QString const& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFileInfo const info(it.next());
        entries << QStringLiteral("%1 %2 %3")
                       .arg(info.filePath())
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

class TestMains : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(userHome.isValid());
        // A user's home: Qt's file dialog history naming a folder that is gone, and settings.
        ASSERT_TRUE(QDir(userHome.path()).mkpath(QStringLiteral(".config/Vazir")));
        QFile history(userHome.filePath(QStringLiteral(".config/QtProject.conf")));
        ASSERT_TRUE(history.open(QIODevice::WriteOnly));
        history.write("[FileDialog]\nhistory=file:///no/such/folder\nlastVisited=file:///no/such/folder\n");
        history.close();
        QFile settings(userHome.filePath(QStringLiteral(".config/Vazir/settings")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("kept");
    }

    // A test main's program runs with GoogleTest's arguments, the replay's with a corpus folder.
    ProbeRun run(char const* program, QStringList const& arguments = {QStringLiteral("--gtest_brief=0")},
                 CallerTemporary temporary = CallerTemporary::Given)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (temporary == CallerTemporary::Unset)
            environment.remove(QStringLiteral("TMPDIR"));
        else if (temporary == CallerTemporary::Empty)
            environment.insert(QStringLiteral("TMPDIR"), QString());
        environment.insert(QStringLiteral("HOME"), userHome.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), userHome.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"),
                           userHome.filePath(QStringLiteral(".local/share")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), userHome.filePath(QStringLiteral(".cache")));
        // The user's own ways to a controller of the machine, which no test may take.
        environment.insert(QStringLiteral("KXAPI_COM252"), QStringLiteral("/dev/ttyACM52"));
        environment.insert(QStringLiteral("KXAPI_HID"), QStringLiteral("/dev/hidraw0"));
        environment.insert(QStringLiteral("KAVR_PROBE_REPORT"), reports.filePath(QStringLiteral("report")));
        ChildProcess probe;
        probe.setProcessEnvironment(environment);
        probe.setProcessChannelMode(QProcess::MergedChannels);
        probe.start(QString::fromUtf8(program), arguments);
        ProbeRun result;
        result.finished = probe.waitForStarted(probeTimeoutMs) && probe.waitForFinished(probeTimeoutMs);
        if (!result.finished)
            probe.kill();
        result.exitCode = probe.exitCode();
        result.output = QString::fromUtf8(probe.readAll());
        QFile report(reports.filePath(QStringLiteral("report")));
        if (report.open(QIODevice::ReadOnly)) {
            for (QString const& line :
                 QString::fromUtf8(report.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                result.folders.insert(line.section(QLatin1Char('='), 0, 0),
                                      line.section(QLatin1Char('='), 1));
        }
        return result;
    }

    // A corpus folder holding one empty input.
    QString emptyInputCorpus()
    {
        QFile input(corpus.filePath(QStringLiteral("input")));
        EXPECT_TRUE(input.open(QIODevice::WriteOnly));
        return corpus.path();
    }

    QTemporaryDir userHome;
    QTemporaryDir reports;
    QTemporaryDir corpus;
};

struct ProbeCase {
    char const* name;
    char const* program;
    bool replay = false;
    CallerTemporary temporary = CallerTemporary::Given;
};

void PrintTo(ProbeCase const& row, std::ostream* out)
{
    *out << row.name;
}

class ProgramHome : public TestMains, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProgramHome, IsFreshOwnAndGoneAfterwardsAndTheUsersHomeStaysAsItWas)
{
    ProbeCase const& row = GetParam();
    QStringList const before = stateOf(userHome.path());
    QStringList const arguments =
        row.replay ? QStringList{emptyInputCorpus()} : QStringList{QStringLiteral("--gtest_brief=0")};
    ProbeRun const probe = run(row.program, arguments, row.temporary);
    ASSERT_TRUE(probe.finished) << probe.output.toStdString();
    EXPECT_EQ(stateOf(userHome.path()), before);

    QString const home = probe.folders.value(QStringLiteral("HOME"));
    ASSERT_FALSE(home.isEmpty()) << probe.output.toStdString();
    EXPECT_FALSE(home.startsWith(userHome.path()));
    // Without a temporary folder of the caller's, the build tree's, as under CTest: never /tmp.
    QString const base = row.temporary == CallerTemporary::Given ? QDir::tempPath()
                                                                 : QStringLiteral(KAVR_TEST_TMPDIR);
    EXPECT_TRUE(home.startsWith(base + QStringLiteral("/kavr-test-home-"))) << home.toStdString();
    for (char const* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "TMPDIR", "TEST_TMPDIR"})
        EXPECT_TRUE(probe.folders.value(QString::fromLatin1(name)).startsWith(home + QLatin1Char('/')))
            << name;
    for (char const* name : {"KXAPI_COM1", "KXAPI_COM252", "KXAPI_COM299", "KXAPI_HID"}) {
        QString const path = probe.folders.value(QString::fromLatin1(name));
        EXPECT_TRUE(path.startsWith(home + QStringLiteral("/no-device/")))
            << name << " " << path.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(home)) << "the program's home is left behind";
}

INSTANTIATE_TEST_SUITE_P(TestMains, ProgramHome,
                         ::testing::Values(ProbeCase{"Plain", KAVR_PLAIN_PROBE},
                                           ProbeCase{"Qt", KAVR_QT_PROBE},
                                           ProbeCase{"Replay", KAVR_REPLAY_PROBE, true},
                                           ProbeCase{"PlainWithoutTemporaryFolder", KAVR_PLAIN_PROBE, false,
                                                     CallerTemporary::Unset},
                                           ProbeCase{"QtWithoutTemporaryFolder", KAVR_QT_PROBE, false,
                                                     CallerTemporary::Unset},
                                           ProbeCase{"ReplayWithoutTemporaryFolder", KAVR_REPLAY_PROBE, true,
                                                     CallerTemporary::Unset},
                                           ProbeCase{"PlainWithAnEmptyTemporaryFolder", KAVR_PLAIN_PROBE, false,
                                                     CallerTemporary::Empty}),
                         ByCaseName());

// An empty input reaches the fuzz target at an address, as libFuzzer hands it: targets pass it on
// to functions that take no null pointer (fwrite, memcpy).
TEST_F(TestMains, TheReplayHandsAnEmptyInputAtAnAddress)
{
    ProbeRun const probe = run(KAVR_REPLAY_PROBE, {emptyInputCorpus()});
    ASSERT_TRUE(probe.finished) << probe.output.toStdString();
    EXPECT_EQ(probe.exitCode, 0);
    EXPECT_EQ(probe.output.toStdString(), "an input of 0 bytes at an address\n1 inputs replayed\n");
}

// The Qt probe's case that armed an answer for a dialog that never came failed by name.
void expectTheAnswerThatNeverCameFailed(std::string const& output)
{
    EXPECT_NE(
        output.find("QtProbe.ArmsAnAnswerThatNeverFires: no modal dialog appeared for the answer it armed"),
        std::string::npos)
        << output;
    EXPECT_NE(output.find("[  FAILED  ] QtProbe.ArmsAnAnswerThatNeverFires ("), std::string::npos) << output;
}

TEST_F(TestMains, AnAnswerEndsWithItsCaseAndFailsItByName)
{
    ProbeRun const probe = run(KAVR_QT_PROBE);
    ASSERT_TRUE(probe.finished) << probe.output.toStdString();
    std::string const output = probe.output.toStdString();
    EXPECT_EQ(probe.exitCode, 1) << output;
    expectTheAnswerThatNeverCameFailed(output);
    EXPECT_NE(
        output.find("QtProbe.LeavesAnAnsweredDialogOpen: the answered QDialog \"left open\" was still open "
                    "when the case ended"),
        std::string::npos)
        << output;
    EXPECT_NE(output.find("[  FAILED  ] QtProbe.LeavesAnAnsweredDialogOpen ("), std::string::npos) << output;
    EXPECT_NE(output.find("QtProbe.MeetsAnUnexpectedBox: a box the case does not expect opened: QMessageBox "
                          "\"probe\": a box no answer awaits"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("[  FAILED  ] QtProbe.MeetsAnUnexpectedBox ("), std::string::npos) << output;
    EXPECT_NE(output.find("[       OK ] QtProbe.MeetsNoAnswerOfAnEarlierCase ("), std::string::npos)
        << output;
    EXPECT_NE(output.find("[       OK ] QtProbe.ReportsItsHome ("), std::string::npos) << output;
    EXPECT_NE(output.find("4 FAILED TESTS"), std::string::npos) << output;
}

// Under --gtest_throw_on_failure too, an answer that never came fails its case by name when the
// body ends; the report is no exception thrown out of the destructor that makes it, which would
// end the program.
TEST_F(TestMains, AnAnswerThatNeverCameFailsItsCaseAlsoWhenFailuresThrow)
{
    ProbeRun const probe =
        run(KAVR_QT_PROBE, {QStringLiteral("--gtest_throw_on_failure"),
                            QStringLiteral("--gtest_filter=QtProbe.ArmsAnAnswerThatNeverFires")});
    ASSERT_TRUE(probe.finished) << probe.output.toStdString();
    std::string const output = probe.output.toStdString();
    EXPECT_EQ(probe.exitCode, 1) << output;
    expectTheAnswerThatNeverCameFailed(output);
    EXPECT_NE(output.find("1 FAILED TEST"), std::string::npos) << output;
}

// An answer the body armed and that never came ends with the body: the TearDown's event loop
// meets no answer of it, and nothing writes into what the body freed (the sanitizer build would
// end the probe with its report).
TEST_F(TestMains, AnAnswerEndsWithTheBodyBeforeTheTearDown)
{
    ProbeRun const probe = run(KAVR_QT_PROBE);
    ASSERT_TRUE(probe.finished) << probe.output.toStdString();
    std::string const output = probe.output.toStdString();
    EXPECT_EQ(output.find("AddressSanitizer"), std::string::npos) << output;
    EXPECT_NE(output.find("QtProbeTearDown.ArmsAnAnswerIntoALocalOfTheBody: no modal dialog appeared for the "
                          "answer it armed"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("answered the TearDown's dialog"), std::string::npos) << output;
    EXPECT_NE(output.find("[  FAILED  ] QtProbeTearDown.ArmsAnAnswerIntoALocalOfTheBody ("), std::string::npos)
        << output;
}

// An answer with a filter passes over a modal dialog it does not want, which the case closes
// itself, and answers the wanted one after it.
TEST(Answers, PassOverAnUnwantedModalAndAnswerTheWantedOne)
{
    auto const answered = answerNextModal(
        [](QWidget* modal) {
            QString const title = modal->windowTitle();
            static_cast<QDialog*>(modal)->accept();
            return title;
        },
        [](QWidget* modal) { return modal->windowTitle() == QLatin1String("wanted"); });

    QDialog unwanted;
    unwanted.setWindowTitle(QStringLiteral("unwanted"));
    // Closed by the case with a code no answer gives, after many polls of the answer.
    QTimer::singleShot(300, &unwanted, [&unwanted] { unwanted.done(42); });
    EXPECT_EQ(unwanted.exec(), 42) << "the answer took the dialog it does not want";
    EXPECT_FALSE(answered->came());

    QDialog wanted;
    wanted.setWindowTitle(QStringLiteral("wanted"));
    // A bound for the case that the answer is gone: the dialog then closes with another code.
    QTimer::singleShot(kModalWaitMs, &wanted, [&wanted] { wanted.done(43); });
    EXPECT_EQ(wanted.exec(), QDialog::Accepted);
    ASSERT_TRUE(answered->came());
    EXPECT_EQ(answered->value().toStdString(), "wanted");
}

} // namespace
