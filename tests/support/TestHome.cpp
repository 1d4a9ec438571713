#include "TestHome.h"

#include "MachineDevices.h"
#include "MachineNetwork.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

std::string TestHome::folder;
pid_t TestHome::owner = 0;

namespace {

void makeFolder(std::filesystem::path const& path, std::filesystem::perms perms)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!error)
        std::filesystem::permissions(path, perms, error);
    if (error) {
        std::fprintf(stderr, "test home: cannot make %s: %s\n", path.c_str(), error.message().c_str());
        std::exit(2);
    }
}

} // namespace

// The home goes into the caller's temporary folder, which CTest and CI choose, so that it never
// lands in the user's home itself. CTest's is a folder of the build tree, so that what a program
// ended by a signal or a timeout leaves goes with the build; a program run by hand without a
// temporary folder of its caller's takes the same. It is made on the first run.
std::string TestHome::temporaryFolder()
{
    char const* const tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : KAVR_TEST_TMPDIR;
}

void TestHome::enter()
{
    std::string const base = temporaryFolder();
    // A folder that cannot be made fails at mkdtemp below, which says so.
    std::error_code ignored;
    std::filesystem::create_directories(base, ignored);
    std::string pattern = base + "/kavr-test-home-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("test home: mkdtemp");
        std::exit(2);
    }
    folder = pattern;
    owner = getpid();
    std::filesystem::path const home(folder);
    auto const own = std::filesystem::perms::owner_all;
    struct Variable {
        char const* name;
        char const* below;
    };
    // The runtime folder must be the user's alone, as the XDG rules ask of it.
    for (Variable const& variable :
         {Variable{"XDG_CONFIG_HOME", ".config"}, Variable{"XDG_DATA_HOME", ".local/share"},
          Variable{"XDG_CACHE_HOME", ".cache"}, Variable{"XDG_RUNTIME_DIR", "runtime"},
          Variable{"TMPDIR", "tmp"}}) {
        std::filesystem::path const path = home / variable.below;
        makeFolder(path, own);
        setenv(variable.name, path.c_str(), 1);
    }
    setenv("HOME", folder.c_str(), 1);
    MachineDevices::putOutOfReach((home / "no-device").string());
    MachineNetwork::putOutOfReach((home / "no-system-bus").string());
    // GoogleTest's testing::TempDir() follows TEST_TMPDIR. Its captured streams (CaptureStdout,
    // CaptureStderr, the output of a death test) go to /tmp whatever either says, so no test uses
    // them: ChildRun.h stands in for a death test.
    setenv("TEST_TMPDIR", (home / "tmp").c_str(), 1);
    // At exit rather than at the end of main: the objects made later (the settings, the
    // application's singletons) are destroyed before it, so what they write on their way out
    // lands inside and goes with the folder.
    std::atexit(&TestHome::leave);
}

void TestHome::leave()
{
    // A child forked by a test (a death test, a helper process) leaves the folder to its parent.
    if (getpid() != owner)
        return;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (error)
        std::fprintf(stderr, "test home: cannot remove %s: %s\n", folder.c_str(), error.message().c_str());
}
