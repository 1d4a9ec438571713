// The diagram commands and the uploader maker run as a script runs them, the kavrilab program
// itself: a failure of a file names the file and the system's reason, in the system's language, on
// the "main:" line of the error stream, beside the failure's own text, ends the program with exit
// code 1 and changes nothing on disk, an uploader that was there included. Permissions count for
// the program as for an ordinary user, also under root; the full disk is a real one where the
// machine allows it, the file size limit one the program inherits.

#include "AppDiagrams.h"
#include "AppFolders.h"
#include "ProgramProcess.h"
#include "UploaderFiles.h"

#include "CaseName.h"
#include "FileFaults.h"
#include "FileKinds.h"
#include "OrdinaryFileRights.h"
#include "TestFiles.h"

#include "kfd/Kfd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

// One scene is made for each test and filled by the row's `arrange`. The test keeps it until its
// last comparison, so the faults noted in it outlast the program's run.
struct ProgramFailureScene {
    QStringList arguments;
    // The file the command fails on, or writes when it succeeds.
    QString failed;
    // What hinders the program: rights taken from a path, a small disk or a file size limit. The
    // test itself lifts only the limit, right after the run.
    FileFaults faults;
};

// A row of the table below. Its initializers go by position, so a new field in the middle would
// shift the values of every row.
struct ProgramFailureCase {
    char const* name;
    // The locale the program runs under. It decides the language of the reason inside the
    // parentheses; the failure's own text before them is English in the Russian rows too.
    char const* locale;
    // Given the folder of the case and a correct diagram in it.
    std::function<void(QString const&, QString const&, ProgramFailureScene&)> arrange;
    // The line the program writes; %1 is the failed file. Empty for a command that succeeds.
    char const* line;
    // True where the row rests on file rights alone. Such a row is skipped when rights do not bind
    // the program, because the command would then succeed.
    bool permissions;
};

// GoogleTest finds this overload by the row's type. Without it a failed row would be printed as
// the raw bytes of the struct.
void PrintTo(ProgramFailureCase const& row, std::ostream* out)
{
    *out << row.name;
}

// The target holds known bytes before the run, so the comparison of the folder shows whether the
// refused merge touched them. The same input is given twice, so the inputs themselves give no
// cause for a failure.
void mergeOntoAReadOnlyTarget(QString const& folder, QString const& input, ProgramFailureScene& scene)
{
    scene.failed = folder + QStringLiteral("/merged.kfd");
    QFile target(scene.failed);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("the merged diagram of yesterday");
    target.close();
    // The rights go last: once the file is read-only, an ordinary user could no longer open it
    // above to write its content.
    scene.faults.keepPermissions(scene.failed, ScopedPermissions::readOnly);
    scene.arguments = QStringList{QStringLiteral("merge-kfd"), scene.failed, input, input};
}

// A make-sfx case: `change` alters the files or names another one before the arguments are
// taken, and sets the failed file.
std::function<void(QString const&, QString const&, ProgramFailureScene&)>
makeSfx(std::function<void(QString const&, UploaderFiles&, ProgramFailureScene&)> change)
{
    // `change` is captured by value, because the returned function is kept in the table and called
    // long after makeSfx has returned.
    return [change](QString const& folder, QString const&, ProgramFailureScene& scene) {
        UploaderFiles files(folder);
        change(folder, files, scene);
        // Taken only after `change`, so that a path replaced in `files` reaches the command line.
        // This also overwrites any arguments `change` may have set, so a row that needs extra ones
        // cannot use makeSfx.
        scene.arguments = files.arguments();
    };
}

// A diagram file whose container is whole (its digest matches) around a body that cannot be read.
QString writeDamagedBody(QString const& path)
{
    // EXPECT instead of ASSERT, since a fatal assertion needs a function that returns void. The
    // file is closed, and its bytes handed to the system, when `file` goes out of scope at the
    // return.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    Kfd::write(&file, 10, QByteArray("a body that is no diagram"));
    return path;
}

void makeSfxOfAMissingKvx(QString const& folder, UploaderFiles& files, ProgramFailureScene& scene)
{
    // One assignment gives the same string to the command and to the expected message, so the two
    // cannot drift apart.
    scene.failed = files.kvx = folder + QStringLiteral("/none.kvx");
}

// A target of 256 bytes, one past the system's limit: 126 Cyrillic letters and ".kfd".
void mergeOntoANameBeyondTheLimit(QString const& folder, QString const& input, ProgramFailureScene& scene)
{
    // The letter takes two bytes in UTF-8: 126 * 2 + 4 = 256 bytes, but only 130 characters. A
    // check that counted characters would let this name through.
    scene.failed = folder + QLatin1Char('/') + QString(126, QChar(0x44F)) + QStringLiteral(".kfd");
    scene.arguments = QStringList{QStringLiteral("merge-kfd"), scene.failed, input};
}

void makeSfxOntoAReadOnlyUploader(QString const&, UploaderFiles& files, ProgramFailureScene& scene)
{
    scene.failed = files.output;
    scene.faults.keepPermissions(files.output, ScopedPermissions::readOnly);
}

// merge-kfd onto a path that names no regular file, which `make` makes: it stays as it is.
std::function<void(QString const&, QString const&, ProgramFailureScene&)>
mergeOntoNoFile(bool (*make)(QString const&))
{
    // Only the pointer to `make` is kept here. The pipe, socket or link is made when the test
    // calls the function, in that test's own folder, not when the table is built.
    return [make](QString const& folder, QString const& input, ProgramFailureScene& scene) {
        scene.failed = folder + QStringLiteral("/merged.kfd");
        ASSERT_TRUE(make(scene.failed));
        scene.arguments = QStringList{QStringLiteral("merge-kfd"), scene.failed, input};
    };
}

// Goes through makeSfx, so the new output path is set before the arguments are read from `files`.
// A failed `make` leaves only the inner function; the test notices it before it runs the program.
std::function<void(QString const&, QString const&, ProgramFailureScene&)>
makeSfxOntoNoFile(bool (*make)(QString const&))
{
    return makeSfx([make](QString const& folder, UploaderFiles& files, ProgramFailureScene& scene) {
        scene.failed = files.output = folder + QStringLiteral("/new.exe");
        ASSERT_TRUE(make(files.output));
    });
}

// Each row pairs a way to spoil the scene with the one line it must produce. Where a fault appears
// in both languages, the two rows share one arranging function, so they differ in the locale and
// the line alone.
ProgramFailureCase const programFailureCases[] = {
    {"MergeKfdOntoAReadOnlyTargetInEnglish", "en_US.UTF-8", mergeOntoAReadOnlyTarget,
     "main: kfd file IO error (%1: the file is read-only)", true},
    {"MergeKfdOntoAReadOnlyTargetInRussian", "ru_RU.UTF-8", mergeOntoAReadOnlyTarget,
     "main: kfd file IO error (%1: файл доступен только для чтения)", true},
    {"MergeKfdIntoAFolderThatIsGone", "en_US.UTF-8",
     [](QString const& folder, QString const& input, ProgramFailureScene& scene) {
         // The folder "gone" is never made. The message must still name the whole target path, not
         // the missing folder.
         scene.failed = folder + QStringLiteral("/gone/merged.kfd");
         scene.arguments = QStringList{QStringLiteral("merge-kfd"), scene.failed, input};
     },
     "main: kfd file IO error (%1: the folder does not exist)", false},
    {"MergeKfdOntoANamedPipe", "en_US.UTF-8", mergeOntoNoFile(makeNamedPipe),
     "main: kfd file IO error (%1: this path is a named pipe, not a file)", false},
    {"MergeKfdOntoASocket", "ru_RU.UTF-8", mergeOntoNoFile(makeSocket),
     "main: kfd file IO error (%1: по этому пути находится сокет, а не файл)", false},
    {"MergeKfdOntoADevice", "en_US.UTF-8", mergeOntoNoFile(makeLinkToTheNullDevice),
     "main: kfd file IO error (%1: this path is a device, not a file)", false},
    {"MakeSfxOntoASocket", "en_US.UTF-8", makeSfxOntoNoFile(makeSocket),
     "main: sfx: failed to write file (%1: this path is a socket, not a file)", false},
    {"MakeSfxOntoADevice", "ru_RU.UTF-8", makeSfxOntoNoFile(makeLinkToTheNullDevice),
     "main: sfx: failed to write file (%1: по этому пути находится устройство, а не файл)", false},
    {"MergeKfdOntoAFullDisk", "en_US.UTF-8",
     [](QString const& folder, QString const& input, ProgramFailureScene& scene) {
         // An empty path means that no such disk can be had here. The skip leaves only this
         // function, so the test asks IsSkipped() afterwards.
         QString const disk = scene.faults.smallDisk(folder);
         if (disk.isEmpty())
             GTEST_SKIP() << scene.faults.whyNoDisk();
         scene.failed = writeTestFile(disk + QStringLiteral("/merged.kfd"), "the merged diagram of yesterday");
         // Filled after the old target is written, which would otherwise find no room. The
         // expected text is that of a failed write, not the "IO error" of the targets refused in
         // the rows above.
         ASSERT_TRUE(scene.faults.disk->fill());
         scene.arguments = QStringList{QStringLiteral("merge-kfd"), scene.failed, input};
     },
     "main: failed to write kfd file (%1: the disk is full)", false},
    {"MergeKfdOntoANameBeyondTheLimitInEnglish", "en_US.UTF-8", mergeOntoANameBeyondTheLimit,
     "main: kfd file IO error (%1: the file name is longer than the system allows)", false},
    {"MergeKfdOntoANameBeyondTheLimitInRussian", "ru_RU.UTF-8", mergeOntoANameBeyondTheLimit,
     "main: kfd file IO error (%1: имя файла длиннее, чем допускает система)", false},
    {"MergeKfdOfAMissingInput", "en_US.UTF-8",
     [](QString const& folder, QString const& input, ProgramFailureScene& scene) {
         // The missing file is the second input, after a sound one, so the message must name the
         // input at fault and not the first or the target. The comparison of the folder also shows
         // that no merged.kfd was begun.
         scene.failed = folder + QStringLiteral("/missing.kfd");
         scene.arguments = QStringList{QStringLiteral("merge-kfd"), folder + QStringLiteral("/merged.kfd"),
                                       input, scene.failed};
     },
     "main: failed to open kfd file for reading (%1: the file does not exist)", false},
    {"CheckKfdOfAnUnreadableFile", "ru_RU.UTF-8",
     [](QString const&, QString const& input, ProgramFailureScene& scene) {
         scene.failed = input;
         // The diagram is a correct one, so the missing right to read it is the only thing that
         // can stop the check.
         scene.faults.keepPermissions(input, ScopedPermissions::none);
         scene.arguments = QStringList{QStringLiteral("check-kfd"), input};
     },
     "main: failed to open kfd file for reading (%1: нет прав на чтение файла)", true},
    {"CheckKfdOfAFileThatIsNoDiagram", "en_US.UTF-8",
     [](QString const& folder, QString const&, ProgramFailureScene& scene) {
         scene.failed = folder + QStringLiteral("/notes.kfd");
         QFile notes(scene.failed);
         ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
         // Left to the destructor to close: `notes` ends with this function, before the folder is
         // listed and the program runs.
         notes.write("some notes, not a diagram\n");
         scene.arguments = QStringList{QStringLiteral("check-kfd"), scene.failed};
     },
     "main: the file is not a kfd file (%1)", false},
    {"CheckKfdOfADamagedBody", "en_US.UTF-8",
     [](QString const& folder, QString const&, ProgramFailureScene& scene) {
         // The container is whole, so the file gets past the test that refuses the notes in the
         // row above and fails only on its body. Hence "corrupted" instead of "not a kfd file".
         scene.failed = writeDamagedBody(folder + QStringLiteral("/damaged.kfd"));
         scene.arguments = QStringList{QStringLiteral("check-kfd"), scene.failed};
     },
     "main: kfd file is corrupted (%1)", false},
    {"MergeKfdOfADamagedBodyAfterASoundOne", "en_US.UTF-8",
     [](QString const& folder, QString const& input, ProgramFailureScene& scene) {
         // By the time the damaged input is met, a sound one stands before it on the command line.
         // The merge must still leave no merged.kfd with only the first diagram in it.
         scene.failed = writeDamagedBody(folder + QStringLiteral("/damaged.kfd"));
         scene.arguments = QStringList{QStringLiteral("merge-kfd"), folder + QStringLiteral("/merged.kfd"),
                                       input, scene.failed};
     },
     "main: kfd file is corrupted (%1)", false},
    {"MakeSfxOfSoundFiles", "en_US.UTF-8",
     makeSfx([](QString const&, UploaderFiles& files, ProgramFailureScene& scene) {
         // The one row that succeeds: its empty line sends the test into the branch that reads
         // this path as the finished uploader.
         scene.failed = files.output;
     }),
     "", false},
    {"MakeSfxOfAMissingKvxInEnglish", "en_US.UTF-8", makeSfx(makeSfxOfAMissingKvx),
     "main: sfx: failed to read file (%1: the file does not exist)", false},
    {"MakeSfxOfAMissingKvxInRussian", "ru_RU.UTF-8", makeSfx(makeSfxOfAMissingKvx),
     "main: sfx: failed to read file (%1: файл не существует)", false},
    {"MakeSfxOfAKvxThatIsAFolder", "en_US.UTF-8",
     makeSfx([](QString const& folder, UploaderFiles& files, ProgramFailureScene& scene) {
         scene.failed = files.kvx = folder + QStringLiteral("/firmware");
         // The path exists but cannot be read as a file, so the reason must differ from that of a
         // missing one.
         ASSERT_TRUE(QDir().mkdir(files.kvx));
     }),
     "main: sfx: failed to read file (%1: this path is a folder)", false},
    {"MakeSfxOfAnUnreadableKvx", "en_US.UTF-8",
     makeSfx([](QString const&, UploaderFiles& files, ProgramFailureScene& scene) {
         scene.failed = files.kvx;
         scene.faults.keepPermissions(files.kvx, ScopedPermissions::none);
     }),
     "main: sfx: failed to read file (%1: no permission to read the file)", true},
    {"MakeSfxOfAKvxWithoutSystemSoftware", "en_US.UTF-8",
     makeSfx([](QString const& folder, UploaderFiles& files, ProgramFailureScene& scene) {
         scene.failed = files.kvx = writeTestFile(folder + QStringLiteral("/notes.kvx"), "some notes\n");
     }),
     "main: sfx: failed to read file (%1: the file is damaged or is not a firmware file)", false},
    {"MakeSfxOfAKvxCutInHalfInRussian", "ru_RU.UTF-8",
     makeSfx([](QString const& folder, UploaderFiles& files, ProgramFailureScene& scene) {
         // A firmware text made whole and then cut at half its length, so its beginning is genuine
         // and only the end is lost. The row above covers a file that was never firmware at all.
         QByteArray const whole = QByteArray::fromStdString(
             kxapi::test::kvxText(kxapi::test::patternBytes(600, 5), 0x200, "0510000100120000C000"));
         scene.failed = files.kvx = writeTestFile(folder + QStringLiteral("/half.kvx"), whole.left(whole.size() / 2));
     }),
     "main: sfx: failed to read file (%1: файл поврежден или не является файлом системного ПО)", false},
    {"MakeSfxOfAKvxForNoUploaderTypeInEnglish", "en_US.UTF-8",
     makeSfx([](QString const& folder, UploaderFiles& files, ProgramFailureScene& scene) {
         // This firmware text is not cut, so the expected line is "sfx error" and not "failed to
         // read file": the file is refused for the device type it names.
         scene.failed = files.kvx = writeTestFile(
             folder + QStringLiteral("/t13.kvx"),
             QByteArray::fromStdString(
                 kxapi::test::kvxText(kxapi::test::patternBytes(100, 1), 0, "0200000100120000C000")));
     }),
     "main: sfx error (%1: the firmware is for a device type that SFX files are not made for)", false},
    {"MakeSfxOfMissingParameters", "ru_RU.UTF-8",
     makeSfx([](QString const& folder, UploaderFiles& files, ProgramFailureScene& scene) {
         // The firmware file stays as UploaderFiles made it, so the message has to name the
         // parameters.
         scene.failed = files.parameters = folder + QStringLiteral("/none.txt");
     }),
     "main: sfx: failed to read file (%1: файл не существует)", false},
    {"MakeSfxOfParametersThatAreAFolder", "en_US.UTF-8",
     makeSfx([](QString const& folder, UploaderFiles& files, ProgramFailureScene& scene) {
         scene.failed = files.parameters = folder + QStringLiteral("/tables");
         ASSERT_TRUE(QDir().mkdir(files.parameters));
     }),
     "main: sfx: failed to read file (%1: this path is a folder)", false},
    {"MakeSfxOfUnreadableParameters", "en_US.UTF-8",
     makeSfx([](QString const&, UploaderFiles& files, ProgramFailureScene& scene) {
         scene.failed = files.parameters;
         scene.faults.keepPermissions(files.parameters, ScopedPermissions::none);
     }),
     "main: sfx: failed to read file (%1: no permission to read the file)", true},
    {"MakeSfxOfAMissingDiagram", "en_US.UTF-8",
     [](QString const& folder, QString const&, ProgramFailureScene& scene) {
         UploaderFiles const files(folder);
         scene.failed = folder + QStringLiteral("/none.kfd");
         // Written without makeSfx, which would replace these arguments by the plain ones after
         // its `change` had run. The option is added to the list that arguments() returned.
         scene.arguments = files.arguments() << QStringLiteral("--kfd") << scene.failed;
     },
     "main: sfx: failed to read file (%1: the file does not exist)", false},
    {"MakeSfxOntoAReadOnlyUploaderInEnglish", "en_US.UTF-8", makeSfx(makeSfxOntoAReadOnlyUploader),
     "main: sfx: failed to write file (%1: the file is read-only)", true},
    {"MakeSfxOntoAReadOnlyUploaderInRussian", "ru_RU.UTF-8", makeSfx(makeSfxOntoAReadOnlyUploader),
     "main: sfx: failed to write file (%1: файл доступен только для чтения)", true},
    {"MakeSfxIntoAReadOnlyFolder", "en_US.UTF-8",
     makeSfx([](QString const& folder, UploaderFiles& files, ProgramFailureScene& scene) {
         scene.failed = files.output;
         // The whole folder loses its write permission, yet the message must name the output file.
         // The folder is still in this state when the test lists it after the run.
         scene.faults.keepPermissions(folder, ScopedPermissions::readOnlyFolder);
     }),
     "main: sfx: failed to write file (%1: the folder is read-only)", true},
    {"MakeSfxIntoAFolderThatIsGone", "en_US.UTF-8",
     makeSfx([](QString const& folder, UploaderFiles& files, ProgramFailureScene& scene) {
         scene.failed = files.output = folder + QStringLiteral("/gone/out.exe");
     }),
     "main: sfx: failed to write file (%1: the folder does not exist)", false},
    {"MakeSfxOntoAFolder", "en_US.UTF-8",
     makeSfx([](QString const& folder, UploaderFiles& files, ProgramFailureScene& scene) {
         scene.failed = files.output = folder + QStringLiteral("/uploaders");
         ASSERT_TRUE(QDir().mkdir(files.output));
     }),
     "main: sfx: failed to write file (%1: this path is a folder)", false},
    {"MakeSfxOntoANameBeyondTheLimit", "ru_RU.UTF-8",
     makeSfx([](QString const& folder, UploaderFiles& files, ProgramFailureScene& scene) {
         // 256 bytes again: 126 letters of two bytes and the four of ".exe".
         scene.failed = files.output = folder + QLatin1Char('/') + QString(126, QChar(0x44F)) + QStringLiteral(".exe");
     }),
     "main: sfx: failed to write file (%1: имя файла длиннее, чем допускает система)", false},
    {"MakeSfxOverItsOwnSystemSoftware", "en_US.UTF-8",
     makeSfx([](QString const&, UploaderFiles& files, ProgramFailureScene& scene) {
         // Input and output become the same path. Were the command to write, it would destroy its
         // own source, which the comparison of the folder would show.
         scene.failed = files.output = files.kvx;
     }),
     "main: sfx: the output file is one of the input files (%1)", false},
    {"MakeSfxBeyondTheFileSizeLimit", "ru_RU.UTF-8",
     makeSfx([](QString const&, UploaderFiles& files, ProgramFailureScene& scene) {
         scene.failed = files.output;
         // In bytes. The row needs an uploader larger than this, which it is as long as the stub
         // it begins with is.
         scene.faults.limitFileSize(4096);
     }),
     "main: sfx: failed to write file (%1: файл превышает допустимый размер)", false},
    {"MakeSfxOnAFullDisk", "en_US.UTF-8",
     makeSfx([](QString const& folder, UploaderFiles& files, ProgramFailureScene& scene) {
         QString const disk = scene.faults.smallDisk(folder);
         if (disk.isEmpty())
             GTEST_SKIP() << scene.faults.whyNoDisk();
         // Nothing fills this disk, unlike in the merge row: the old uploader fits and the new one
         // must not, so the row depends on the disk being smaller than what make-sfx writes.
         scene.failed = files.output = writeTestFile(disk + QStringLiteral("/out.exe"), yesterdaysUploader);
     }),
     "main: sfx: failed to write file (%1: the disk is full)", false},
};

class ProgramFileFailures : public AppFolders, public ::testing::WithParamInterface<ProgramFailureCase> {};

// The order matters: the scene is arranged, the folder listed, the program run, and only then are
// the results compared. Listed any earlier, the files a row makes would look like the program's
// own writes.
TEST_P(ProgramFileFailures, NameTheFileAndTheReasonAndChangeNothing)
{
    if (GetParam().permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    QString const folder = file(QStringLiteral("plant"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString const input = AppDiagrams::saveAndGate(folder + QStringLiteral("/line.kfd"));
    ProgramFailureScene scene;
    GetParam().arrange(folder, input, scene);
    // An assertion or a skip inside `arrange` returns from that function alone. Without this check
    // the program would run on a half-made scene, in some rows with no arguments at all.
    if (IsSkipped() || HasFatalFailure())
        return;
    QStringList const before = folderContents(folder);

    ProgramResult const result =
        ProgramProcess{home(), QString::fromLatin1(GetParam().locale)}.run(scene.arguments);
    // The program inherits the limit from this process, so it is lifted at once, before it can cut
    // short anything the test process writes later.
    scene.faults.limit.reset();

    ASSERT_TRUE(result.finished) << result.output().toStdString();
    // An empty line marks the command that must succeed. This branch returns before the comparison
    // of the folder, which a written uploader would rightly change.
    if (*GetParam().line == '\0') {
        EXPECT_EQ(result.exitCode, 0) << result.output().toStdString();
        EXPECT_EQ(result.standardError, QByteArray());
        // An uploader is a copy of the stub beside the program with its payload, executable.
        QFile stub(QFileInfo(ProgramProcess::programPath()).dir().filePath(QStringLiteral("kxsfx")));
        QFile written(scene.failed);
        ASSERT_TRUE(stub.open(QIODevice::ReadOnly));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // Read once and kept, because a second readAll() would start at the end of the file and
        // return nothing.
        QByteArray const uploader = written.readAll();
        EXPECT_TRUE(uploader.startsWith(stub.readAll()));
        // A bare copy of the stub would pass the check above; the closing bytes show that
        // something was appended to it.
        EXPECT_TRUE(uploader.endsWith("VAZIR PE"));
        EXPECT_TRUE(QFileInfo(scene.failed).isExecutable());
        return;
    }
    EXPECT_EQ(result.exitCode, 1);
    QString const line = QString::fromUtf8(GetParam().line).arg(scene.failed);
    // One whole line must match, path and reason included, for example "main: kfd file IO error
    // (<folder>/merged.kfd: the file is read-only)". Other lines on the error stream do not fail
    // the test.
    EXPECT_TRUE(QString::fromUtf8(result.standardError).split(QLatin1Char('\n')).contains(line))
        << "expected: " << line.toStdString() << "\nwritten:\n"
        << result.output().toStdString();
    // The lists must be equal, so a leftover temporary file fails the test as surely as a missing
    // one.
    EXPECT_EQ(folderContents(folder), before) << "nothing is written";
}

INSTANTIATE_TEST_SUITE_P(Commands, ProgramFileFailures, ::testing::ValuesIn(programFailureCases),
                         ByCaseName());

} // namespace
