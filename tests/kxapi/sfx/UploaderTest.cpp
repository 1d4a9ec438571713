/*
 * Checks the making of an uploader file, its reading back and the register settings put before its
 * diagram, through the exported calls and their error numbers. The base fixture supplies a stub,
 * firmware and parameters and an output path beside the stub; make writes the container there, and
 * extract fills the library's one loaded uploader, which the later checks and the settings calls
 * work on. That loaded state outlives the file it came from, so tests that need it load it first.
 * Failure cases also check that the old output or the loaded uploader is unchanged and that no
 * temporary remains.
 */
#include "kxapi/api/sfx/uploader.h"
#include "AllocationFailure.h"
#include "FileSizeLimit.h"
#include "KfdBody.h"
#include "OrdinaryFileRights.h"
#include "SmallDisk.h"
#include "kfd_fixtures.h"
#include "kxapi/api/device/device_record.h"
#include "kxapi/api/device/le_bytes.h"
#include "kxapi/api/kxapi2.h"
#include "kxapi/api/library_state.h"
#include "kxapi/api/sfx/rom_image.h"
#include "tests/kxapi/device/LogCapture.h"
#include "tests/kxapi/kvx/KvxFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

// Every umask call of this program is counted: making an uploader must leave the umask alone, since
// changing it even for a moment changes the files that other threads create meanwhile.
namespace {
// Atomic so that calls from several threads are counted without a data race.
std::atomic<int> umaskCalls{0};
}

// A definition in the program is found before the one in the C library, so calls resolved by the
// dynamic linker arrive here. C linkage is needed for the name to match.
extern "C" mode_t umask(mode_t mask)
{
    ++umaskCalls;
    using Real = mode_t (*)(mode_t);
    // RTLD_NEXT looks up the next definition after this one; a plain call to umask here would
    // recurse without end.
    static Real const real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "umask"));
    return real(mask);
}

using kxapi::test::kvxText;
using kxapi::test::patternBytes;
using kxapi::test::readFile;
using kxapi::test::ScratchFile;
using kxapi::test::writeFile;

namespace {

// The explicit length of 16 keeps the zero byte after \x90, at which a plain C string would end.
// With the 300 letters the stub is 316 bytes, and that number is the offset the trailer records.
std::string const kStub = std::string("MZ\x90\0stub-program", 16) + std::string(300, 'S');
// Holds no zero byte, because the container ends the parameter text with one.
std::string const kParameters = "comment\v\nP1\t5\n";
std::string const kOldUploader = "the uploader of yesterday";

std::string toString(std::vector<std::uint8_t> const& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// Builds the expected header fields byte by byte: le32(0x510) gives 10 05 00 00, whatever the byte
// order of the machine running the test.
std::string le32(std::uint32_t value)
{
    std::string bytes(4, '\0');
    kxapi::put_le32(reinterpret_cast<std::uint8_t*>(bytes.data()), value);
    return bytes;
}

// The member order matters: kvx is built from firmwareBytes and output from the path of stub, so
// both sources have to be declared first. TearDown ignores a failed remove, since many tests end
// without an output.
class Uploader : public ::testing::Test {
protected:
    void SetUp() override { kxapi::api::reset_library(nullptr); }
    void TearDown() override { std::remove(output.c_str()); }

    // Makes an uploader without a diagram, the empty path standing for none; an empty parameters
    // path leaves the parameters out in the same way. The last argument asks for an optimised
    // compile.
    int make(char const* kvxPath, char const* parametersPath)
    {
        return kxapi2_sfx_make(output.c_str(), stub.c_str(), kvxPath, "", parametersPath, 1);
    }

    std::vector<std::uint8_t> const firmwareBytes = patternBytes(300, 5);
    ScratchFile stub{kStub, ".stub"};
    // 300 bytes from 0x120 end at 0x24C. In whole 256-byte blocks that is start 0x100 and length
    // 0x200, the numbers the tests below expect.
    ScratchFile kvx{kvxText(firmwareBytes, 0x120)};
    ScratchFile parameters{kParameters, ".txt"};
    std::string output = stub.path() + ".out";
};

// Compares the whole file, so a change to any field or to the order of the records shows. The
// sizes are 316 for the stub, 28 + 16 + 768 for the firmware, 16 for the diagram record, 14 + 1
// for the parameters and 12 for the trailer, 1171 bytes in all.
TEST_F(Uploader, ContainerLayoutIsExact)
{
    ASSERT_EQ(make(kvx.c_str(), parameters.c_str()), 0);
    std::string expected = kStub;
    // Firmware record: header with the present flag set, then the image from address 0.
    expected += le32(1) + le32(0x510) + le32(0x100) + le32(0x200) + le32(1) + le32(0x12) + le32(0xC000);
    // The sixteen hash bytes, which end the 44-byte firmware header. They begin with a zero, so
    // the length has to be given.
    expected += std::string("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff", 16);
    // The image runs from address 0 to the end of the last block, 0x100 + 0x200, although the
    // record's start is 0x100. The part below the start is stored too, as zeros.
    std::string image(0x300, '\0');
    std::copy(firmwareBytes.begin(), firmwareBytes.end(), image.begin() + 0x120);
    expected += image;
    // An empty diagram record, the parameters, the terminator and the trailer.
    expected += le32(1) + le32(0) + le32(0) + le32(0);
    expected += kParameters + std::string(1, '\0');
    // The trailer is found from the end of the file: four bytes with the offset of the first
    // record, then the eight-byte marker.
    expected += le32(static_cast<std::uint32_t>(kStub.size())) + "VAZIR PE";
    EXPECT_EQ(readFile(output), expected);

    struct stat status {};
    ASSERT_EQ(stat(output.c_str(), &status), 0);
    EXPECT_NE(status.st_mode & S_IXUSR, 0u);
}

TEST_F(Uploader, ExtractReadsBackWhatMakeWrote)
{
    ASSERT_EQ(make(kvx.c_str(), parameters.c_str()), 0);
    int32_t target = 0;
    char const* text = nullptr;
    ASSERT_EQ(kxapi2_sfx_extract(&target, output.c_str(), &text), 0);
    EXPECT_EQ(target, 11);
    EXPECT_EQ(std::string(text), kParameters);
    kxapi::LoadedUploader const& loaded = kxapi::loaded_uploader();
    EXPECT_EQ(loaded.firmware->start, 0x100u);
    EXPECT_EQ(loaded.firmware->length, 0x200u);
    EXPECT_EQ(loaded.firmware->present, 1u);
    EXPECT_TRUE(std::equal(firmwareBytes.begin(), firmwareBytes.end(), loaded.firmware->image.begin() + 0x120));
    EXPECT_EQ(loaded.diagram->length, 0u);
    // With no diagram the area still holds the pattern of an erased word target, FF FF FF 00,
    // rather than zeros.
    EXPECT_EQ(loaded.diagram->image[0], 0xFF);
    EXPECT_EQ(loaded.diagram->image[3], 0x00);

    // The answer comes back through the bool while the return value stays 0 both times, so unequal
    // hashes are no error. The all-zero record differs from the stored hash until its bytes 32 to
    // 47 are filled from it.
    kxapi_device record{};
    bool equal = false;
    EXPECT_EQ(kxapi2_sfx_kvx_hash_eq(&equal, &record), 0);
    EXPECT_FALSE(equal);
    std::copy(loaded.firmware->hash, loaded.firmware->hash + 16, record.bytes + 32);
    EXPECT_EQ(kxapi2_sfx_kvx_hash_eq(&equal, &record), 0);
    EXPECT_TRUE(equal);
}

TEST_F(Uploader, WithoutParametersOnlyTheTerminatorFollows)
{
    ASSERT_EQ(make(kvx.c_str(), ""), 0);
    std::string const file = readFile(output);
    // From the end back there are 12 trailer bytes, one terminator and the 16-byte diagram record,
    // 29 in all. The 17 bytes taken are that record and the terminator, with nothing in between.
    EXPECT_EQ(file.substr(file.size() - 13 - 16, 17), le32(1) + le32(0) + le32(0) + le32(0) + std::string(1, '\0'));
    int32_t target = 0;
    // Starts as a marker text so that an extract which left the pointer alone would be noticed.
    char const* text = "stale";
    ASSERT_EQ(kxapi2_sfx_extract(&target, output.c_str(), &text), 0);
    EXPECT_STREQ(text, "");
}

TEST_F(Uploader, TheOutputIsExecutableAsTheUmaskAllowsWithoutTheUmaskBeingTouched)
{
    // This call of the test is counted as well, so the counter is cleared after it, and the count
    // is read before the old mask is put back.
    mode_t const saved = umask(027);
    umaskCalls = 0;
    int const made = make(kvx.c_str(), parameters.c_str());
    int const calls = umaskCalls;
    umask(saved);
    ASSERT_EQ(made, 0);
    EXPECT_EQ(calls, 0);
    struct stat status {};
    ASSERT_EQ(stat(output.c_str(), &status), 0);
    // 0777 without the bits of 027 is 0750. The mask 07777 drops the file type from st_mode before
    // the comparison.
    EXPECT_EQ(status.st_mode & 07777, 0750u);
}

TEST_F(Uploader, ANullStubIsAFileErrorAndNoOutput)
{
    EXPECT_EQ(kxapi2_sfx_make(output.c_str(), nullptr, kvx.c_str(), "", "", 1), 5);
    EXPECT_NE(access(output.c_str(), F_OK), 0);
}

// The temporaries beside the output that belong to the running process.
std::vector<std::string> ownPartials(std::string const& output)
{
    std::filesystem::path const path(output);
    // The dot after the process number keeps process 12 from matching the files of process 123.
    std::string const prefix = path.filename().string() + "." + std::to_string(getpid()) + ".";
    std::vector<std::string> found;
    for (auto const& entry : std::filesystem::directory_iterator(path.parent_path())) {
        std::string const name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) == 0)
            found.push_back(name);
    }
    return found;
}

// A make killed while it writes leaves "<output>.<pid>.<n>.partial"; the next make of the same
// output removes it once that process is gone, and leaves alone what a living one still writes.
TEST_F(Uploader, StaleTemporariesOfDeadMakesAreRemovedOnTheNextMake)
{
    // Gets the number of a process that has certainly ended. The child leaves by _exit, which
    // skips the exit handlers and buffered output it inherited, and waitpid reaps it, as an
    // unreaped child would still count as an existing process.
    pid_t const child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    std::string const stale = output + "." + std::to_string(child) + ".0.partial";
    // The parent of the test program serves as a living process other than this one. The third
    // name has a word where the process number would be, so it is not a temporary of a make at
    // all.
    std::string const living = output + "." + std::to_string(getppid()) + ".3.partial";
    std::string const foreign = output + ".backup.partial";
    for (std::string const* path : {&stale, &living, &foreign})
        writeFile(*path, "half an uploader");
    ASSERT_EQ(make(kvx.c_str(), ""), 0);
    EXPECT_NE(access(stale.c_str(), F_OK), 0);
    EXPECT_EQ(readFile(living), "half an uploader");
    EXPECT_EQ(readFile(foreign), "half an uploader");
    EXPECT_TRUE(ownPartials(output).empty());
    // TearDown removes just the output, so the two files that were meant to survive are deleted
    // here.
    std::remove(living.c_str());
    std::remove(foreign.c_str());
}

TEST_F(Uploader, AFailedWriteLeavesNoTemporary)
{
    std::string const folder = output + ".d";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // A folder in the output's place: the rename over it fails after the temporary was written.
    std::string const saved = output;
    // make() reads the member, so it is pointed at the folder for one call and put back afterwards
    // for TearDown to work on the usual path.
    output = folder;
    EXPECT_EQ(make(kvx.c_str(), ""), 6);
    EXPECT_TRUE(ownPartials(folder).empty());
    output = saved;
    rmdir(folder.c_str());
}

// Each allocation of a make and of an extract in turn fails: no exception leaves the exports, each
// failure is error 9 with its log line, and the old output and the loaded uploader stay as they were.
TEST_F(Uploader, EveryAllocationFailureIsTheMemoryError)
{
    LogCapture log;
    kxapi::api::reset_library(log.stream());
    writeFile(output, "previous uploader");
    ScratchFile good{"", ".sfx"};
    ASSERT_EQ(kxapi2_sfx_make(good.c_str(), stub.c_str(), kvx.c_str(), "", parameters.c_str(), 1), 0);
    int32_t target = 0;
    char const* text = nullptr;
    ASSERT_EQ(kxapi2_sfx_extract(&target, good.c_str(), &text), 0);
    std::string const message = "\nMemory allocation error\n";
    for (int step = 0; step < 2; ++step) {
        long failing = 0;
        for (;; ++failing) {
            // The log grows over all rounds, so its size is noted and only what the round adds is
            // compared: the message exactly once.
            std::size_t const before = log.text().size();
            int result = -1;
            bool fired = false;
            {
                // The block limits the injected failure to the call under test. The checks after
                // it allocate too and must not be hit.
                kxapi::test::AllocationFailure failure(failing);
                if (step == 0)
                    result = kxapi2_sfx_make(output.c_str(), stub.c_str(), kvx.c_str(), "", parameters.c_str(), 1);
                else
                    result = kxapi2_sfx_extract(&target, good.c_str(), &text);
                fired = failure.fired();
            }
            if (!fired) {
                EXPECT_EQ(result, 0);
                break;
            }
            EXPECT_EQ(result, 9) << "step " << step << ", allocation " << failing;
            EXPECT_EQ(log.text().substr(before), message) << "allocation " << failing;
            if (step == 0) {
                EXPECT_EQ(readFile(output), "previous uploader");
            } else {
                EXPECT_EQ(kxapi::loaded_uploader().firmware->length, 0x200u);
            }
        }
        // Guards against a loop that ended at once because no failure was injected; at least three
        // allocations have to have failed.
        EXPECT_GT(failing, 2);
        // The successful last run of step 0 replaced the file, so the old content is put back.
        writeFile(output, "previous uploader");
    }
    // Takes the stream away from the library before the log capture it belongs to is destroyed.
    kxapi::api::reset_library(nullptr);
}

// An output that names one of the make's own inputs: the make is refused before anything is
// written, and that input keeps its bytes.
enum class Input { Stub, Kvx, Kfd, Parameters };

struct OwnInputRow {
    char const* name;
    Input output;
};

void PrintTo(OwnInputRow const& row, std::ostream* os)
{
    *os << row.name;
}

// The diagram is for target 11, the target of the default firmware. One for another target would
// be refused with error 20 and hide the refusal tested here.
class OutputNamingAnInput : public Uploader, public ::testing::WithParamInterface<OwnInputRow> {
protected:
    ScratchFile kfd{toString(kxapi::test::kfd_file(kxapi::test::simulator_fixture_body(11))), ".kfd"};
};

TEST_P(OutputNamingAnInput, IsRefusedAndTheInputKept)
{
    // The order has to be that of the Input enumerators, because the enumerator is the index into
    // this array.
    ScratchFile const* const inputs[] = {&stub, &kvx, &kfd, &parameters};
    ScratchFile const& named = *inputs[static_cast<int>(GetParam().output)];
    std::string const before = readFile(named.path());
    EXPECT_EQ(kxapi2_sfx_make(named.c_str(), stub.c_str(), kvx.c_str(), kfd.c_str(), parameters.c_str(), 1), 6);
    EXPECT_EQ(readFile(named.path()), before);
    EXPECT_TRUE(ownPartials(named.path()).empty());
}

// One row for each kind of input, since the output has to be compared with all four paths.
INSTANTIATE_TEST_SUITE_P(Cases, OutputNamingAnInput, ::testing::Values(
    OwnInputRow{"Stub", Input::Stub},
    OwnInputRow{"Kvx", Input::Kvx},
    OwnInputRow{"Kfd", Input::Kfd},
    OwnInputRow{"Parameters", Input::Parameters}),
    [](auto const& info) { return std::string(info.param.name); });

// An input that is no regular file is a file that cannot be opened: a folder (which opens, and
// answers its end with a size no file has), a named pipe without a writer (which would hold the make
// for ever) and a device (which answers without end, or with nothing, an empty stub the make would
// pass off as an uploader). The old uploader stays.
enum class Kind { Folder, NamedPipe, Device };

// A result of 0 marks the control row, in which the irregular file is created but not passed to
// the make.
struct IrregularInputRow {
    char const* name;
    Input input;
    Kind kind;
    int result;
};

void PrintTo(IrregularInputRow const& row, std::ostream* os)
{
    *os << row.name;
}

class IrregularInput : public Uploader, public ::testing::WithParamInterface<IrregularInputRow> {};

// Puts one irregular file in the place of the chosen input and keeps the others regular, so the
// error and the logged path can come from that input alone.
TEST_P(IrregularInput, IsAFileThatCannotBeOpened)
{
    IrregularInputRow const& row = GetParam();
    std::string const irregular = stub.path() + ".irregular";
    switch (row.kind) {
    case Kind::Folder:
        ASSERT_EQ(mkdir(irregular.c_str(), 0700), 0);
        break;
    case Kind::NamedPipe:
        ASSERT_EQ(mkfifo(irregular.c_str(), 0600), 0);
        break;
    case Kind::Device:
        // A symbolic link to the device needs no special rights, unlike creating a device node.
        // The make has to judge what the link leads to, not the link itself.
        ASSERT_EQ(symlink("/dev/zero", irregular.c_str()), 0);
        break;
    }
    writeFile(output, kOldUploader);
    // Picks the irregular path for the row's input and the regular one otherwise. The pointers
    // stay valid during the make because the strings behind them live in the test and the fixture.
    auto pick = [&](Input input, ScratchFile const& regular) {
        return row.result != 0 && row.input == input ? irregular.c_str() : regular.c_str();
    };
    LogCapture log;
    kxapi::api::reset_library(log.stream());
    int const result = kxapi2_sfx_make(output.c_str(), pick(Input::Stub, stub), pick(Input::Kvx, kvx), "",
                                       pick(Input::Parameters, parameters), 1);
    kxapi::api::reset_library(nullptr);
    // Cleans up before the checks. A folder needs rmdir; unlink removes the pipe, or the link and
    // not the device it leads to.
    if (row.kind == Kind::Folder)
        rmdir(irregular.c_str());
    else
        unlink(irregular.c_str());
    EXPECT_EQ(result, row.result);
    if (row.result != 0) {
        // The log names the irregular path and nothing else, which shows that the make stopped at
        // this input.
        EXPECT_EQ(log.text(), "\nFile open fail:\n" + irregular + "\n");
        EXPECT_EQ(readFile(output), kOldUploader);
        EXPECT_TRUE(ownPartials(output).empty());
    }
}

// The first row shows that the same set of files makes an uploader when none is irregular, so the
// failures of the others are due to the replaced input.
INSTANTIATE_TEST_SUITE_P(Cases, IrregularInput, ::testing::Values(
    IrregularInputRow{"NoneOfThem", Input::Stub, Kind::Folder, 0},
    IrregularInputRow{"AFolderAsTheStub", Input::Stub, Kind::Folder, 5},
    IrregularInputRow{"AFolderAsTheSystemSoftware", Input::Kvx, Kind::Folder, 5},
    IrregularInputRow{"AFolderAsTheParameters", Input::Parameters, Kind::Folder, 5},
    IrregularInputRow{"ANamedPipeAsTheStub", Input::Stub, Kind::NamedPipe, 5},
    IrregularInputRow{"ANamedPipeAsTheSystemSoftware", Input::Kvx, Kind::NamedPipe, 5},
    IrregularInputRow{"ANamedPipeAsTheParameters", Input::Parameters, Kind::NamedPipe, 5},
    IrregularInputRow{"ADeviceAsTheStub", Input::Stub, Kind::Device, 5},
    IrregularInputRow{"ADeviceAsTheSystemSoftware", Input::Kvx, Kind::Device, 5},
    IrregularInputRow{"ADeviceAsTheParameters", Input::Parameters, Kind::Device, 5}),
    [](auto const& info) { return std::string(info.param.name); });

// An uploader read back from a named pipe or a device: a file that cannot be opened.
TEST_F(Uploader, ExtractOfANamedPipeOrADeviceIsAFileThatCannotBeOpened)
{
    std::string const pipe = stub.path() + ".pipe";
    std::string const device = stub.path() + ".device";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", device.c_str()), 0);
    for (std::string const& path : {pipe, device}) {
        LogCapture log;
        kxapi::api::reset_library(log.stream());
        int32_t target = 0;
        char const* text = "stale";
        EXPECT_EQ(kxapi2_sfx_extract(&target, path.c_str(), &text), 5) << path;
        EXPECT_EQ(log.text(), "\nFile open fail:\n" + path + "\n");
        EXPECT_EQ(text, nullptr);
        kxapi::api::reset_library(nullptr);
    }
    unlink(pipe.c_str());
    unlink(device.c_str());
}

// The parameters are the last part of the container, so the stub and the firmware are good when
// this error occurs. The output must still not have been touched.
TEST_F(Uploader, LateFailureLeavesTheOldOutputUntouched)
{
    writeFile(output, "previous uploader");
    EXPECT_EQ(make(kvx.c_str(), "/nonexistent/parameters.txt"), 5);
    EXPECT_EQ(readFile(output), "previous uploader");
}

// Where the make cannot write its output: error 6, with errno the system's reason of the call
// that failed, the uploader that was there kept byte for byte and no temporary left beside it.
// Permissions count here as for an ordinary user, also under root.
struct OutputScene {
    // The folder the output is in, and the output.
    std::string folder;
    std::string output;
    // The changed paths with the permission bits they had before.
    std::vector<std::pair<std::string, mode_t>> modes;
    std::unique_ptr<FileSizeLimit> limit;
    std::unique_ptr<SmallDisk> disk;

    // Gives `path` the mode for the case; its own comes back when the scene goes.
    void keepMode(std::string const& path, mode_t mode)
    {
        // Reads the old mode before changing it, so the destructor can restore it even if the
        // chmod fails. An ASSERT in here returns from this method only; the test looks at
        // HasFailure before it goes on.
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        modes.emplace_back(path, status.st_mode & 07777);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
    }
    ~OutputScene()
    {
        // Goes backwards so that a path changed twice ends with its first mode, and so that later
        // changes are undone while the earlier ones still hold.
        for (auto it = modes.rbegin(); it != modes.rend(); ++it)
            chmod(it->first.c_str(), it->second);
    }
};

struct UnwritableOutputRow {
    char const* name;
    // Given a fresh folder with the old uploader "out.exe" in it.
    std::function<void(OutputScene&)> arrange;
    // The error number the make leaves, 0 when it writes the uploader.
    int error;
    // Marks rows that mean something only where file permissions are enforced; elsewhere the test
    // skips them.
    bool permissions;
};

void PrintTo(UnwritableOutputRow const& row, std::ostream* os)
{
    *os << row.name;
}

// The read-only uploader has to be refused although a rename needs rights on the folder and not on
// the file it replaces. The size limit of 200 bytes is below the 316 of the stub, so the write
// itself fails with EFBIG.
UnwritableOutputRow const unwritableOutputRows[] = {
    {"AWritableUploaderIsReplaced", [](OutputScene&) {}, 0, false},
    {"AReadOnlyUploader", [](OutputScene& scene) { scene.keepMode(scene.output, 0444); }, EACCES, true},
    {"AReadOnlyFolder", [](OutputScene& scene) { scene.keepMode(scene.folder, 0555); }, EACCES, true},
    {"AFolderThatIsGone", [](OutputScene& scene) { scene.output = scene.folder + "/gone/out.exe"; }, ENOENT,
     false},
    {"AFolderInItsPlace",
     [](OutputScene& scene) {
         // The scene's output is moved to a new name, so the old uploader stays in the folder as a
         // file that must not change either.
         scene.output = scene.folder + "/folder.exe";
         ASSERT_EQ(mkdir(scene.output.c_str(), 0700), 0);
     },
     EISDIR, false},
    {"TheFileSizeLimit", [](OutputScene& scene) { scene.limit = std::make_unique<FileSizeLimit>(200); },
     EFBIG, false},
    {"AFullDisk",
     [](OutputScene& scene) {
         std::string const disk = scene.folder + "/disk";
         ASSERT_EQ(mkdir(disk.c_str(), 0700), 0);
         scene.disk = std::make_unique<SmallDisk>(disk, 64);
         // A skip or a failed assertion leaves just this lambda, so the test has to ask for both
         // states after arranging the scene.
         if (!scene.disk->mounted())
             GTEST_SKIP() << scene.disk->whyNot();
         scene.output = disk + "/out.exe";
         // The old uploader is written before the disk is filled, as there would be no room for it
         // afterwards.
         writeFile(scene.output, kOldUploader);
         ASSERT_TRUE(scene.disk->fill());
     },
     ENOSPC, false},
};

class UnwritableOutput : public Uploader, public ::testing::WithParamInterface<UnwritableOutputRow> {};

// The names under `folder`, with the bytes of each plain file.
std::vector<std::string> folderContents(std::string const& folder)
{
    // Sorted because a directory is listed in no fixed order. Plain files appear as name=bytes and
    // other entries with a slash, so one comparison of two lists finds changed bytes, missing
    // files and leftover temporaries.
    std::vector<std::string> entries;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(folder))
        entries.push_back(entry.path().string() +
                          (entry.is_regular_file() ? "=" + readFile(entry.path().string()) : "/"));
    std::sort(entries.begin(), entries.end());
    return entries;
}

TEST_P(UnwritableOutput, FailsWithTheReasonAndKeepsTheOldUploader)
{
    if (GetParam().permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    std::string const folder = stub.path() + ".case";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    {
        // The scene has its own block so that its destructor gives the folders their modes back
        // before remove_all; a folder left at 0555 could not be emptied by an ordinary user.
        OutputScene scene{folder, folder + "/out.exe", {}, nullptr, nullptr};
        writeFile(scene.output, kOldUploader);
        GetParam().arrange(scene);
        if (!IsSkipped() && !HasFailure()) {
            std::vector<std::string> const before = folderContents(folder);
            // Cleared so that a stale value cannot pass for the reason, and copied right after the
            // make because the calls that follow may change errno.
            errno = 0;
            int const result =
                kxapi2_sfx_make(scene.output.c_str(), stub.c_str(), kvx.c_str(), "", parameters.c_str(), 1);
            int const error = errno;
            // Lifts the file size limit before the results are checked, so it no longer applies to
            // what the test itself writes.
            scene.limit.reset();
            if (GetParam().error == 0) {
                EXPECT_EQ(result, 0);
                EXPECT_EQ(readFile(scene.output).substr(0, kStub.size()), kStub);
            } else {
                EXPECT_EQ(result, 6);
                EXPECT_EQ(error, GetParam().error) << std::strerror(error);
                EXPECT_EQ(folderContents(folder), before) << "the old uploader stays and nothing beside it";
            }
        }
    }
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableOutput, ::testing::ValuesIn(unwritableOutputRows),
                         [](auto const& info) { return std::string(info.param.name); });

// The firmware's device type 0x510 belongs to target 11 and the diagram is made for target 10. The
// mismatch is error 20.
TEST_F(Uploader, ADiagramForAnotherTargetIsRefusedBeforeTheOutputExists)
{
    ScratchFile kfd{toString(kxapi::test::kfd_file(kxapi::test::simulator_fixture_body(10))), ".kfd"};
    EXPECT_EQ(kxapi2_sfx_make(output.c_str(), stub.c_str(), kvx.c_str(), kfd.c_str(), "", 1), 20);
    EXPECT_NE(access(output.c_str(), F_OK), 0);
}

// Compiles the same diagram directly and compares it with the one that went through the file. The
// prefill comes first so that the filler between the compiled length and the end of the last block
// is the same on both sides.
TEST_F(Uploader, TheCompiledDiagramTravelsInWholeBlocks)
{
    ScratchFile kfd{toString(kxapi::test::kfd_file(kxapi::test::simulator_fixture_body(11))), ".kfd"};
    ASSERT_EQ(kxapi2_sfx_make(output.c_str(), stub.c_str(), kvx.c_str(), kfd.c_str(), "", 1), 0);
    auto expected = kxapi::diagram_image_new();
    kxapi::diagram_prefill(*expected, 11);
    int target = 0;
    ASSERT_TRUE(kxapi::rom_image_from_kfd(*expected, kxapi::kxapi_diagram_image::kCapacity, &target, kfd.c_str(), true));
    ASSERT_GT(expected->length, 0u);
    int32_t extracted = 0;
    char const* text = nullptr;
    ASSERT_EQ(kxapi2_sfx_extract(&extracted, output.c_str(), &text), 0);
    kxapi::kxapi_diagram_image const& diagram = *kxapi::loaded_uploader().diagram;
    EXPECT_EQ(diagram.length, kxapi::round_up_to_block(expected->length));
    EXPECT_TRUE(std::equal(diagram.image.begin(), diagram.image.begin() + diagram.length, expected->image.begin()));
}

// Broken containers: every offset and length is checked against the file and the images.
struct BadContainerRow {
    char const* name;
    // Edits the bytes of a good container in place. The second argument is the size of the stub,
    // which is where the firmware record begins.
    std::function<void(std::string&, std::size_t stubSize)> damage;
};

class BadContainer : public Uploader, public ::testing::WithParamInterface<BadContainerRow> {};

// A good uploader is loaded first, so that the refusal can be checked against something. The text
// pointer from that first extract has to stay readable after the failed one, which may not free or
// replace the loaded parameters.
TEST_P(BadContainer, IsRefusedWithFileReadAndTheLoadedUploaderKept)
{
    ASSERT_EQ(make(kvx.c_str(), parameters.c_str()), 0);
    int32_t target = 0;
    char const* text = nullptr;
    ASSERT_EQ(kxapi2_sfx_extract(&target, output.c_str(), &text), 0);
    std::string file = readFile(output);
    GetParam().damage(file, kStub.size());
    ScratchFile broken(file, ".sfx");
    int32_t otherTarget = -1;
    char const* otherText = "stale";
    EXPECT_EQ(kxapi2_sfx_extract(&otherTarget, broken.c_str(), &otherText), 5);
    EXPECT_EQ(otherText, nullptr);
    EXPECT_EQ(kxapi::loaded_uploader().firmware->length, 0x200u);
    EXPECT_EQ(std::string(text), kParameters);
}

// Overwrites four bytes within the string and does not extend it, so `at` + 4 must not pass its
// end.
void putLe32(std::string& file, std::size_t at, std::uint32_t value)
{
    kxapi::put_le32(reinterpret_cast<std::uint8_t*>(file.data() + at), value);
}

// From the start s of the firmware record, its start address is at s + 8 and its length at s + 12.
// The trailer's offset is 12 bytes before the end. The eight bytes of TooShort are a correct
// marker with no room for an offset.
INSTANTIATE_TEST_SUITE_P(Cases, BadContainer, ::testing::Values(
    BadContainerRow{"NoMarker", [](std::string& f, std::size_t) { f[f.size() - 1] = 'X'; }},
    BadContainerRow{"TooShort", [](std::string& f, std::size_t) { f = "VAZIR PE"; }},
    BadContainerRow{"NegativeOffset", [](std::string& f, std::size_t) { putLe32(f, f.size() - 12, 0x80000000u); }},
    BadContainerRow{"OffsetBeyondTrailer", [](std::string& f, std::size_t) {
        // The offset equals the file size, so the record would begin behind the trailer.
        putLe32(f, f.size() - 12, static_cast<std::uint32_t>(f.size())); }},
    BadContainerRow{"OffsetLeavesNoHeader", [](std::string& f, std::size_t) {
        // Leaves 8 bytes between the offset and the trailer, fewer than the 44 of a firmware
        // header.
        putLe32(f, f.size() - 12, static_cast<std::uint32_t>(f.size() - 20)); }},
    BadContainerRow{"FirmwareLengthBeyondPayload", [](std::string& f, std::size_t s) { putLe32(f, s + 12, 0x10000); }},
    BadContainerRow{"FirmwareBeyondImage", [](std::string& f, std::size_t s) { putLe32(f, s + 8, 0xFFFFFF00u); }},
    // The firmware is written in whole blocks from its start: a record off the blocks would have
    // its last block written from beyond its image.
    BadContainerRow{"FirmwareStartOffABlock", [](std::string& f, std::size_t s) { putLe32(f, s + 8, 0x80); }},
    BadContainerRow{"FirmwareLengthOffABlock", [](std::string& f, std::size_t s) { putLe32(f, s + 12, 0x180); }},
    BadContainerRow{"DiagramLengthBeyondPayload", [](std::string& f, std::size_t s) {
        // The diagram record follows the 44-byte firmware header and the 0x300 image bytes, with
        // its length 12 bytes in. Only the 15 bytes of parameters and terminator are left behind
        // that record, far fewer than 0x1000.
        putLe32(f, s + 44 + 0x300 + 12, 0x1000); }},
    BadContainerRow{"DiagramBeyondImage", [](std::string& f, std::size_t s) {
        // So close to the 32-bit limit that adding 16 wraps round to 0; a check done by a 32-bit
        // sum could take it for a small length.
        putLe32(f, s + 44 + 0x300 + 12, 0xFFFFFFF0u); }},
    BadContainerRow{"CutInsideTheFirmware", [](std::string& f, std::size_t s) {
        // Keeps the true trailer and cuts the file after the header and 56 bytes of the image, so
        // the offset and the marker are right but the firmware is incomplete.
        std::string trailer = f.substr(f.size() - 12);
        f = f.substr(0, s + 100) + trailer; }}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(Uploader, ExtractOfAMissingFileFails)
{
    int32_t target = 0;
    char const* text = nullptr;
    EXPECT_EQ(kxapi2_sfx_extract(&target, "/nonexistent/u.sfx", &text), 5);
}

// Register settings put in front of the loaded diagram.
class Properties : public Uploader {
protected:
    // Makes and extracts an uploader whose device type, the first four hex digits of the
    // attributes, decides how the settings are laid out. The asserts return from this helper only,
    // so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void load(std::string const& attributes)
    {
        ScratchFile firmware{kvxText(firmwareBytes, 0, attributes)};
        ASSERT_EQ(make(firmware.c_str(), ""), 0);
        int32_t target = 0;
        char const* text = nullptr;
        ASSERT_EQ(kxapi2_sfx_extract(&target, output.c_str(), &text), 0);
    }
    std::vector<std::uint8_t> diagramHead(std::size_t count) const
    {
        auto const& image = kxapi::loaded_uploader().diagram->image;
        return {image.begin(), image.begin() + static_cast<long>(count)};
    }
};

// An entry is the register address with bit 15 set and then the value, both low byte first. Value
// 0 goes to 0x506, giving 06 85 34 12, and value 15 to 0x515. The 14 zeros between produce no
// entries. A filler 00 80 00 00 completes the group of three, and a 0 is placed after every three
// bytes.
TEST_F(Properties, WordTargetPacksThreeEntriesInSixteenBytes)
{
    ASSERT_NO_FATAL_FAILURE(load("0510000100120000C000"));
    // Exactly `count` values are read: a shorter array is enough.
    std::unique_ptr<std::uint32_t[]> values(new std::uint32_t[16]{0x1234});
    values[15] = 0xABCD;
    ASSERT_EQ(kxapi2_sfx_set_properties(values.get(), 16), 0);
    std::vector<std::uint8_t> const expected = {0x06, 0x85, 0x34, 0x00, 0x12, 0x15, 0x85, 0x00,
                                                0xCD, 0xAB, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00,
                                                0xFF, 0xFF, 0xFF, 0x00};
    EXPECT_EQ(diagramHead(20), expected);
    EXPECT_EQ(kxapi::loaded_uploader().diagram->length, 256u);
}

TEST_F(Properties, OnlyCountValuesAreRead)
{
    ASSERT_NO_FATAL_FAILURE(load("0510000100120000C000"));
    // The array holds exactly two values on the heap, so reading a third would be an access
    // outside it that a memory checker can report.
    std::unique_ptr<std::uint32_t[]> values(new std::uint32_t[2]{7, 9});
    ASSERT_EQ(kxapi2_sfx_set_properties(values.get(), 2), 0);
    std::vector<std::uint8_t> const expected = {0x06, 0x85, 0x07, 0x00, 0x00, 0x07, 0x85, 0x00,
                                                0x09, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00};
    EXPECT_EQ(diagramHead(16), expected);
}

// The second table has its value at index 1, so its address is 0x423, and it lands before the
// entry for 0x422. Each call rounds the length up: 4 bytes become 256, and 256 + 4 become 512.
TEST_F(Properties, ByteTargetKeepsEntriesAsTheyAreAndASecondTableGoesInFront)
{
    ASSERT_NO_FATAL_FAILURE(load("0300000100120000C000"));
    std::uint32_t first[1] = {0x0102};
    std::uint32_t second[2] = {0, 0x0304};
    ASSERT_EQ(kxapi2_sfx_set_properties(first, 1), 0);
    ASSERT_EQ(kxapi2_sfx_set_properties(second, 2), 0);
    // Base 1058 = 0x422 for target 2.
    std::vector<std::uint8_t> const expected = {0x23, 0x84, 0x04, 0x03, 0x22, 0x84, 0x02, 0x01};
    EXPECT_EQ(diagramHead(8), expected);
    EXPECT_EQ(kxapi::loaded_uploader().diagram->length, 512u);
}

TEST_F(Properties, TooManyValuesOrNoFirmware)
{
    std::uint32_t values[16] = {};
    // Empties the loaded uploader, so that even a count of zero is refused when there is no
    // firmware to tell the target.
    kxapi::loaded_uploader() = kxapi::LoadedUploader{};
    EXPECT_EQ(kxapi2_sfx_set_properties(values, 0), 1);
    ASSERT_NO_FATAL_FAILURE(load("0510000100120000C000"));
    // The array has 16 values, so a count of 17 has to be refused before the values are read.
    EXPECT_EQ(kxapi2_sfx_set_properties(values, 17), 1);
}

// Every device type code of the device table, and one it does not know: an uploader is made and
// read back for the targets an uploader serves, with the diagram area prefilled and the settings
// laid out as the target stores its data, from the target's register base on; every other
// target is refused before the output exists.
struct TargetRow {
    char const* name;
    char const* deviceType;
    int target;
    // 0 for a target no uploader serves.
    std::uint16_t registerBase;
    // True where a diagram uses all four bytes of each group, false where the fourth is kept at 0.
    bool storesBytes;
};

void PrintTo(TargetRow const& row, std::ostream* os)
{
    *os << row.name;
}

class UploaderTarget : public Properties, public ::testing::WithParamInterface<TargetRow> {};

// Unserved targets must fail in the make with error 15. For the others the uploader is loaded, the
// prefill is checked before any settings change it, and then one setting is written and compared
// byte by byte.
TEST_P(UploaderTarget, IsServedWithItsRegistersOrRefused)
{
    TargetRow const& row = GetParam();
    std::string const attributes = std::string(row.deviceType) + "000100120000C000";
    if (row.registerBase == 0) {
        ScratchFile firmware{kvxText(firmwareBytes, 0, attributes)};
        EXPECT_EQ(make(firmware.c_str(), ""), 15);
        EXPECT_NE(access(output.c_str(), F_OK), 0) << "no output";
        return;
    }
    ASSERT_NO_FATAL_FAILURE(load(attributes));
    int32_t target = 0;
    char const* text = nullptr;
    // load() drops the target number it gets, so the file is extracted once more to compare it.
    ASSERT_EQ(kxapi2_sfx_extract(&target, output.c_str(), &text), 0);
    EXPECT_EQ(target, row.target);
    // The empty diagram area as the controller keeps it: a word target's fourth bytes are 0.
    std::uint8_t const fourth = row.storesBytes ? 0xFF : 0x00;
    EXPECT_EQ(diagramHead(4), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, fourth}));
    // The zero at index 0 is left out and the value at index 1 goes to the register after the
    // base. For base 1286, or 0x506, the address is 0x507 with bit 15 set, 0x8507, stored as 07
    // 85.
    std::uint32_t values[2] = {0, 0x1234};
    ASSERT_EQ(kxapi2_sfx_set_properties(values, 2), 0);
    std::uint16_t const address = (row.registerBase + 1) | 0x8000;
    std::uint8_t const lo = address & 0xFF;
    std::uint8_t const hi = address >> 8;
    // The byte target stores the bare entry. The word target adds two fillers of address 0x8000
    // and value 0 to reach three entries, then spreads the 12 bytes over 16 with a 0 at the end of
    // each four.
    std::vector<std::uint8_t> const expected =
        row.storesBytes ? std::vector<std::uint8_t>{lo, hi, 0x34, 0x12}
                        : std::vector<std::uint8_t>{lo, hi, 0x34, 0, 0x12, 0x00, 0x80, 0, 0x00, 0x00, 0x00, 0,
                                                    0x80, 0x00, 0x00, 0};
    EXPECT_EQ(diagramHead(expected.size()), expected);
}

// The register base has to be right for every served target, as it is the one thing that differs
// between rows of the same storage kind.
INSTANTIATE_TEST_SUITE_P(DeviceTypes, UploaderTarget, ::testing::Values(
    TargetRow{"Target1", "0102", 1, 1347, false},
    TargetRow{"Target2", "0300", 2, 1058, true},
    TargetRow{"Target3", "0400", 3, 1058, true},
    TargetRow{"Target4", "0450", 4, 1058, true},
    TargetRow{"Target5", "0350", 5, 1058, true},
    TargetRow{"Target6", "0103", 6, 1286, false},
    TargetRow{"Target7", "0460", 7, 1058, true},
    TargetRow{"Target8", "0470", 8, 1058, true},
    TargetRow{"Target9", "0461", 9, 1058, true},
    TargetRow{"Target10", "0500", 10, 1286, false},
    TargetRow{"Target11", "0510", 11, 1286, false},
    TargetRow{"Target12", "0104", 12, 1286, false},
    TargetRow{"Target13", "0200", 13, 0, false},
    TargetRow{"Target14", "0522", 14, 1286, false},
    TargetRow{"Target15", "0521", 15, 1286, false},
    TargetRow{"Target16", "0105", 16, 1286, false},
    TargetRow{"Target18", "0511", 18, 1286, false},
    TargetRow{"Target19", "0530", 19, 1286, false},
    TargetRow{"Target21", "0540", 21, 1286, false},
    TargetRow{"Target24", "0570", 24, 1286, false},
    TargetRow{"AnUnknownDeviceType", "0999", 0, 0, false}),
    [](auto const& info) { return std::string(info.param.name); });

// The settings go in front of the diagram within the 2 MiB image: the room they need is counted
// with the diagram's, to the byte. One nonzero value takes 16 bytes on a word target (the entry and
// two fillers) and 4 on a byte target.
struct RoomRow {
    char const* name;
    char const* attributes;
    // Set directly on the loaded record, so it need not be a whole number of blocks as a length
    // read from a file is.
    std::uint32_t diagramLength;
    int error;
};

void PrintTo(RoomRow const& row, std::ostream* os)
{
    *os << row.name;
}

class PropertiesRoom : public Properties, public ::testing::WithParamInterface<RoomRow> {};

// Fills the image with a pattern up to the row's length, so a diagram that was moved by a wrong
// distance or cut would not compare equal.
TEST_P(PropertiesRoom, CountsTheSettingsWithTheDiagram)
{
    RoomRow const& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(load(row.attributes));
    kxapi::kxapi_diagram_image& diagram = *kxapi::loaded_uploader().diagram;
    std::vector<std::uint8_t> const content = patternBytes(row.diagramLength, 3);
    std::copy(content.begin(), content.end(), diagram.image.begin());
    diagram.length = row.diagramLength;
    std::uint32_t values[1] = {0x1234};
    EXPECT_EQ(kxapi2_sfx_set_properties(values, 1), row.error);
    // In the accepted rows the settings take exactly the room that was left, 16 or 4 bytes, so the
    // diagram starts there and ends at the end of the image. After a refusal it must still start
    // at 0.
    std::size_t const prefix = row.error == 0 ? kxapi::kxapi_diagram_image::kCapacity - row.diagramLength : 0;
    EXPECT_EQ(diagram.length, row.error == 0 ? kxapi::kxapi_diagram_image::kCapacity : row.diagramLength);
    EXPECT_TRUE(std::equal(content.begin(), content.end(), diagram.image.begin() + static_cast<long>(prefix)))
        << "the diagram follows the settings whole, or stays where it was";
}

constexpr std::uint32_t kImage = kxapi::kxapi_diagram_image::kCapacity;

// Each pair of rows differs by one byte: on a word target 16 bytes before the end still fit, and
// with 15 left the settings are refused with error 16. On a byte target the same happens at 4 and
// 3.
INSTANTIATE_TEST_SUITE_P(Cases, PropertiesRoom, ::testing::Values(
    RoomRow{"WordTargetFillsTheImage", "0510000100120000C000", kImage - 16, 0},
    RoomRow{"WordTargetOneByteBeyondTheImage", "0510000100120000C000", kImage - 15, 16},
    RoomRow{"ByteTargetFillsTheImage", "0300000100120000C000", kImage - 4, 0},
    RoomRow{"ByteTargetOneByteBeyondTheImage", "0300000100120000C000", kImage - 3, 16}),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace
