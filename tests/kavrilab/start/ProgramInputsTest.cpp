// The inputs of the commands, run as a script runs them, the kavrilab program itself. A pipe a
// shell hands a command in a file's place (`check-kfd <(cat line.kfd)`, /dev/fd/N) is read as the
// file is: the commands answer as they answer for the file and write the same bytes. A device that
// answers without end (/dev/zero itself) and a named pipe nobody writes are refused at once, with
// the "main:" line that names the path and what it is, and nothing is written. A TMPDIR that names
// no folder a temporary diagram can go to (a folder that is not there, a file, a folder the
// program may not write, a name that is not UTF-8 text) is told with TMPDIR and its value, in
// the system's language; nothing is written in "/" or anywhere else. A sound TMPDIR leaves the
// command to run. The bus monitor's window does not start where its settings file is a named pipe,
// a socket, a device or a folder, which Qt's reader of its settings would wait on or read without
// end: it says which file and what it is; it starts from settings reached through a link.

#include "AppDiagrams.h"
#include "AppFolders.h"
#include "ProgramProcess.h"
#include "UploaderFiles.h"

#include "CaseName.h"
#include "FileFaults.h"
#include "FileKinds.h"
#include "OrdinaryFileRights.h"
#include "TestFiles.h"

#include "editor/Diagram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Pipes that hold a file's bytes and whose writers are closed, their reading ends held open for
// the programs the case starts, as a shell holds the pipe of `<(cat file)` for its command.
class ShellPipes {
public:
    ShellPipes() = default;
    ~ShellPipes()
    {
        for (int fd : _held)
            ::close(fd);
    }
    ShellPipes(ShellPipes const&) = delete;
    ShellPipes& operator=(ShellPipes const&) = delete;

    // The name the program reaches a pipe holding the bytes of `path` by; empty where none was made.
    QString of(QString const& path)
    {
        QByteArray const bytes = readTestFile(path);
        int ends[2];
        // The reading end is inherited by the programs started, the writing end is not.
        if (bytes.isEmpty() || bytes.size() > 65536 || ::pipe(ends) != 0)
            return QString();
        ::fcntl(ends[1], F_SETFD, FD_CLOEXEC);
        bool const written = ::write(ends[1], bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size();
        ::close(ends[1]);
        _held.push_back(ends[0]);
        return written ? QStringLiteral("/dev/fd/%1").arg(ends[0]) : QString();
    }

private:
    std::vector<int> _held;
};

struct ShellPipeCase {
    char const* name;
    // The command on files in `folder`, whose diagram is `diagram`, writing `output`; `pipe` makes
    // the name of a shell's pipe of a file for the run through pipes, and leaves a path as it is for
    // the run on files.
    std::function<QStringList(QString const& folder, QString const& diagram, QString const& output,
                              std::function<QString(QString const&)> const& pipe)>
        arguments;
};

void PrintTo(ShellPipeCase const& row, std::ostream* out)
{
    *out << row.name;
}

QStringList makeSfxOf(QString const& folder, QString const& output, std::function<QString(QString const&)> const& kvx,
                      std::function<QString(QString const&)> const& parameters)
{
    UploaderFiles const files(folder);
    return {QStringLiteral("make-sfx"), QStringLiteral("--kvx"), kvx(files.kvx),
            QStringLiteral("--parameters"), parameters(files.parameters), QStringLiteral("--sfx"), output};
}

// An empty diagram for the device of the uploader's system software, "device.kfd" in `folder`.
QString saveDiagramOfTheSystemSoftware(QString const& folder)
{
    QString const path = folder + QStringLiteral("/device.kfd");
    Diagram diagram;
    diagram.newFile(11);
    diagram.saveAs(path);
    return path;
}

QString asItIs(QString const& path)
{
    return path;
}

ShellPipeCase const shellPipeCases[] = {
    {"CheckKfd",
     [](QString const&, QString const& diagram, QString const&, auto const& pipe) {
         return QStringList{QStringLiteral("check-kfd"), pipe(diagram)};
     }},
    {"MergeKfd",
     [](QString const&, QString const& diagram, QString const& output, auto const& pipe) {
         return QStringList{QStringLiteral("merge-kfd"), output, pipe(diagram), pipe(diagram)};
     }},
    {"MakeSfxOfSystemSoftware",
     [](QString const& folder, QString const&, QString const& output, auto const& pipe) {
         return makeSfxOf(folder, output, pipe, asItIs);
     }},
    {"MakeSfxOfParameters",
     [](QString const& folder, QString const&, QString const& output, auto const& pipe) {
         return makeSfxOf(folder, output, asItIs, pipe);
     }},
    {"MakeSfxOfADiagram",
     [](QString const& folder, QString const&, QString const& output, auto const& pipe) {
         return makeSfxOf(folder, output, asItIs, asItIs) << QStringLiteral("--kfd")
                                                          << pipe(saveDiagramOfTheSystemSoftware(folder));
     }},
};

class ProgramShellPipes : public AppFolders, public ::testing::WithParamInterface<ShellPipeCase> {};

// The run through pipes answers as the run on the files does and writes the same bytes.
TEST_P(ProgramShellPipes, AreReadAsTheFilesTheyHold)
{
    QString const folder = file(QStringLiteral("plant"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString const diagram = AppDiagrams::saveAndGate(folder + QStringLiteral("/line.kfd"));
    QString const fromFiles = folder + QStringLiteral("/from-files.out");
    QString const fromPipes = folder + QStringLiteral("/from-pipes.out");
    ShellPipes pipes;
    ProgramProcess const process{home()};

    ProgramResult const onFiles = process.run(GetParam().arguments(folder, diagram, fromFiles, asItIs));
    QStringList const throughPipes =
        GetParam().arguments(folder, diagram, fromPipes, [&pipes](QString const& path) { return pipes.of(path); });
    ASSERT_FALSE(throughPipes.contains(QString())) << "no pipe for a file";
    ProgramResult const onPipes = process.run(throughPipes);

    ASSERT_TRUE(onFiles.finished && onPipes.finished) << onPipes.output().toStdString();
    EXPECT_EQ(onFiles.exitCode, 0) << onFiles.output().toStdString();
    EXPECT_EQ(onPipes.exitCode, 0) << onPipes.output().toStdString();
    EXPECT_EQ(onPipes.standardError, QByteArray());
    EXPECT_EQ(onPipes.standardOutput, onFiles.standardOutput);
    EXPECT_EQ(QFileInfo::exists(fromPipes), QFileInfo::exists(fromFiles));
    if (QFileInfo::exists(fromFiles)) {
        EXPECT_EQ(readTestFile(fromPipes), readTestFile(fromFiles));
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, ProgramShellPipes, ::testing::ValuesIn(shellPipeCases), ByCaseName());

struct RefusedInputCase {
    char const* name;
    char const* locale;
    // The arguments, given the case's folder and a correct diagram in it; the input at fault is
    // `refused`, made by the case.
    std::function<QStringList(QString const& folder, QString const& diagram, QString& refused)> arguments;
    // The line the program writes; %1 is the refused path.
    char const* line;
};

void PrintTo(RefusedInputCase const& row, std::ostream* out)
{
    *out << row.name;
}

constexpr char kfdDevice[] = "main: failed to open kfd file for reading (%1: this path is a device, not a file)";
constexpr char sfxDevice[] = "main: sfx: failed to read file (%1: this path is a device, not a file)";

QString const zeroDevice = QStringLiteral("/dev/zero");

QString namedPipeIn(QString const& folder)
{
    QString const path = folder + QStringLiteral("/pipe.kfd");
    EXPECT_TRUE(makeNamedPipe(path));
    return path;
}

RefusedInputCase const refusedInputCases[] = {
    {"CheckKfdOfTheZeroDevice", "en_US.UTF-8",
     [](QString const&, QString const&, QString& refused) {
         return QStringList{QStringLiteral("check-kfd"), refused = zeroDevice};
     },
     kfdDevice},
    {"CheckKfdOfTheZeroDeviceInRussian", "ru_RU.UTF-8",
     [](QString const&, QString const&, QString& refused) {
         return QStringList{QStringLiteral("check-kfd"), refused = zeroDevice};
     },
     "main: failed to open kfd file for reading (%1: по этому пути находится устройство, а не файл)"},
    {"MergeKfdOfTheZeroDevice", "en_US.UTF-8",
     [](QString const& folder, QString const& diagram, QString& refused) {
         return QStringList{QStringLiteral("merge-kfd"), folder + QStringLiteral("/merged.kfd"), diagram,
                            refused = zeroDevice};
     },
     kfdDevice},
    {"CheckKfdOfANamedPipe", "en_US.UTF-8",
     [](QString const& folder, QString const&, QString& refused) {
         return QStringList{QStringLiteral("check-kfd"), refused = namedPipeIn(folder)};
     },
     "main: failed to open kfd file for reading (%1: this path is a named pipe, not a file)"},
    {"MergeKfdOfANamedPipe", "en_US.UTF-8",
     [](QString const& folder, QString const&, QString& refused) {
         return QStringList{QStringLiteral("merge-kfd"), folder + QStringLiteral("/merged.kfd"),
                            refused = namedPipeIn(folder)};
     },
     "main: failed to open kfd file for reading (%1: this path is a named pipe, not a file)"},
    {"MakeSfxOfTheZeroDeviceForSystemSoftware", "en_US.UTF-8",
     [](QString const& folder, QString const&, QString& refused) {
         return makeSfxOf(folder, folder + QStringLiteral("/out.exe"),
                          [&refused](QString const&) { return refused = zeroDevice; }, asItIs);
     },
     sfxDevice},
    {"MakeSfxOfTheZeroDeviceForParameters", "en_US.UTF-8",
     [](QString const& folder, QString const&, QString& refused) {
         return makeSfxOf(folder, folder + QStringLiteral("/out.exe"), asItIs,
                          [&refused](QString const&) { return refused = zeroDevice; });
     },
     sfxDevice},
    {"MakeSfxOfTheZeroDeviceForADiagram", "en_US.UTF-8",
     [](QString const& folder, QString const&, QString& refused) {
         return makeSfxOf(folder, folder + QStringLiteral("/out.exe"), asItIs, asItIs)
                << QStringLiteral("--kfd") << (refused = zeroDevice);
     },
     sfxDevice},
};

class ProgramRefusedInputs : public AppFolders, public ::testing::WithParamInterface<RefusedInputCase> {};

TEST_P(ProgramRefusedInputs, AreToldWithWhatTheyAreAndNothingIsWritten)
{
    QString const folder = file(QStringLiteral("plant"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString const diagram = AppDiagrams::saveAndGate(folder + QStringLiteral("/line.kfd"));
    QString refused;
    QStringList const arguments = GetParam().arguments(folder, diagram, refused);
    QStringList const before = entriesBelow(folder);

    ProgramResult result;
    {
        // A device is opened for writing by the watch; only a named pipe is watched.
        std::unique_ptr<NamedPipeReaderWatch> const watch =
            refused == zeroDevice ? nullptr : std::make_unique<NamedPipeReaderWatch>(refused);
        result = ProgramProcess{home(), QString::fromLatin1(GetParam().locale)}.run(arguments);
        if (watch) {
            EXPECT_FALSE(watch->hadAReader()) << "the named pipe was opened for reading";
        }
    }

    ASSERT_TRUE(result.finished) << result.output().toStdString();
    EXPECT_EQ(result.exitCode, 1);
    QString const line = QString::fromUtf8(GetParam().line).arg(refused);
    EXPECT_TRUE(QString::fromUtf8(result.standardError).split(QLatin1Char('\n')).contains(line))
        << "expected: " << line.toStdString() << "\nwritten:\n"
        << result.output().toStdString();
    EXPECT_EQ(entriesBelow(folder), before) << "nothing is written";
}

INSTANTIATE_TEST_SUITE_P(Commands, ProgramRefusedInputs, ::testing::ValuesIn(refusedInputCases), ByCaseName());

struct TemporaryFolderCase {
    char const* name;
    char const* locale;
    // The value of TMPDIR, given the case's folder and its faults.
    std::function<QByteArray(QString const& folder, FileFaults& faults)> value;
    // The line the program writes; %1 is TMPDIR's value as shown. Empty where the check runs.
    char const* line;
    bool permissions;
};

void PrintTo(TemporaryFolderCase const& row, std::ostream* out)
{
    *out << row.name;
}

QByteArray pathBytes(QString const& path)
{
    return QFile::encodeName(path);
}

constexpr char missingTemporaryFolder[] =
    "main: failed to write temporary kfd file (%1/VazirLab.XXXXXX: the temporary folder %1 named by the "
    "environment variable TMPDIR does not exist)";

TemporaryFolderCase const temporaryFolderCases[] = {
    {"ASoundFolder", "en_US.UTF-8",
     [](QString const& folder, FileFaults&) {
         EXPECT_TRUE(QDir().mkdir(folder + QStringLiteral("/tmp")));
         return pathBytes(folder + QStringLiteral("/tmp"));
     },
     "", false},
    {"AFolderThatIsNotThere", "en_US.UTF-8",
     [](QString const& folder, FileFaults&) { return pathBytes(folder + QStringLiteral("/gone")); },
     missingTemporaryFolder, false},
    {"AFolderThatIsNotThereInRussian", "ru_RU.UTF-8",
     [](QString const& folder, FileFaults&) { return pathBytes(folder + QStringLiteral("/gone")); },
     "main: failed to write temporary kfd file (%1/VazirLab.XXXXXX: папка временных файлов %1 из "
     "переменной окружения TMPDIR не существует)",
     false},
    {"AFile", "en_US.UTF-8",
     [](QString const& folder, FileFaults&) {
         return pathBytes(writeTestFile(folder + QStringLiteral("/notes.txt"), "some notes\n"));
     },
     "main: failed to write temporary kfd file (%1/VazirLab.XXXXXX: the environment variable TMPDIR names "
     "no folder: %1)",
     false},
    {"AFolderThatMayNotBeWritten", "en_US.UTF-8",
     [](QString const& folder, FileFaults& faults) {
         QString const locked = folder + QStringLiteral("/locked");
         EXPECT_TRUE(QDir().mkdir(locked));
         faults.keepPermissions(locked, ScopedPermissions::readOnlyFolder);
         return pathBytes(locked);
     },
     "main: failed to write temporary kfd file (%1/VazirLab.XXXXXX: no permission to write to the temporary "
     "folder %1 named by the environment variable TMPDIR)",
     true},
    {"ANameThatIsNotText", "en_US.UTF-8",
     [](QString const& folder, FileFaults&) {
         QByteArray const name = pathBytes(folder) + "/\xff\xfe";
         EXPECT_EQ(::mkdir(name.constData(), 0700), 0);
         return name;
     },
     "main: failed to write temporary kfd file (%1/VazirLab.XXXXXX: the name of the temporary folder in the "
     "environment variable TMPDIR is not UTF-8 text: %1)",
     false},
};

// The names in "/" that a temporary file of the program would have had there.
QStringList temporaryFilesAtTheRoot()
{
    return QDir(QStringLiteral("/")).entryList({QStringLiteral("VazirLab.*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

class ProgramTemporaryFolder : public AppFolders, public ::testing::WithParamInterface<TemporaryFolderCase> {};

TEST_P(ProgramTemporaryFolder, IsTheOneTmpdirNamesOrToldWithItsValue)
{
    if (GetParam().permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    QString const folder = file(QStringLiteral("plant"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString const diagram = AppDiagrams::saveAndGate(folder + QStringLiteral("/line.kfd"));
    FileFaults faults;
    QByteArray const value = GetParam().value(folder, faults);
    QStringList const before = folderContents(folder);
    QStringList const atTheRoot = temporaryFilesAtTheRoot();

    ProgramProcess process{home(), QString::fromLatin1(GetParam().locale)};
    process.variableBytes = {{QByteArray("TMPDIR"), value}};
    ProgramResult const result = process.run(QStringList{QStringLiteral("check-kfd"), diagram});

    ASSERT_TRUE(result.finished) << result.output().toStdString();
    EXPECT_EQ(temporaryFilesAtTheRoot(), atTheRoot) << "a temporary file went to /";
    EXPECT_EQ(folderContents(folder), before) << "nothing is left";
    if (*GetParam().line == '\0') {
        EXPECT_EQ(result.exitCode, 0) << result.output().toStdString();
        EXPECT_EQ(result.standardError, QByteArray());
        return;
    }
    EXPECT_EQ(result.exitCode, 1);
    QString const shown = value.contains('\xff') ? QFile::decodeName(pathBytes(folder)) + QStringLiteral("/\\xFF\\xFE")
                                                : QFile::decodeName(value);
    QString const line = QString::fromUtf8(GetParam().line).arg(shown);
    EXPECT_TRUE(QString::fromUtf8(result.standardError).split(QLatin1Char('\n')).contains(line))
        << "expected: " << line.toStdString() << "\nwritten:\n"
        << result.output().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Values, ProgramTemporaryFolder, ::testing::ValuesIn(temporaryFolderCases),
                         ByCaseName());

struct MonitorSettingsCase {
    char const* name;
    bool (*make)(QString const& path, QString const& aside);
    // The reason told; null where the window starts.
    char const* reason;
};

void PrintTo(MonitorSettingsCase const& row, std::ostream* out)
{
    *out << row.name;
}

MonitorSettingsCase const monitorSettingsCases[] = {
    {"ANamedPipe", [](QString const& path, QString const&) { return makeNamedPipe(path); },
     "this path is a named pipe, not a file"},
    {"ALinkToANamedPipe",
     [](QString const& path, QString const& aside) { return makeNamedPipe(aside) && QFile::link(aside, path); },
     "this path is a named pipe, not a file"},
    {"ASocket", [](QString const& path, QString const&) { return makeSocket(path); },
     "this path is a socket, not a file"},
    {"ALinkToTheNullDevice", [](QString const& path, QString const&) { return makeLinkToTheNullDevice(path); },
     "this path is a device, not a file"},
    {"AFolder", [](QString const& path, QString const&) { return QDir().mkdir(path); }, "this path is a folder"},
    {"ALinkToSoundSettings",
     [](QString const& path, QString const& aside) {
         return !writeTestFile(aside, "[General]\nmode=CAN\n").isEmpty() && QFile::link(aside, path);
     },
     nullptr},
};

class MonitorSettingsOfNoFile : public AppFolders, public ::testing::WithParamInterface<MonitorSettingsCase> {};

TEST_P(MonitorSettingsOfNoFile, KeepTheWindowFromStartingWithWhatTheyAre)
{
    QString const folder = home() + QStringLiteral("/config/Vazir");
    ASSERT_TRUE(QDir().mkpath(folder));
    QString const settings = folder + QStringLiteral("/VID Azoreda ZUZ Odedazovedir.conf");
    ASSERT_TRUE(GetParam().make(settings, home() + QStringLiteral("/aside.conf")));
    QStringList const before = entriesBelow(folder);
    ProgramProcess process{home()};
    process.program = QFileInfo(QStringLiteral(KAVR_KCM_PATH)).canonicalFilePath();
    if (!GetParam().reason)
        process.stopAfterMs = ProgramProcess::windowUpMs;

    ProgramResult result;
    {
        // The watch opens what it watches for writing: only a named pipe is watched.
        struct stat status {};
        bool const aPipe = ::stat(QFile::encodeName(settings).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
        std::unique_ptr<NamedPipeReaderWatch> const watch =
            aPipe ? std::make_unique<NamedPipeReaderWatch>(settings) : nullptr;
        result = process.run(QStringList());
        if (watch) {
            EXPECT_FALSE(watch->hadAReader()) << "the named pipe was opened for reading";
        }
    }

    if (!GetParam().reason) {
        EXPECT_EQ(result.signal, SIGTERM) << "the window was up: " << result.output().toStdString();
        EXPECT_FALSE(result.standardError.contains("kcm:")) << result.output().toStdString();
        return;
    }
    ASSERT_TRUE(result.finished) << result.output().toStdString();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(QString::fromUtf8(result.standardError),
              QStringLiteral("kcm: the bus monitor's window cannot be opened: its settings file %1 cannot be "
                             "read: %2\n")
                  .arg(settings, QString::fromUtf8(GetParam().reason)));
    EXPECT_EQ(entriesBelow(folder), before) << "nothing is written";
}

INSTANTIATE_TEST_SUITE_P(Kinds, MonitorSettingsOfNoFile, ::testing::ValuesIn(monitorSettingsCases), ByCaseName());

} // namespace
