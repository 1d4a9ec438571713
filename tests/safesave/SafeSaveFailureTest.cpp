// A safe save that fails keeps the old file byte for byte, its mode with it, and leaves nothing
// beside it; the failure tells the step and the system's error number. The full disk is a real one
// where the machine allows it, the file size limit the process's own.

#include "FileSizeLimit.h"
#include "SafeSaveFolder.h"
#include "SmallDisk.h"

#include "safesave/SafeSave.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

namespace {

std::string const failureOld = "the log of yesterday";

struct FailureScene {
    // The file saved over.
    std::string target;
    std::unique_ptr<FileSizeLimit> limit;
    std::unique_ptr<SmallDisk> disk;
};

struct FailureRow {
    char const* name;
    // Given the case's folder with the old file "old.txt" in it (0600), and the target set to it.
    std::function<void(SafeSaveFolder const&, FailureScene&)> arrange;
    std::size_t size;
    // The error number and the step; 0 for a save that succeeds.
    int error;
    SafeSave::Step step;
};

void PrintTo(FailureRow const& row, std::ostream* out)
{
    *out << row.name;
}

// The target on a disk of the case's own that is full: the old file "old.txt" with `old`, else the
// new file "new.txt".
void placeOnAFullDisk(SafeSaveFolder const& folder, FailureScene& scene, bool old)
{
    std::string const disk = folder.file("disk");
    ASSERT_EQ(::mkdir(disk.c_str(), 0700), 0);
    scene.disk = std::make_unique<SmallDisk>(disk, 64);
    if (!scene.disk->mounted())
        GTEST_SKIP() << scene.disk->whyNot();
    scene.target = old ? folder.put("disk/old.txt", failureOld, 0600) : disk + "/new.txt";
    ASSERT_TRUE(scene.disk->fill());
}

FailureRow const failureRows[] = {
    {"AWriteWithinTheRoom", [](SafeSaveFolder const&, FailureScene&) {}, 1000, 0, SafeSave::Step::Open},
    {"BeyondTheFileSizeLimit",
     [](SafeSaveFolder const&, FailureScene& scene) { scene.limit = std::make_unique<FileSizeLimit>(4096); }, 16000,
     EFBIG, SafeSave::Step::Write},
    {"OnAFullDisk", [](SafeSaveFolder const& folder, FailureScene& scene) { placeOnAFullDisk(folder, scene, true); },
     // Less than a page: the file system takes it into its cache and finds no room for it there.
     3000, ENOSPC, SafeSave::Step::Write},
    {"OntoAFolder",
     [](SafeSaveFolder const& folder, FailureScene& scene) {
         scene.target = folder.file("logs");
         ASSERT_EQ(::mkdir(scene.target.c_str(), 0700), 0);
     },
     100, EISDIR, SafeSave::Step::Open},
    {"IntoAFolderThatIsGone",
     [](SafeSaveFolder const& folder, FailureScene& scene) { scene.target = folder.file("gone/old.txt"); }, 100,
     ENOENT, SafeSave::Step::Open},
    {"BelowAFile",
     [](SafeSaveFolder const& folder, FailureScene& scene) { scene.target = folder.file("old.txt/log.txt"); }, 100,
     ENOTDIR, SafeSave::Step::Open},
    {"OfNoName", [](SafeSaveFolder const&, FailureScene& scene) { scene.target.clear(); }, 100, ENOENT,
     SafeSave::Step::Open},
    {"ANewFileOnAFullDisk",
     [](SafeSaveFolder const& folder, FailureScene& scene) { placeOnAFullDisk(folder, scene, false); },
     3000, ENOSPC, SafeSave::Step::Write},
};

class SafeSaveFailure : public ::testing::TestWithParam<FailureRow> {};

TEST_P(SafeSaveFailure, KeepsTheOldFileWholeAndLeavesNothingBesideIt)
{
    SafeSaveFolder folder;
    FailureScene scene;
    scene.target = folder.put("old.txt", failureOld, 0600);
    GetParam().arrange(folder, scene);
    if (IsSkipped() || HasFatalFailure())
        return;
    std::string const bytes(GetParam().size, 'x');
    std::string const where = scene.disk ? folder.file("disk") : folder.path;
    std::vector<std::string> const before = SafeSaveFolder::namesIn(where);
    std::string const old = SafeSaveFolder::bytesOf(scene.target);

    SafeSave::Failure failure;
    bool const saved = SafeSave::replace(scene.target, bytes.data(), bytes.size(), 0666, &failure);
    scene.limit.reset();

    if (GetParam().error == 0) {
        EXPECT_TRUE(saved) << std::strerror(failure.error);
        EXPECT_EQ(SafeSaveFolder::bytesOf(scene.target), bytes);
        EXPECT_EQ(SafeSaveFolder::modeOf(scene.target), 0600u);
        EXPECT_EQ(SafeSaveFolder::namesIn(where), before);
        return;
    }
    ASSERT_FALSE(saved);
    EXPECT_EQ(failure.error, GetParam().error) << std::strerror(failure.error);
    EXPECT_EQ(failure.step, GetParam().step);
    EXPECT_EQ(SafeSaveFolder::bytesOf(scene.target), old);
    EXPECT_EQ(SafeSaveFolder::namesIn(where), before);
    if (!scene.target.empty() && GetParam().error != EISDIR) {
        EXPECT_EQ(SafeSaveFolder::modeOf(scene.target), old == "(none)" ? 0u : 0600u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SafeSaveFailure, ::testing::ValuesIn(failureRows),
                         [](auto const& info) { return std::string(info.param.name); });

} // namespace
