#include "OrdinaryFileRights.h"

#include "TestHome.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

int const fileOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};

// This thread's capability sets; glibc has no wrapper for the calls.
struct CapabilitySets {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};

    bool read() { return syscall(SYS_capget, &header, data) == 0; }
    bool write() { return syscall(SYS_capset, &header, data) == 0; }

    void clear(int capability, bool effective, bool others)
    {
        __u32 const bit = 1u << (capability % 32);
        __user_cap_data_struct& word = data[capability / 32];
        if (effective)
            word.effective &= ~bit;
        if (others) {
            word.permitted &= ~bit;
            word.inheritable &= ~bit;
        }
    }
};

// Whether the program can still make a folder in the temporary folder its home goes in.
bool temporaryFolderIsOwn()
{
    std::string probe = TestHome::temporaryFolder() + "/kavr-rights-probe-XXXXXX";
    if (!mkdtemp(probe.data()))
        return false;
    rmdir(probe.c_str());
    return true;
}

bool giveUpFileOverrides()
{
    CapabilitySets sets;
    if (!sets.read())
        return false;
    // The caller's temporary folder, where the home goes, exists before the probe is made in it.
    std::error_code ignored;
    std::filesystem::create_directories(TestHome::temporaryFolder(), ignored);
    CapabilitySets const before = sets;
    // First only for now, which can be undone, to see that the temporary folder stays open.
    for (int capability : fileOverrides)
        sets.clear(capability, true, false);
    if (!sets.write())
        return false;
    if (!temporaryFolderIsOwn()) {
        CapabilitySets restored = before;
        restored.write();
        return false;
    }
    for (int capability : fileOverrides)
        sets.clear(capability, true, true);
    bool const given = sets.write();
    // Root regains its permitted capabilities from the bounding set when it starts a program.
    for (int capability : fileOverrides)
        prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
    return given;
}

// Before `main`, while the program has its only thread: the threads made later inherit the sets.
[[maybe_unused]] bool const givenUp = giveUpFileOverrides();

// Whether a program started now gets the capabilities back: root does, from the bounding set.
bool startedProgramsRegainThem()
{
    if (geteuid() != 0)
        return false;
    for (int capability : fileOverrides)
        if (prctl(PR_CAPBSET_READ, capability, 0, 0, 0) == 1)
            return true;
    return false;
}

// Whether a file without write permission refuses this program.
bool readOnlyFileRefuses()
{
    std::string const probe = TestHome::temporaryFolder() + "/kavr-read-only-probe-" + std::to_string(getpid());
    int const made = open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0400);
    if (made < 0)
        return false;
    close(made);
    int const opened = open(probe.c_str(), O_WRONLY);
    bool const refused = opened < 0 && errno == EACCES;
    if (opened >= 0)
        close(opened);
    unlink(probe.c_str());
    return refused;
}

} // namespace

bool OrdinaryFileRights::inForce()
{
    return readOnlyFileRefuses() && !startedProgramsRegainThem();
}
