#include "OrdinaryFileRights.h"

#include "CapabilitySets.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

int const fileOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};

std::string failed(std::string const& what)
{
    return what + ": " + std::strerror(errno);
}

// Why the program cannot make a folder in the temporary folder its home goes in; empty when it can.
std::string temporaryFolderRefuses()
{
    std::string probe = TestHome::temporaryFolder() + "/kavr-rights-probe-XXXXXX";
    if (!mkdtemp(probe.data()))
        return failed("without them no folder can be made in " + TestHome::temporaryFolder());
    rmdir(probe.c_str());
    return std::string();
}

// Whether the program started with the right to give up root's rights for good: to drop them from
// the bounding set, which CAP_SETPCAP gives.
bool allowedToGiveUp = false;

// Why the program keeps root's rights to every file; empty when it gave them up or had none.
std::string giveUpFileOverrides()
{
    CapabilitySets sets;
    if (!sets.read())
        return failed("its capabilities could not be read");
    allowedToGiveUp = sets.effective(CAP_SETPCAP);
    // The caller's temporary folder, where the home goes, exists before the probe is made in it.
    std::error_code ignored;
    std::filesystem::create_directories(TestHome::temporaryFolder(), ignored);
    CapabilitySets const before = sets;
    // First only for now, which can be undone, to see that the temporary folder stays open.
    for (int capability : fileOverrides)
        sets.clear(capability, true, false);
    if (!sets.write())
        return failed("they could not be given up");
    std::string const refused = temporaryFolderRefuses();
    if (!refused.empty()) {
        CapabilitySets restored = before;
        restored.write();
        return refused;
    }
    for (int capability : fileOverrides)
        sets.clear(capability, true, true);
    if (!sets.write())
        return failed("they could not be given up for good");
    // Root regains its permitted capabilities from the bounding set when it starts a program.
    for (int capability : fileOverrides)
        if (prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0 && errno != EINVAL)
            return failed("they could not be dropped from the bounding set");
    return std::string();
}

// Before `main`, while the program has its only thread: the threads made later inherit the sets.
std::string const keptBecause = giveUpFileOverrides();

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

// Why a file without write permission does not refuse this program; empty when it does.
std::string readOnlyFileAccepted()
{
    std::string probe = TestHome::temporaryFolder() + "/kavr-read-only-probe-XXXXXX";
    int const made = mkstemp(probe.data());
    if (made < 0)
        return failed("no probe file could be made in " + TestHome::temporaryFolder());
    close(made);
    chmod(probe.c_str(), 0400);
    int const opened = open(probe.c_str(), O_WRONLY);
    int const openError = errno;
    if (opened >= 0)
        close(opened);
    unlink(probe.c_str());
    if (opened < 0 && openError == EACCES)
        return std::string();
    return opened >= 0 ? "a file without write permission opens for writing"
                       : "a file without write permission fails otherwise: " + std::string(std::strerror(openError));
}

// Why the permissions do not refuse this program and the programs it starts; empty when they do.
std::string whyNotInForce()
{
    std::string why = readOnlyFileAccepted();
    if (why.empty() && startedProgramsRegainThem())
        why = "the programs it starts regain root's rights from the bounding set";
    if (!why.empty() && !keptBecause.empty())
        why += "; root's rights to every file were kept, as " + keptBecause;
    return why;
}

} // namespace

bool OrdinaryFileRights::inForce()
{
    std::string const why = whyNotInForce();
    if (!why.empty() && allowedToGiveUp)
        ADD_FAILURE() << "permissions do not refuse this program, though it was allowed to give up root's "
                         "rights to every file: "
                      << why;
    return why.empty();
}
