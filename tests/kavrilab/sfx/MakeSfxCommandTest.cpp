// The uploader maker and its "make-sfx" command over the device library: the uploader it writes,
// read back field by field by the stub's own loader, the command's options, and every failure
// with the message the program prints.

#include "sfx/MakeSfxCommand.h"
#include "sfx/Sfx.h"
#include "sfx/SfxExceptions.h"

#include "CaseName.h"
#include "FileFaults.h"
#include "FileKinds.h"
#include "OrdinaryFileRights.h"
#include "TestFiles.h"

#include "StubPayload.h"

#include "KfdBody.h"
#include "kfd_fixtures.h"
#include "kxapi/api/kvx/kvx_load.h"
#include "kxapi/api/kxapi2.h"
#include "kxapi/api/sfx/rom_image.h"
#include "tests/kxapi/kvx/KvxFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using kxapi::test::kvxText;
using kxapi::test::patternBytes;
using kxapi::test::ScratchFile;

// The command's options as the program's command line hands them over: each option with its
// value, "--no-optimization" as a flag.
QMap<std::string, QStringList> optionsOf(QStringList const& arguments)
{
    // The command's own name is a key as well, with no values, beside the options.
    QMap<std::string, QStringList> options{{"make-sfx", {}}};
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--no-optimization")) {
            options.insert(arguments[i].toStdString(), {});
        } else {
            // value() gives an empty string past the end, so an option that comes last without a
            // value is handed over with an empty one. A repeated option keeps its last value,
            // since insert replaces.
            options.insert(arguments[i].toStdString(), {arguments.value(i + 1)});
            // Steps over the value, so that a value is not taken for the next option.
            ++i;
        }
    }
    return options;
}

// The stub lies beside the test program; the test compares the start of the written uploader with
// this file.
std::string stubPath()
{
    return (QCoreApplication::applicationDirPath() + "/kxsfx").toStdString();
}

// A file that cannot be opened gives the same empty array as an empty file, so callers that
// compare bytes have to rule out the empty result first.
QByteArray fileBytes(QString const& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MakeSfx : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder.
        ASSERT_TRUE(folder.isValid());
        kxapi2_init(nullptr);
    }

    // Runs the command; the text of its failure, empty when the uploader was written.
    static std::string failureOf(QStringList const& arguments)
    {
        // Catches the standard base class, so that a failure outside the Sfx exceptions also shows
        // up as text in the comparison with "".
        try {
            makeSfxCommand(optionsOf(arguments));
            return {};
        } catch (std::exception const& e) {
            return e.what();
        }
    }

    // Only the path: the file does not exist until the command has written it.
    QString output() const { return folder.filePath("uploader.exe"); }

    // Removes itself and what is in it when the test object is destroyed, the written uploader
    // included.
    QTemporaryDir folder;
    std::vector<std::uint8_t> const firmware = patternBytes(600, 5);
    // The tests on this firmware expect target 11, so a diagram put beside it has to be made for
    // 11 too.
    ScratchFile kvx{kvxText(firmware, 0x200, "0510000100120000C000")};
    // The vertical tab ends the comment. The lines after it hold an index, a name and a third
    // field, separated by tabs.
    ScratchFile parameters{"Описание\v\n0\tSpeed\t0\n", ".txt"};
    std::unique_ptr<kxsfx::StubPayload> payload = std::make_unique<kxsfx::StubPayload>();
};

TEST_F(MakeSfx, WritesAnUploaderTheStubReadsBack)
{
    ASSERT_EQ(failureOf({"--kvx", kvx.c_str(), "--parameters", parameters.c_str(), "--sfx", output()}), "");
    QByteArray const written = fileBytes(output());
    QByteArray const stub = fileBytes(QString::fromStdString(stubPath()));
    // Needed before the next check: startsWith is true for an empty array, so a stub that could
    // not be read would let any uploader pass.
    ASSERT_FALSE(stub.isEmpty());
    EXPECT_TRUE(written.startsWith(stub));
    EXPECT_TRUE(QFileInfo(output()).isExecutable());

    ASSERT_EQ(payload->loadFile(output().toStdString()), 0);
    // The same firmware file read directly, without the uploader in between: the fields and bytes
    // below must come out alike on both ways.
    auto expected = kxapi::kvx_image_new();
    ASSERT_TRUE(kxapi::kvx_load(*expected, kvx.c_str()));
    kxapi::kxapi_kvx_image const& loaded = payload->firmware();
    EXPECT_EQ(loaded.present, 1u);
    EXPECT_EQ(loaded.device_type, expected->device_type);
    EXPECT_EQ(loaded.start, expected->start);
    EXPECT_EQ(loaded.length, expected->length);
    EXPECT_EQ(loaded.firmware_id, expected->firmware_id);
    EXPECT_EQ(loaded.firmware_version, expected->firmware_version);
    EXPECT_EQ(loaded.data_start, expected->data_start);
    EXPECT_EQ(0, std::memcmp(loaded.hash, expected->hash, sizeof loaded.hash));
    // Compared from offset 0 up to start + length, so the bytes in front of the start are checked
    // along with the firmware itself.
    EXPECT_TRUE(std::equal(expected->image.begin(),
                           expected->image.begin() + expected->start + expected->length,
                           loaded.image.begin()));
    EXPECT_EQ(payload->target(), 11);
    // Without "--kfd" the diagram record is its header alone, with size 0.
    EXPECT_EQ(payload->diagram().present, 1u);
    EXPECT_EQ(payload->diagram().length, 0u);
    EXPECT_STREQ(payload->parametersText(), "Описание\v\n0\tSpeed\t0\n");
}

// An empty path is a valid way to ask for no table, and the stub then reads an empty text. A path
// that names no file is a failure instead, as the row "MissingParameters" below shows.
TEST_F(MakeSfx, AnEmptyParametersPathLeavesTheTableOut)
{
    ASSERT_EQ(failureOf({"--kvx", kvx.c_str(), "--parameters", "", "--sfx", output()}), "");
    ASSERT_EQ(payload->loadFile(output().toStdString()), 0);
    EXPECT_STREQ(payload->parametersText(), "");
}

// The parameter tells whether the diagram is compiled with optimisation.
class MakeSfxDiagram : public MakeSfx, public ::testing::WithParamInterface<bool> {};

TEST_P(MakeSfxDiagram, CompilesTheDiagramAsAsked)
{
    bool const optimise = GetParam();
    // Made for 11, the firmware's target; a diagram of another target is refused with "wrong kfd
    // device type".
    auto const bytes = kxapi::test::kfd_file(kxapi::test::simulator_fixture_body(11));
    ScratchFile kfd{std::string(bytes.begin(), bytes.end()), ".kfd"};
    QStringList arguments{"--kvx",        kvx.c_str(),        "--kfd", kfd.c_str(),
                          "--parameters", parameters.c_str(), "--sfx", output()};
    // Optimisation is what the command does by default, so only its absence is spelled out.
    if (!optimise)
        arguments << "--no-optimization";
    ASSERT_EQ(failureOf(arguments), "");

    auto expected = kxapi::diagram_image_new();
    // The expected image goes through the library directly: prefilled for the target first, then
    // compiled from the same file with the same optimisation setting.
    kxapi::diagram_prefill(*expected, 11);
    int target = 0;
    ASSERT_TRUE(kxapi::rom_image_from_kfd(*expected, kxapi::kxapi_diagram_image::kCapacity, &target,
                                          kfd.c_str(), optimise));
    // The uploader stores the diagram in whole blocks, so its length is the compiled one rounded
    // up, and the comparison below also covers the bytes between the compiled end and the block's
    // end.
    std::uint32_t const length = kxapi::round_up_to_block(expected->length);
    ASSERT_EQ(payload->loadFile(output().toStdString()), 0);
    EXPECT_EQ(payload->diagram().length, length);
    EXPECT_TRUE(std::equal(expected->image.begin(), expected->image.begin() + length,
                           payload->diagram().image.begin()));
}

INSTANTIATE_TEST_SUITE_P(Optimisation, MakeSfxDiagram, ::testing::Values(true, false),
                         [](auto const& info) { return std::string(info.param ? "Optimised" : "Plain"); });

// Every failure with the text the program prints and, for a failure of a file, the file it names
// and the reason: the inputs are read as an ordinary user reads them (also under root), the output
// written on a real full disk where the machine allows one, and an uploader that was there keeps
// its bytes, with nothing left beside it.
struct MakeSfxScene {
    // The case's folder, with "line.kvx", "line.kfd", "parameters.txt" and the old uploader
    // "out.exe" in it.
    QString folder;
    // This path and the three after it are what the command is run with. A row's arrange function
    // points one of them elsewhere or spoils the file behind it.
    QString kvx;
    QString kfd;
    QString parameters;
    QString output;
    // The file the failure names, empty for none.
    QString failed;
    // Kept in the scene because arrange returns before the command runs: the permissions, limits
    // and disks it sets up have to last until then.
    FileFaults faults;
    // Set where a path names a named pipe, which nothing may wait on.
    std::unique_ptr<NamedPipeReaderWatch> pipeWatch;

    // Builds the path only; nothing is created, which is how the rows for missing files get a name
    // that does not exist.
    QString in(char const* name) const { return folder + QLatin1Char('/') + QLatin1String(name); }

    // `path` made the named pipe, socket or link to a device `make` makes, as the failed file.
    void noRegularFile(QString& path, char const* name, bool (*make)(QString const&))
    {
        // `path` refers to one of the scene's own fields, so this one assignment redirects the
        // command and sets the expected file name.
        failed = path = in(name);
        ASSERT_TRUE(make(path));
        // The watch needs the pipe to exist, so it comes after the assertion. Sockets and devices
        // get none.
        if (make == makeNamedPipe)
            pipeWatch = std::make_unique<NamedPipeReaderWatch>(path);
    }
};

// One failure: how the scene is changed, and what must be reported for it.
struct FailureRow {
    char const* name;
    // Called when the ordinary files are already in place, so an arrange function that does
    // nothing leaves a scene in which the command succeeds.
    std::function<void(MakeSfxScene&)> arrange;
    // The failure's text, empty when the uploader is written.
    char const* message;
    // Compared only when the scene names a failed file.
    FileFailure::Cause cause;
    // True for rows that rest on file permissions; they are skipped where permissions do not hold
    // the program back.
    bool permissions;
};

void PrintTo(FailureRow const& row, std::ostream* os)
{
    *os << row.name;
}

// This QByteArray constructor copies the bytes, so the vector may be a temporary, as it is in the
// calls below.
QByteArray bytesOfKfd(std::vector<std::uint8_t> const& bytes)
{
    return QByteArray(reinterpret_cast<char const*>(bytes.data()), static_cast<int>(bytes.size()));
}

QByteArray const oldUploader("the uploader of yesterday");

constexpr char readFailure[] = "sfx: failed to read file";
constexpr char writeFailure[] = "sfx: failed to write file";
constexpr char outputIsInput[] = "sfx: the output file is one of the input files";

using Cause = FileFailure::Cause;

// The first row changes nothing and must succeed; the others each differ from it in one thing.
// Cause::Unknown stands where the file opened but its content was no use, where the output is an
// input, and where no file is named.
FailureRow const failureRows[] = {
    {"SoundFiles", [](MakeSfxScene&) {}, "", Cause::Unknown, false},
    {"MissingKvx", [](MakeSfxScene& s) { s.failed = s.kvx = s.in("none.kvx"); }, readFailure,
     Cause::NoSuchFile, false},
    {"KvxInAFolderThatIsGone", [](MakeSfxScene& s) { s.failed = s.kvx = s.in("gone/line.kvx"); }, readFailure,
     Cause::NoSuchFolder, false},
    {"KvxIsAFolder",
     [](MakeSfxScene& s) {
         // Both the command's path and the expected name; the folder itself is made on the next
         // line.
         s.failed = s.kvx = s.in("firmware");
         ASSERT_TRUE(QDir().mkdir(s.kvx));
     },
     readFailure, Cause::IsAFolder, false},
    {"UnreadableKvx",
     [](MakeSfxScene& s) {
         s.failed = s.kvx;
         s.faults.keepPermissions(s.kvx, ScopedPermissions::none);
     },
     readFailure, Cause::NotReadable, true},
    {"KvxWithoutSystemSoftware",
     [](MakeSfxScene& s) { s.failed = s.kvx = writeTestFile(s.in("notes.kvx"), "no system software\n"); },
     readFailure, Cause::Unknown, false},
    {"KvxCutInHalf",
     [](MakeSfxScene& s) {
         // The same text as the firmware of a good scene, cut at half its length, so the failure
         // can only come from the part that is gone.
         QByteArray const whole =
             QByteArray::fromStdString(kvxText(patternBytes(600, 5), 0x200, "0510000100120000C000"));
         s.failed = s.kvx = writeTestFile(s.in("half.kvx"), whole.left(whole.size() / 2));
     },
     readFailure, Cause::Unknown, false},
    // An input that names no regular file is refused before it is opened: a named pipe would hold
    // the command until a writer came, a device could be read without end.
    {"KvxIsANamedPipe", [](MakeSfxScene& s) { s.noRegularFile(s.kvx, "pipe.kvx", makeNamedPipe); }, readFailure,
     Cause::IsANamedPipe, false},
    {"KvxIsADevice", [](MakeSfxScene& s) { s.noRegularFile(s.kvx, "null.kvx", makeLinkToTheNullDevice); },
     readFailure, Cause::IsADevice, false},
    {"DiagramIsASocket", [](MakeSfxScene& s) { s.noRegularFile(s.kfd, "socket.kfd", makeSocket); }, readFailure,
     Cause::IsASocket, false},
    {"DiagramIsANamedPipe", [](MakeSfxScene& s) { s.noRegularFile(s.kfd, "pipe.kfd", makeNamedPipe); },
     readFailure, Cause::IsANamedPipe, false},
    {"ParametersIsANamedPipe",
     [](MakeSfxScene& s) { s.noRegularFile(s.parameters, "pipe.txt", makeNamedPipe); }, readFailure,
     Cause::IsANamedPipe, false},
    {"ParametersIsADevice",
     [](MakeSfxScene& s) { s.noRegularFile(s.parameters, "null.txt", makeLinkToTheNullDevice); }, readFailure,
     Cause::IsADevice, false},
    {"OutputIsANamedPipe", [](MakeSfxScene& s) { s.noRegularFile(s.output, "pipe.exe", makeNamedPipe); },
     writeFailure, Cause::IsANamedPipe, false},
    {"MissingDiagram", [](MakeSfxScene& s) { s.failed = s.kfd = s.in("none.kfd"); }, readFailure,
     Cause::NoSuchFile, false},
    {"DiagramThatIsNoDiagram",
     [](MakeSfxScene& s) { s.failed = s.kfd = writeTestFile(s.in("notes.kfd"), "some notes\n"); },
     readFailure, Cause::Unknown, false},
    {"MissingParameters", [](MakeSfxScene& s) { s.failed = s.parameters = s.in("none.txt"); }, readFailure,
     Cause::NoSuchFile, false},
    {"ParametersIsAFolder",
     [](MakeSfxScene& s) {
         s.failed = s.parameters = s.in("tables");
         ASSERT_TRUE(QDir().mkdir(s.parameters));
     },
     readFailure, Cause::IsAFolder, false},
    {"UnreadableParameters",
     [](MakeSfxScene& s) {
         s.failed = s.parameters;
         s.faults.keepPermissions(s.parameters, ScopedPermissions::none);
     },
     readFailure, Cause::NotReadable, true},
    {"ReadOnlyUploader",
     [](MakeSfxScene& s) {
         // The folder stays writable here. On a POSIX system a rename could therefore still
         // replace the file, yet a read-only uploader has to be refused.
         s.failed = s.output;
         s.faults.keepPermissions(s.output, ScopedPermissions::readOnly);
     },
     writeFailure, Cause::ReadOnlyFile, true},
    {"ReadOnlyFolder",
     [](MakeSfxScene& s) {
         // The reverse of the row before: the uploader itself stays writable and the folder alone
         // refuses. The failure still names the uploader, with the folder as its cause.
         s.failed = s.output;
         s.faults.keepPermissions(s.folder, ScopedPermissions::readOnlyFolder);
     },
     writeFailure, Cause::ReadOnlyFolder, true},
    {"OutputInAFolderThatIsGone", [](MakeSfxScene& s) { s.failed = s.output = s.in("gone/out.exe"); },
     writeFailure, Cause::NoSuchFolder, false},
    {"OutputIsAFolder",
     [](MakeSfxScene& s) {
         s.failed = s.output = s.in("uploaders");
         ASSERT_TRUE(QDir().mkdir(s.output));
     },
     writeFailure, Cause::IsAFolder, false},
    {"OutputIsTheKvx", [](MakeSfxScene& s) { s.failed = s.output = s.kvx; }, outputIsInput, Cause::Unknown,
     false},
    {"OutputIsTheDiagram", [](MakeSfxScene& s) { s.failed = s.output = s.kfd; }, outputIsInput,
     Cause::Unknown, false},
    {"OutputIsTheParameters", [](MakeSfxScene& s) { s.failed = s.output = s.parameters; }, outputIsInput,
     Cause::Unknown, false},
    {"OutputBeyondTheFileSizeLimit",
     [](MakeSfxScene& s) {
         s.failed = s.output;
         // The uploader begins with the whole stub and so runs into the limit while it is being
         // written. The limit stays on until the test lifts it after the command.
         s.faults.limitFileSize(4096);
     },
     writeFailure, Cause::FileSizeLimit, false},
    {"OutputOnAFullDisk",
     [](MakeSfxScene& s) {
         QString const disk = s.faults.smallDisk(s.folder);
         // The skip leaves only this function; the test body asks IsSkipped() afterwards and
         // returns.
         if (disk.isEmpty())
             GTEST_SKIP() << s.faults.whyNoDisk();
         // The old uploader has to be on the small disk too, so that its survival can be checked
         // there.
         s.failed = s.output = writeTestFile(disk + QStringLiteral("/out.exe"), oldUploader);
     },
     writeFailure, Cause::NoSpace, false},
    {"DiagramOfAnotherTarget",
     [](MakeSfxScene& s) {
         // `failed` stays empty: the diagram and the firmware are each readable and only do not
         // match, so the failure names no file.
         s.kfd = writeTestFile(s.in("other.kfd"),
                               bytesOfKfd(kxapi::test::kfd_file(kxapi::test::simulator_fixture_body(1))));
     },
     "sfx: wrong kfd device type", Cause::Unknown, false},
    {"OldDiagramVersion",
     [](MakeSfxScene& s) {
         // Version 9 around a body that is otherwise right for target 11, so the version alone is
         // refused. No file is named here either.
         s.kfd = writeTestFile(s.in("old.kfd"), bytesOfKfd(kxapi::test::kfd_container(
                                                    9, kxapi::test::simulator_fixture_body(11))));
     },
     "sfx: unsupported kfd version", Cause::Unknown, false},
    {"UnsupportedTarget",
     [](MakeSfxScene& s) {
         // The firmware can be read, but no uploader is made for its target. The text is the
         // general "sfx error", and the file is still named.
         s.failed = s.kvx = writeTestFile(s.in("t13.kvx"), QByteArray::fromStdString(kvxText(patternBytes(100, 1), 0,
                                                                                  "0200000100120000C000")));
     },
     "sfx error", Cause::Unknown, false},
};

class MakeSfxFailure : public MakeSfx, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(MakeSfxFailure, NamesTheFileAndTheReasonAndKeepsTheOldUploader)
{
    FailureRow const& row = GetParam();
    // A program that permissions do not stop, such as one run by root, would write the file and
    // fail the row for the wrong reason.
    if (row.permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    // A local of the test body, so the scene and its faults are gone before the test object
    // removes its folder.
    MakeSfxScene scene;
    scene.folder = folder.filePath("plant");
    ASSERT_TRUE(QDir().mkdir(scene.folder));
    scene.kvx = writeTestFile(scene.in("line.kvx"),
                              QByteArray::fromStdString(kvxText(firmware, 0x200, "0510000100120000C000")));
    scene.kfd = writeTestFile(scene.in("line.kfd"),
                              bytesOfKfd(kxapi::test::kfd_file(kxapi::test::simulator_fixture_body(11))));
    scene.parameters = writeTestFile(scene.in("parameters.txt"), "Описание\v\n0\tSpeed\t0\n");
    scene.output = writeTestFile(scene.in("out.exe"), oldUploader);
    // Runs last, so that it can replace, spoil or lock the files written above.
    row.arrange(scene);
    // An ASSERT or a skip inside arrange returns from that function only, so the body has to stop
    // by itself.
    if (IsSkipped() || HasFatalFailure())
        return;
    // Taken after arrange, so that what the row itself created counts as having been there before.
    QStringList const before = entriesBelow(scene.folder);
    std::string failure;
    // Left as constructed when nothing is thrown or no file is named; its path is then empty, like
    // `failed` in those rows.
    FileFailure named;
    try {
        makeSfxCommand(optionsOf({"--kvx", scene.kvx, "--kfd", scene.kfd, "--parameters", scene.parameters,
                                  "--sfx", scene.output}));
    } catch (Sfx::Exception const& e) {
        failure = e.what();
        named = e.fileFailure();
    }
    // Lifted before the checks, so that nothing written from here on is held to the limit.
    scene.faults.limit.reset();
    EXPECT_EQ(failure, row.message);
    EXPECT_EQ(named.path(), scene.failed);
    if (!scene.failed.isEmpty()) {
        EXPECT_EQ(named.cause(), row.cause) << named.reason().toStdString();
        // Each names its reason, but an output that is one of the inputs, which the text tells.
        if (std::string(row.message) != outputIsInput) {
            EXPECT_FALSE(named.reason().isEmpty());
        }
    }
    // An empty message marks the row that succeeds. There the old uploader is replaced, so the
    // folder's content is not compared.
    if (*row.message == '\0') {
        ASSERT_EQ(payload->loadFile(scene.output.toStdString()), 0);
        EXPECT_STREQ(payload->parametersText(), "Описание\v\n0\tSpeed\t0\n");
    } else {
        EXPECT_EQ(entriesBelow(scene.folder), before) << "what was there stays, and nothing beside it";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MakeSfxFailure, ::testing::ValuesIn(failureRows), ByCaseName());

// An error code of the device library with the text of the exception it turns into.
struct ErrorRow {
    char const* name;
    // The library gives its codes through functions, so the row keeps the function and the test
    // calls it.
    int (*code)();
    char const* what;
};

void PrintTo(ErrorRow const& row, std::ostream* os)
{
    *os << row.name;
}

class ThrowOnError : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(ThrowOnError, ThrowsTheCodesException)
{
    try {
        Sfx::throwOnError(GetParam().code());
        // Reached only when throwOnError returned, which it may do for the code without an error
        // alone.
        FAIL() << "no exception";
    } catch (Sfx::Exception const& e) {
        EXPECT_STREQ(e.what(), GetParam().what);
    }
}

// The three codes at the end share the general text "sfx error"; the others have a text of their
// own.
INSTANTIATE_TEST_SUITE_P(
    Codes, ThrowOnError,
    ::testing::Values(ErrorRow{"FileRead", kxapi2_err_file_read, "sfx: failed to read file"},
                      ErrorRow{"FileWrite", kxapi2_err_file_write, "sfx: failed to write file"},
                      ErrorRow{"KfdVersion", kxapi2_err_kfd_version, "sfx: unsupported kfd version"},
                      ErrorRow{"KvxKfdTarget", kxapi2_err_kvx_kfd_target, "sfx: wrong kfd device type"},
                      ErrorRow{"UnknownTarget", kxapi2_err_unknown_target, "sfx error"},
                      ErrorRow{"TargetRom", kxapi2_err_target_rom, "sfx error"},
                      ErrorRow{"Memory", kxapi2_err_memory, "sfx error"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(ThrowOnErrorNoError, Returns)
{
    EXPECT_NO_THROW(Sfx::throwOnError(kxapi2_err_no_error()));
}

TEST(DeviceTypeOfKvxFile, NamesTheTarget)
{
    ScratchFile kvx{kvxText(patternBytes(100, 1), 0, "0300000100120000C000")};
    EXPECT_EQ(Sfx::deviceTypeOfKvxFile(kvx.c_str()), 2);
    // The narrower exception type is part of the promise: a file that cannot be read is told apart
    // from firmware of an unknown type.
    EXPECT_THROW(Sfx::deviceTypeOfKvxFile("/nonexistent.kvx"), Sfx::ExceptionFileReading);
}

TEST(DeviceTypeOfKvxFile, AnUnknownTypeIsReportedAfterAnEarlierFailureToo)
{
    ScratchFile kvx{kvxText(patternBytes(100, 1), 0, "0999000100120000C000")};
    kxapi2_init(nullptr);
    // Leaves a read failure behind in the library, which the next call must not report as its own.
    EXPECT_THROW(Sfx::deviceTypeOfKvxFile("/nonexistent.kvx"), Sfx::ExceptionFileReading);
    // The handler for the derived exception comes first; behind the base class it would never be
    // reached, and the stale failure would show only as a wrong text.
    try {
        Sfx::deviceTypeOfKvxFile(kvx.c_str());
        FAIL() << "no exception";
    } catch (Sfx::ExceptionFileReading const&) {
        FAIL() << "the earlier failure was reported";
    } catch (Sfx::Exception const& e) {
        EXPECT_STREQ(e.what(), "sfx error");
    }
}

} // namespace
