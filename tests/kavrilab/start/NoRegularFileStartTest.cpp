// The program started where a file that SQLite would open names no regular file: the target
// database, or a file SQLite opens beside it (its journal, its write-ahead log, the log's index), is
// a named pipe (on which SQLite's open or first read would wait for good), a socket, a link to the
// null device or a folder; and the settings file "config" the same. Whatever was asked (the window
// on a first start or on an account with settings, "--version", "--help", "check-kfd"), such a
// database ends the start at once with the message that names the path and what it is, and writes
// nothing. Such settings are kept as they are, told on standard error, and not written; nothing
// opens the pipe. A database and settings reached through a link to a regular file are used.

#include "AppDiagrams.h"
#include "FileKinds.h"
#include "ProgramFolderStart.h"

#include "settings/ConfigDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

namespace {

char const namedPipeReason[] = "this path is a named pipe, not a file";
char const socketReason[] = "this path is a socket, not a file";
char const deviceReason[] = "this path is a device, not a file";
char const folderReason[] = "this path is a folder";

// A path that names no regular file, or a link to what does, in the place of `path`; the link's
// target lies in `aside`.
struct FileKindCase {
    char const* name;
    bool (*make)(QString const& path, QString const& aside);
    // The file the refusal names, beside `path` ("" for itself); null where the program uses it.
    char const* refusedSuffix;
    char const* reason;
};

void PrintTo(FileKindCase const& row, std::ostream* out)
{
    *out << row.name;
}

bool placeSoundDatabase(QString const& path)
{
    QFile file(path);
    QByteArray const sound = soundTargetDatabase();
    return !sound.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(sound) == sound.size();
}

// The kinds of path that the target database and the settings file may both be.
FileKindCase const aNamedPipe = {"ANamedPipe",
                                 [](QString const& path, QString const&) { return makeNamedPipe(path); }, "",
                                 namedPipeReason};
FileKindCase const aLinkToANamedPipe = {"ALinkToANamedPipe",
                                        [](QString const& path, QString const& aside) {
                                            return makeNamedPipe(aside) && QFile::link(aside, path);
                                        },
                                        "", namedPipeReason};
FileKindCase const aSocket = {"ASocket", [](QString const& path, QString const&) { return makeSocket(path); },
                              "", socketReason};
FileKindCase const aLinkToTheNullDevice = {
    "ALinkToTheNullDevice", [](QString const& path, QString const&) { return makeLinkToTheNullDevice(path); },
    "", deviceReason};

FileKindCase const databaseKinds[] = {
    aNamedPipe,
    aLinkToANamedPipe,
    aSocket,
    aLinkToTheNullDevice,
    {"ANamedPipeForItsJournal",
     [](QString const& path, QString const&) {
         return placeSoundDatabase(path) && makeNamedPipe(path + QStringLiteral("-journal"));
     },
     "-journal", namedPipeReason},
    {"ASocketForItsWriteAheadLog",
     [](QString const& path, QString const&) {
         return placeSoundDatabase(path) && makeSocket(path + QStringLiteral("-wal"));
     },
     "-wal", socketReason},
    {"AFolderForTheIndexOfItsLog",
     [](QString const& path, QString const&) {
         return placeSoundDatabase(path) && QDir().mkdir(path + QStringLiteral("-shm"));
     },
     "-shm", folderReason},
};

FileKindCase const usedDatabases[] = {
    {"ALinkToTheShippedFile",
     [](QString const& path, QString const& aside) {
         return placeSoundDatabase(aside) && QFile::link(aside, path);
     },
     nullptr, nullptr},
};

class DatabaseOfNoRegularFile : public ProgramFolderStart,
                                public ::testing::WithParamInterface<std::tuple<FileKindCase, StartRun>> {
protected:
    void place(FileKindCase const& row)
    {
        ASSERT_TRUE(row.make(databasePath(), file(QStringLiteral("aside"))));
    }
};

TEST_P(DatabaseOfNoRegularFile, EndsTheStartWithWhatThePathIs)
{
    FileKindCase const& row = std::get<0>(GetParam());
    place(row);
    expectRefused(std::get<1>(GetParam()), databasePath() + QLatin1String(row.refusedSuffix),
                  QString::fromUtf8(row.reason));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DatabaseOfNoRegularFile,
                         ::testing::Combine(::testing::ValuesIn(databaseKinds),
                                            ::testing::ValuesIn(windowAndCommandRuns)),
                         ByRowAndRunName());

class DatabaseThroughALink : public DatabaseOfNoRegularFile {};

TEST_P(DatabaseThroughALink, RunsTheCommand)
{
    place(std::get<0>(GetParam()));
    expectCommandRuns(std::get<1>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Links, DatabaseThroughALink,
                         ::testing::Combine(::testing::ValuesIn(usedDatabases),
                                            ::testing::ValuesIn(commandRuns)),
                         ByRowAndRunName());

// Sound settings as the "config" file `path` of a version folder.
bool placeSoundSettings(QString const& path)
{
    try {
        writeConfigJson(QFileInfo(QFileInfo(path).absolutePath()).fileName(),
                        R"({"Diagram": {"InitialZoom": 120}})");
    } catch (std::exception const&) {
        return false;
    }
    return QFileInfo(path).isFile();
}

FileKindCase const configKinds[] = {
    aNamedPipe,
    aLinkToANamedPipe,
    aSocket,
    aLinkToTheNullDevice,
    {"AFolder", [](QString const& path, QString const&) { return QDir().mkdir(path); }, "", folderReason},
    {"ANamedPipeForItsJournal",
     [](QString const& path, QString const&) {
         return placeSoundSettings(path) && makeNamedPipe(path + QStringLiteral("-journal"));
     },
     "-journal", namedPipeReason},
};

// Kinds a window start must not wait on.
FileKindCase const configPipes[] = {configKinds[0], configKinds[1], configKinds[5]};

FileKindCase const usedConfigs[] = {
    {"ALinkToSoundSettings",
     [](QString const& path, QString const& aside) {
         return placeSoundSettings(path) && QFile::rename(path, aside) && QFile::link(aside, path);
     },
     nullptr, nullptr},
};

// The built program beside the shipped database, with this version's settings file laid out by
// the case.
class SettingsOfNoRegularFile : public AppFolders,
                                public ::testing::WithParamInterface<std::tuple<FileKindCase, StartRun>> {
protected:
    void SetUp() override
    {
        AppFolders::SetUp();
        _process.home = home();
        ASSERT_TRUE(QDir().mkpath(versionFolder()));
        ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("aside"))));
        ASSERT_TRUE(std::get<0>(GetParam()).make(config(), file(QStringLiteral("aside/config"))));
    }

    QString versionFolder() const { return settingsRoot() + QStringLiteral("/2.5"); }
    QString config() const { return versionFolder() + QStringLiteral("/config"); }
    QString refusedFile() const { return config() + QLatin1String(std::get<0>(GetParam()).refusedSuffix); }

    // The line of the load that refused the file.
    QString refusalLine() const
    {
        FileKindCase const& row = std::get<0>(GetParam());
        QString const reason = QString::fromUtf8(row.reason);
        return QStringLiteral("settings error: failed to open config DB: %1 (%2)")
            .arg(config(), *row.refusedSuffix ? refusedFile() + QStringLiteral(": ") + reason : reason);
    }

    // What a run could change: the settings, which hold the case's file, and what its link leads to.
    std::string writable() const
    {
        return (entriesBelow(home() + QStringLiteral("/config")) +
                entriesBelow(file(QStringLiteral("aside"))))
            .join(QLatin1Char('\n'))
            .toStdString();
    }

    ProgramProcess _process{QString()};
};

// The version line of a command, or its usage text; nothing for "check-kfd".
QString commandOutput(StartRun const& run)
{
    if (QLatin1String(run.output) != QLatin1String("<version>"))
        return QString::fromUtf8(run.output);
    return QStringLiteral("VazirLab\nVersion: 2.5\nPath: %1\n").arg(ProgramProcess::programPath());
}

class SettingsCommand : public SettingsOfNoRegularFile {
protected:
    ProgramResult runTheCommand()
    {
        QStringList arguments = std::get<1>(GetParam()).arguments;
        if (arguments.size() == 2)
            arguments.last() = AppDiagrams::saveAndGate(file(QStringLiteral("good.kfd")));
        return _process.run(arguments);
    }
};

TEST_P(SettingsCommand, KeepsTheSettingsFileAndTellsWhatItIs)
{
    StartRun const& run = std::get<1>(GetParam());
    std::string const before = writable();

    ProgramResult const result = runTheCommand();

    ASSERT_TRUE(result.finished) << "the command waited; it wrote:\n" << result.output().toStdString();
    EXPECT_EQ(result.exitCode, 0) << result.output().toStdString();
    EXPECT_EQ(QString::fromUtf8(result.standardOutput).toStdString(), commandOutput(run).toStdString());
    EXPECT_EQ(
        QString::fromUtf8(result.standardError).toStdString(),
        (refusalLine() +
         QStringLiteral("\nsettings error: the stored settings could not be loaded, so they are kept and the "
                        "settings of this run are not saved\n"))
            .toStdString());
    EXPECT_EQ(writable(), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsCommand,
                         ::testing::Combine(::testing::ValuesIn(configKinds),
                                            ::testing::ValuesIn(commandRuns)),
                         ByRowAndRunName());

class SettingsThroughALink : public SettingsCommand {};

// The settings are read through the link and written back into the file it leads to.
TEST_P(SettingsThroughALink, AreLoadedAndSaved)
{
    StartRun const& run = std::get<1>(GetParam());
    QString const target = file(QStringLiteral("aside/config"));
    QByteArray const stored = readConfigJson(QStringLiteral("2.5"));

    ProgramResult const result = runTheCommand();

    ASSERT_TRUE(result.finished) << result.output().toStdString();
    EXPECT_EQ(result.exitCode, 0) << result.output().toStdString();
    EXPECT_EQ(QString::fromUtf8(result.standardOutput).toStdString(), commandOutput(run).toStdString());
    EXPECT_EQ(result.standardError.toStdString(), "");
    EXPECT_EQ(QFileInfo(config()).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    EXPECT_TRUE(readConfigJson(QStringLiteral("2.5")).contains("\"InitialZoom\": 120"))
        << stored.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Links, SettingsThroughALink,
                         ::testing::Combine(::testing::ValuesIn(usedConfigs),
                                            ::testing::ValuesIn(commandRuns)),
                         ByRowAndRunName());

class SettingsWindow : public SettingsOfNoRegularFile {};

// The window start's load refuses the pipe without opening it, and the window comes up (with its
// notice, which nobody answers here) until the end of the session ends it.
TEST_P(SettingsWindow, NeverOpensThePipe)
{
    QString const pipe = refusedFile();
    std::string const before = writable();
    _process.stopAfterMs = ProgramProcess::windowUpMs;
    std::atomic<bool> running{true};
    std::atomic<bool> opened{false};
    std::thread watch([&] {
        while (running && !opened) {
            if (namedPipeHasAReader(pipe))
                opened = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });

    ProgramResult const result = _process.run(QStringList());
    running = false;
    watch.join();

    ASSERT_TRUE(result.finished) << result.output().toStdString();
    EXPECT_FALSE(opened) << "the start opened " << pipe.toStdString();
    EXPECT_EQ(result.signal, SIGTERM) << "exit code " << result.exitCode << "; it wrote:\n"
                                      << result.output().toStdString();
    EXPECT_EQ(writable(), before);
    // What the window run tells of its settings on standard error is the load's refusal.
    for (QString const& line : QString::fromUtf8(result.standardError).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("settings error:"))) {
            EXPECT_EQ(line.toStdString(), refusalLine().toStdString());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pipes, SettingsWindow,
                         ::testing::Combine(::testing::ValuesIn(configPipes),
                                            ::testing::Values(windowAndCommandRuns[1])),
                         ByRowAndRunName());

} // namespace
