// A save whose rename is refused for real (a file mounted over the target, in a mount namespace of
// the child's own) killed at each call on a file it makes in turn, from its first to its last: after
// every kill the old content is whole in the target or in the copy that keptCopyOf finds, which
// every failure shown for the file then names, and the next save succeeds and leaves nothing
// beside the target.

#include "ChildRun.h"
#include "FileSizeLimit.h"
#include "RenameKill.h"
#include "SafeSaveFolder.h"

#include "safesave/SafeSave.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

namespace {

std::string const killOld(3000, 'o');
std::string const killNew(70000, 'n');
std::string const killNext(500, 'x');

// In a mount namespace of the calling process's own (through a user namespace of its own where
// the process holds no right to mount), mounts `held` over `target`, so that a rename over the
// target is refused with EBUSY.
bool killBindOver(std::string const& held, std::string const& target)
{
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(held.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
}

// The process's sign to its tracer that the save starts: its calls are counted from the next on.
void killCountFromHere()
{
    ::prctl(PR_SET_NAME, "kavr-save");
}

// A call of the save on files and folders; the memory the allocator maps in between differs from
// run to run, so that counting it would move the kills.
bool isFileOperation(unsigned long long number)
{
    switch (number) {
    case SYS_openat:
    case SYS_read:
    case SYS_write:
    case SYS_fsync:
    case SYS_close:
#ifdef SYS_rename
    case SYS_rename:
#endif
    case SYS_renameat:
    case SYS_renameat2:
#ifdef SYS_link
    case SYS_link:
#endif
#ifdef SYS_unlink
    case SYS_unlink:
#endif
    case SYS_unlinkat:
    case SYS_newfstatat:
    case SYS_getdents64:
    case SYS_statfs:
#ifdef SYS_access
    case SYS_access:
#endif
    case SYS_fchmod:
#ifdef SYS_readlink
    case SYS_readlink:
#endif
        return true;
    default:
        return false;
    }
}

struct KillScene {
    SafeSaveFolder folder;
    // The file mounted over the target holds what the target does.
    std::string held = folder.file("held.kfd");
    std::string target = folder.file("d.kfd");

    void reset() const
    {
        folder.put("held.kfd", killOld, 0640);
        folder.put("d.kfd", "", 0600);
    }

    // Saves `bytes` over the target in a child with the file mounted over it; whether it saved.
    bool saveInChild(std::string const& bytes) const
    {
        ChildEnd const end = runInChild([&] {
            if (!killBindOver(held, target))
                _exit(3);
            SafeSave::Failure failure;
            _exit(SafeSave::replace(target, bytes.data(), bytes.size(), 0666, &failure) ? 0 : 1);
        });
        return end.inTime && end.exitCode == 0;
    }
};

TEST(InPlaceKill, AtEveryCallLeavesTheOldContentWholeWhereTheNextSaveAndEveryFailureFindIt)
{
    KillScene scene;
    scene.reset();
    ChildEnd const probe = runInChild([&] { _exit(killBindOver(scene.held, scene.target) ? 0 : 3); });
    if (probe.exitCode == 3)
        GTEST_SKIP()
            << "the machine grants no mount namespace, not even in a user namespace of the case's own";
    int cutKills = 0;
    int copyKills = 0;
    for (int call = 1;; ++call) {
        ASSERT_LT(call, 5000) << "the save makes no end of calls";
        SCOPED_TRACE("killed at call " + std::to_string(call));
        scene.reset();
        int counted = -1;
        RenameKill::End const end = RenameKill::inChildCalls(
            [&] {
                if (!killBindOver(scene.held, scene.target))
                    _exit(3);
                killCountFromHere();
                SafeSave::Failure failure;
                _exit(SafeSave::replace(scene.target, killNew.data(), killNew.size(), 0666, &failure) ? 0
                                                                                                      : 1);
            },
            [&](pid_t, RenameKill::Call const& entered) {
                if (counted < 0) {
                    if (entered.number == SYS_prctl && entered.arguments[0] == PR_SET_NAME)
                        counted = 0;
                    return false;
                }
                return isFileOperation(entered.number) && ++counted == call;
            });
        std::string const now = SafeSaveFolder::bytesOf(scene.held);
        if (end == RenameKill::End::ByItself) {
            EXPECT_EQ(now, killNew) << "the save untouched by a kill saves";
            EXPECT_EQ(scene.folder.names(), (std::vector<std::string>{"d.kfd", "held.kfd"}));
            break;
        }
        ASSERT_EQ(end, RenameKill::End::AtRename);
        std::string const copy = SafeSave::keptCopyOf(scene.target);
        if (!copy.empty()) {
            ++copyKills;
            EXPECT_EQ(SafeSaveFolder::bytesOf(copy), killOld) << "a copy found is whole";
        }
        if (now != killOld && now != killNew) {
            ++cutKills;
            EXPECT_FALSE(copy.empty()) << "the target is cut, with no copy found: " << now.size() << " bytes";
        }
        EXPECT_EQ(SafeSaveFolder::modeOf(scene.held), 0640u);

        ASSERT_TRUE(scene.saveInChild(killNext)) << "the next save";
        EXPECT_EQ(SafeSaveFolder::bytesOf(scene.held), killNext);
        EXPECT_EQ(scene.folder.names(), (std::vector<std::string>{"d.kfd", "held.kfd"}))
            << "the next save leaves nothing beside the target";
    }
    // The kills reached into the road: the target cut with its old content in the copy only.
    EXPECT_GT(cutKills, 0);
    EXPECT_GT(copyKills, cutKills);
}

// A save that fails after a kill cut an earlier one leaves the copy that kill left and names it,
// and the save after it that succeeds removes it.
TEST(InPlaceKill, TheCopyOfAKilledSaveStaysUntilASaveSucceeds)
{
    SafeSaveFolder folder;
    std::string const target = folder.put("d.kfd", "", 0600);
    pid_t const gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    std::string const copy = folder.put("d.kfd." + std::to_string(gone) + ".0.old", killOld, 0600);
    EXPECT_EQ(SafeSave::keptCopyOf(target), copy);
    // A copy of a living save is no leftover.
    std::string const living = folder.put("d.kfd." + std::to_string(getppid()) + ".0.old", killOld, 0600);
    EXPECT_EQ(SafeSave::keptCopyOf(target), copy);

    SafeSave::Failure failure;
    {
        FileSizeLimit const limit(1024);
        ASSERT_FALSE(SafeSave::replace(target, killNew.data(), killNew.size(), 0666, &failure));
    }
    EXPECT_EQ(SafeSave::keptCopyOf(target), copy);
    EXPECT_EQ(SafeSaveFolder::bytesOf(copy), killOld);

    ASSERT_TRUE(SafeSave::replace(target, killNext.data(), killNext.size(), 0666, &failure))
        << std::strerror(failure.error);
    EXPECT_EQ(SafeSave::keptCopyOf(target), "");
    EXPECT_EQ(folder.names(),
              (std::vector<std::string>{"d.kfd", "d.kfd." + std::to_string(getppid()) + ".0.old"}));
    EXPECT_EQ(SafeSaveFolder::bytesOf(living), killOld);
}

} // namespace
