// The safe save on real files: a target replaced whole with nothing left beside it, for names up
// to the system's limit in both scripts; the old file's mode kept and a new file's mode under the
// umask; a link kept and the file it names replaced; and a save killed between its last two steps,
// whose complete file beside the target the next save of the same target removes.

#include "RenameKill.h"
#include "SafeSaveFolder.h"

#include "safesave/SafeSave.h"
#include "safesave/SideName.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string const saveOld = "the diagram of yesterday";
std::string const saveNew(70000, 'n');

bool saveReplace(std::string const& path, std::string const& bytes, SafeSave::Failure* failure = nullptr)
{
    SafeSave::Failure ignored;
    return SafeSave::replace(path, bytes.data(), bytes.size(), 0666, failure ? failure : &ignored);
}

struct LongNameRow {
    std::size_t bytes;
    bool cyrillic;
};

void PrintTo(LongNameRow const& row, std::ostream* out)
{
    *out << row.bytes << (row.cyrillic ? " bytes of Cyrillic" : " bytes of Latin");
}

class SafeSaveLongName : public ::testing::TestWithParam<LongNameRow> {};

// A name up to the limit is saved over, and a save killed on it is cleared by the next one.
TEST_P(SafeSaveLongName, IsSavedOverAndItsLeftoverCleared)
{
    SafeSaveFolder folder;
    std::string const name = safeSaveName(GetParam().bytes, GetParam().cyrillic);
    ASSERT_EQ(name.size(), GetParam().bytes);
    std::string const target = folder.put(name, saveOld, 0640);

    SafeSave::Failure failure;
    ASSERT_TRUE(saveReplace(target, saveNew, &failure)) << std::strerror(failure.error);
    EXPECT_EQ(folder.read(name), saveNew);
    EXPECT_EQ(SafeSaveFolder::modeOf(target), 0640u);
    EXPECT_EQ(folder.names(), std::vector<std::string>{name});

    std::string const killedContent(5000, 'k');
    ASSERT_EQ(RenameKill::inChild([&] { saveReplace(target, killedContent); }, ".partial"),
              RenameKill::End::AtRename);
    std::vector<std::string> const left = folder.names();
    ASSERT_EQ(left.size(), 2u);
    std::string const partial = left[0] == name ? left[1] : left[0];
    EXPECT_LE(partial.size(), 255u);
    EXPECT_EQ(folder.read(partial), killedContent) << "complete, and not in the target's place";
    EXPECT_EQ(folder.read(name), saveNew);

    ASSERT_TRUE(saveReplace(target, saveOld));
    EXPECT_EQ(folder.read(name), saveOld);
    EXPECT_EQ(folder.names(), std::vector<std::string>{name});
}

INSTANTIATE_TEST_SUITE_P(UpToTheLimit, SafeSaveLongName,
                         ::testing::Values(LongNameRow{250, false}, LongNameRow{251, false}, LongNameRow{252, false},
                                           LongNameRow{253, false}, LongNameRow{254, false}, LongNameRow{255, false},
                                           LongNameRow{250, true}, LongNameRow{251, true}, LongNameRow{252, true},
                                           LongNameRow{253, true}, LongNameRow{254, true}, LongNameRow{255, true},
                                           LongNameRow{20, true}));

TEST(SafeSave, ANameBeyondTheLimitIsRefusedAndNothingMade)
{
    SafeSaveFolder folder;
    for (bool const cyrillic : {false, true}) {
        SafeSave::Failure failure;
        EXPECT_FALSE(saveReplace(folder.file(safeSaveName(256, cyrillic)), saveNew, &failure));
        EXPECT_EQ(failure.step, SafeSave::Step::Open);
        EXPECT_EQ(failure.error, ENAMETOOLONG);
    }
    EXPECT_TRUE(folder.names().empty());
}

struct ModeRow {
    mode_t mode;
    mode_t umask;
};

void PrintTo(ModeRow const& row, std::ostream* out)
{
    *out << std::oct << "mode 0" << row.mode << " under umask 0" << row.umask;
}

class SafeSaveMode : public ::testing::TestWithParam<ModeRow> {};

// The target keeps its mode whatever the umask; a new file gets what the caller asks under it.
TEST_P(SafeSaveMode, OfTheOldFileIsKept)
{
    SafeSaveFolder folder;
    SafeSaveUmask const mask(GetParam().umask);
    std::string const target = folder.put("line.kfd", saveOld, GetParam().mode);
    ASSERT_TRUE(saveReplace(target, saveNew));
    EXPECT_EQ(SafeSaveFolder::modeOf(target), GetParam().mode);
    EXPECT_EQ(folder.read("line.kfd"), saveNew);

    SafeSave::Failure failure;
    std::string const uploader = folder.file("new.exe");
    ASSERT_TRUE(SafeSave::replace(uploader, saveNew.data(), saveNew.size(), 0777, &failure));
    EXPECT_EQ(SafeSaveFolder::modeOf(uploader), 0777u & ~GetParam().umask);
}

INSTANTIATE_TEST_SUITE_P(Modes, SafeSaveMode,
                         ::testing::Values(ModeRow{0600, 022}, ModeRow{0700, 022}, ModeRow{0644, 022},
                                           ModeRow{0755, 022}, ModeRow{0666, 077}, ModeRow{0640, 027},
                                           ModeRow{0400 | 0200, 0}));

TEST(SafeSave, ALinkStaysAndTheFileItNamesIsReplaced)
{
    SafeSaveFolder folder;
    ASSERT_EQ(::mkdir(folder.file("store").c_str(), 0700), 0);
    std::string const real = folder.put("store/line.kfd", saveOld, 0600);
    ASSERT_EQ(::symlink("store/line.kfd", folder.file("line.kfd").c_str()), 0);
    ASSERT_EQ(::symlink(folder.file("line.kfd").c_str(), folder.file("again.kfd").c_str()), 0);
    // A link to a file not there yet makes that file.
    ASSERT_EQ(::symlink("store/new.kfd", folder.file("new.kfd").c_str()), 0);

    ASSERT_TRUE(saveReplace(folder.file("again.kfd"), saveNew));
    ASSERT_TRUE(saveReplace(folder.file("new.kfd"), saveOld));

    EXPECT_EQ(SafeSaveFolder::bytesOf(real), saveNew);
    EXPECT_EQ(SafeSaveFolder::modeOf(real), 0600u);
    EXPECT_EQ(folder.read("store/new.kfd"), saveOld);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"again.kfd", "line.kfd", "new.kfd", "store"}));
    struct stat status {};
    ASSERT_EQ(::lstat(folder.file("line.kfd").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

// What a killed save left is removed by the next save of the same target once its process is
// gone; what a living save writes, what the user keeps and what other targets left stay.
TEST(SafeSave, TheNextSaveRemovesOnlyWhatDeadSavesOfTheSameTargetLeft)
{
    SafeSaveFolder folder;
    std::string const target = folder.put("d.kfd", saveOld);
    pid_t const child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    std::string const dead = std::to_string(child);
    std::string const living = std::to_string(getppid());
    std::vector<std::string> const kept = {
        "d.kfd." + living + ".3.partial", "d.kfd.backup.partial", "d.kfd." + dead + ".0.partial~",
        "e.kfd." + dead + ".0.partial",   "d.kfd.Ab12Cd",          "d.kfd~Ab12Cd",
    };
    for (std::string const& name : kept)
        folder.put(name, "kept");
    folder.put("d.kfd." + dead + ".0.partial", "half a diagram");
    folder.put("d.kfd." + dead + ".17.partial", "a whole diagram");
    ASSERT_EQ(::mkdir(folder.file("d.kfd." + dead + ".1.partial").c_str(), 0700), 0);

    ASSERT_TRUE(saveReplace(target, saveNew));

    std::vector<std::string> expected = kept;
    expected.push_back("d.kfd");
    expected.push_back("d.kfd." + dead + ".1.partial");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.names(), expected);
    for (std::string const& name : kept)
        EXPECT_EQ(folder.read(name), "kept") << name;
}

// A save killed at any moment before its rename leaves the old file, after it the new one.
TEST(SafeSave, AKillAtTheRenameLeavesTheOldFileWhole)
{
    SafeSaveFolder folder;
    std::string const target = folder.put("d.kfd", saveOld, 0600);
    ASSERT_EQ(RenameKill::inChild([&] { saveReplace(target, saveNew); }, ".partial"), RenameKill::End::AtRename);
    EXPECT_EQ(folder.read("d.kfd"), saveOld);
    EXPECT_EQ(SafeSaveFolder::modeOf(target), 0600u);
    EXPECT_EQ(folder.names().size(), 2u);
    // The kill is planted where the test means it: a save that is not killed renames its own file.
    EXPECT_EQ(RenameKill::inChild([&] { saveReplace(target, saveNew); }, "no such name"), RenameKill::End::ByItself);
    EXPECT_EQ(folder.read("d.kfd"), saveNew);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"d.kfd"});
}

} // namespace
