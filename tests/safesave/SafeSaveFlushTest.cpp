// A save's content is flushed to the disk before anything leans on it: the new file before its
// rename over the target and the folder after it, and on the road of a refused rename the copy of
// the old content, its name and the rewritten target. A flush that fails, as a disk that tells a
// lost write only there, fails the save with the old content kept and nothing left beside it.

#include "FlushWatch.h"
#include "SafeSaveFolder.h"

#include "safesave/InPlaceWrite.h"
#include "safesave/SafeSave.h"
#include "safesave/TargetFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

std::string const flushOld(3000, 'o');
std::string const flushNew(90000, 'n');

// What a flush saw: the path flushed, what the target and that path held then, and which files
// were beside the target.
struct Flush {
    std::string path;
    std::string target;
    std::string flushed;
    std::vector<std::string> names;
};

std::string realPathOf(std::string const& path)
{
    char real[PATH_MAX];
    return ::realpath(path.c_str(), real) ? std::string(real) : path;
}

bool endsWith(std::string const& text, std::string const& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The case's folder, as /proc names it, with the old file "d.kfd" in it (0600).
class SafeSaveFlush : public ::testing::Test {
protected:
    SafeSaveFlush()
        : target(folder.put("d.kfd", flushOld, 0600))
        , real(realPathOf(folder.path))
    {
    }

    // Runs `save` with every flush recorded; `failAt` fails the first flush of a path that ends
    // with it with EIO.
    bool watched(std::function<bool(SafeSave::Failure&)> const& save,
                 std::string const& failAt = std::string())
    {
        bool failed = false;
        FlushWatch const watch([&](std::string const& path) {
            std::string const flushedBytes = path == real ? std::string() : SafeSaveFolder::bytesOf(path);
            flushes.push_back({path, folder.read("d.kfd"), flushedBytes, folder.names()});
            if (failed || failAt.empty() || !endsWith(path, failAt))
                return 0;
            failed = true;
            return EIO;
        });
        return save(failure);
    }

    bool ordinarySave()
    {
        return SafeSave::replace(target, flushNew.data(), flushNew.size(), 0666, &failure);
    }

    bool inPlaceSave()
    {
        return InPlaceWrite::replace(target, TargetFolder(folder.path, "d.kfd"), flushNew.data(),
                                     flushNew.size(), 0666, &failure);
    }

    // The first flush `is` holds for, or null.
    Flush const* first(std::function<bool(Flush const&)> const& is) const
    {
        for (Flush const& flush : flushes) {
            if (is(flush))
                return &flush;
        }
        return nullptr;
    }

    SafeSaveFolder folder;
    std::string const target;
    std::string const real;
    std::vector<Flush> flushes;
    SafeSave::Failure failure;
};

TEST_F(SafeSaveFlush, TheNewFileBeforeItsRenameAndTheFolderAfterIt)
{
    ASSERT_TRUE(watched([&](SafeSave::Failure&) { return ordinarySave(); })) << std::strerror(failure.error);
    Flush const* const partial = first([](Flush const& f) { return endsWith(f.path, ".partial"); });
    ASSERT_NE(partial, nullptr) << "the new file was never flushed";
    EXPECT_EQ(partial->flushed, flushNew) << "flushed whole";
    EXPECT_EQ(partial->target, flushOld) << "before its rename";
    Flush const* const renamed =
        first([&](Flush const& f) { return f.path == real && f.target == flushNew; });
    ASSERT_NE(renamed, nullptr) << "the folder was not flushed after the rename";
    EXPECT_EQ(renamed->names, std::vector<std::string>{"d.kfd"});
}

TEST_F(SafeSaveFlush, OnTheInPlaceRoadTheCopyAndItsNameBeforeTheTargetIsCut)
{
    ASSERT_TRUE(watched([&](SafeSave::Failure&) { return inPlaceSave(); })) << std::strerror(failure.error);
    Flush const* const copy = first([](Flush const& f) { return endsWith(f.path, ".partial"); });
    ASSERT_NE(copy, nullptr) << "the copy of the old content was never flushed";
    EXPECT_EQ(copy->flushed, flushOld);
    EXPECT_EQ(copy->target, flushOld);
    Flush const* const named = first([&](Flush const& f) { return f.path == real; });
    ASSERT_NE(named, nullptr) << "the copy's name was never flushed";
    EXPECT_EQ(named->target, flushOld) << "before the target is cut";
    ASSERT_EQ(named->names.size(), 2u);
    EXPECT_TRUE(endsWith(named->names[0] == "d.kfd" ? named->names[1] : named->names[0], ".old"));
    Flush const* const rewritten = first([&](Flush const& f) { return f.path == realPathOf(target); });
    ASSERT_NE(rewritten, nullptr) << "the target's new content was never flushed";
    EXPECT_EQ(rewritten->flushed, flushNew);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"d.kfd"});
}

struct FailedFlushRow {
    char const* name;
    bool inPlace;
    // The end of the path whose first flush fails, or "the folder"; empty for none.
    char const* failAt;
    SafeSave::Step step;
};

void PrintTo(FailedFlushRow const& row, std::ostream* out)
{
    *out << row.name;
}

class SafeSaveFailedFlush : public SafeSaveFlush, public ::testing::WithParamInterface<FailedFlushRow> {};

TEST_P(SafeSaveFailedFlush, FailsTheSaveAndKeepsTheOldContent)
{
    FailedFlushRow const& row = GetParam();
    std::string failAt = row.failAt;
    if (failAt == "the folder")
        failAt = real.substr(real.rfind('/'));
    bool const saved =
        watched([&](SafeSave::Failure&) { return row.inPlace ? inPlaceSave() : ordinarySave(); }, failAt);
    if (failAt.empty()) {
        EXPECT_TRUE(saved);
        EXPECT_EQ(folder.read("d.kfd"), flushNew);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"d.kfd"});
        return;
    }
    ASSERT_FALSE(saved);
    EXPECT_EQ(failure.error, EIO) << std::strerror(failure.error);
    EXPECT_EQ(failure.step, row.step);
    EXPECT_EQ(folder.read("d.kfd"), flushOld);
    EXPECT_EQ(SafeSaveFolder::modeOf(target), 0600u);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"d.kfd"});
    EXPECT_EQ(SafeSave::keptCopyOf(target), "") << "the old content is back in the target";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeSaveFailedFlush,
    ::testing::Values(FailedFlushRow{"NoneFails", false, "", SafeSave::Step::Write},
                      FailedFlushRow{"TheNewFile", false, ".partial", SafeSave::Step::Write},
                      FailedFlushRow{"InPlaceNoneFails", true, "", SafeSave::Step::Write},
                      FailedFlushRow{"InPlaceTheCopy", true, ".partial", SafeSave::Step::Replace},
                      FailedFlushRow{"InPlaceTheCopysName", true, "the folder", SafeSave::Step::Replace},
                      FailedFlushRow{"InPlaceTheTarget", true, "/d.kfd", SafeSave::Step::Write}),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace
