// The road of a refused rename: the content is written into the target itself, with a copy of the
// old content beside it until the new one reads back. A write cut midway loses nothing: the old
// content is back and no copy is left. The rename is refused for real where a file is mounted over
// the target, in a mount namespace of the case's own.

#include "ChildRun.h"
#include "FileSizeLimit.h"
#include "PrivateFileSystem.h"
#include "SafeSaveFolder.h"

#include "safesave/InPlaceWrite.h"
#include "safesave/SafeSave.h"
#include "safesave/TargetFolder.h"

#include <QString>

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace {

std::string const inPlaceOld(2048, 'o');
std::string const inPlaceNew(256 * 1024, 'n');

bool writeInPlace(SafeSaveFolder const& folder, std::string const& bytes, SafeSave::Failure& failure)
{
    return InPlaceWrite::replace(folder.file("d.kfd"), TargetFolder(folder.path, "d.kfd"), bytes.data(),
                                 bytes.size(), 0644, &failure);
}

TEST(InPlaceWrite, ReplacesTheContentAndRemovesTheCopy)
{
    SafeSaveFolder folder;
    folder.put("d.kfd", inPlaceOld, 0600);
    SafeSave::Failure failure;
    ASSERT_TRUE(writeInPlace(folder, inPlaceNew, failure)) << std::strerror(failure.error);
    EXPECT_EQ(folder.read("d.kfd"), inPlaceNew);
    EXPECT_EQ(SafeSaveFolder::modeOf(folder.file("d.kfd")), 0600u);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"d.kfd"});
}

TEST(InPlaceWrite, CreatesAMissingTarget)
{
    SafeSaveFolder folder;
    SafeSaveUmask const mask(022);
    SafeSave::Failure failure;
    ASSERT_TRUE(writeInPlace(folder, inPlaceNew, failure));
    EXPECT_EQ(folder.read("d.kfd"), inPlaceNew);
    EXPECT_EQ(SafeSaveFolder::modeOf(folder.file("d.kfd")), 0644u);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"d.kfd"});
}

struct InPlaceFailureRow {
    char const* name;
    bool targetExists;
    rlim_t limit;
    std::size_t size;
    SafeSave::Step step;
};

void PrintTo(InPlaceFailureRow const& row, std::ostream* out)
{
    *out << row.name;
}

class InPlaceWriteFailure : public ::testing::TestWithParam<InPlaceFailureRow> {};

TEST_P(InPlaceWriteFailure, KeepsTheOldContent)
{
    SafeSaveFolder folder;
    InPlaceFailureRow const& row = GetParam();
    if (row.targetExists)
        folder.put("d.kfd", inPlaceOld, 0600);
    SafeSave::Failure failure;
    bool saved = true;
    {
        FileSizeLimit const limit(row.limit);
        saved = writeInPlace(folder, std::string(row.size, 'n'), failure);
    }
    ASSERT_FALSE(saved);
    EXPECT_EQ(failure.step, row.step);
    EXPECT_EQ(failure.error, EFBIG);
    if (row.targetExists) {
        EXPECT_EQ(folder.read("d.kfd"), inPlaceOld);
        EXPECT_EQ(SafeSaveFolder::modeOf(folder.file("d.kfd")), 0600u);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"d.kfd"});
    } else {
        EXPECT_TRUE(folder.names().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InPlaceWriteFailure,
                         ::testing::Values(InPlaceFailureRow{"NewContentCut", true, 64 * 1024, 256 * 1024,
                                                             SafeSave::Step::Write},
                                           InPlaceFailureRow{"NoRoomForTheCopy", true, 1024, 100,
                                                             SafeSave::Step::Replace},
                                           InPlaceFailureRow{"NewTargetCut", false, 64 * 1024, 256 * 1024,
                                                             SafeSave::Step::Write}),
                         [](auto const& info) { return std::string(info.param.name); });

// A file mounted over the target (as a container mounts one) refuses the rename with EBUSY: the
// save writes into the mounted file instead, keeps its mode and leaves nothing beside it.
TEST(InPlaceWrite, IsTheRoadOfARenameRefusedForReal)
{
    SafeSaveFolder folder;
    std::string const disk = folder.file("disk");
    ASSERT_EQ(::mkdir(disk.c_str(), 0700), 0);
    ChildEnd const end = runInChild([&] {
        if (!PrivateFileSystem::mount(QString::fromStdString(disk), 1024 * 1024).empty())
            _exit(3);
        std::string const mounted = disk + "/held.kfd";
        std::string const target = disk + "/d.kfd";
        folder.put("disk/held.kfd", inPlaceOld, 0640);
        folder.put("disk/d.kfd", "", 0600);
        if (::mount(mounted.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0)
            _exit(3);
        SafeSave::Failure failure;
        bool const saved = SafeSave::replace(target, inPlaceNew.data(), inPlaceNew.size(), 0666, &failure);
        bool const kept = SafeSaveFolder::bytesOf(target) == inPlaceNew && SafeSaveFolder::modeOf(target) == 0640u;
        std::vector<std::string> const left = SafeSaveFolder::namesIn(disk);
        bool const clean = left == std::vector<std::string>{"d.kfd", "held.kfd"};
        ::umount2(target.c_str(), MNT_DETACH);
        _exit(saved && kept && clean ? 0 : 1);
    });
    if (end.exitCode == 3) {
        std::string const noneHere = PrivateFileSystem::whyNoneHere();
        ASSERT_NE(noneHere, "") << "no file could be mounted over another, though the machine grants a mount namespace";
        GTEST_SKIP() << "no file can be mounted over another here: " << noneHere;
    }
    EXPECT_TRUE(end.inTime);
    EXPECT_EQ(end.exitCode, 0) << end.standardError;
}

} // namespace
