#include "SimulationBound.h"

#include "CaseName.h"

#include <QCoreApplication>
#include <QThread>

#include <chrono>

#include <dlfcn.h>

namespace {

// The step bound of this thread, if any.
thread_local SimulationBound* threadBound = nullptr;
// The case whose fetches are all refused, if any.
std::atomic<::testing::TestInfo const*> cutCase{nullptr};

::testing::TestInfo const* runningCase()
{
    return ::testing::UnitTest::GetInstance()->current_test_info();
}

using LibraryFetch = int (*)(kxapi_sim*);

// The device library's own fetch, the next definition after this program's.
LibraryFetch libraryFetch()
{
    static LibraryFetch const fetch = reinterpret_cast<LibraryFetch>(dlsym(RTLD_NEXT, "kxapi2_sim_load"));
    return fetch;
}

} // namespace

// Every fetch of the simulator front in this program comes here first: the program's definition
// takes the place of the shared library's for every caller linked into it.
int kxapi2_sim_load(kxapi_sim* sim)
{
    if (!SimulationBound::admitFetch())
        return kxapi2_err_sim();
    LibraryFetch const fetch = libraryFetch();
    return fetch ? fetch(sim) : kxapi2_err_unknown();
}

SimulationBound::SimulationBound(long limit)
    : limit(limit)
{
    threadBound = this;
}

SimulationBound::~SimulationBound()
{
    threadBound = nullptr;
}

SimulationBound::RunWatch::RunWatch(char const* what)
    : what(what)
    , watcher([this] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!ending.wait_for(lock, std::chrono::milliseconds(kRunMs), [this] { return ended; })) {
            timeUp = true;
            cutOffTheCase();
        }
    })
{
}

SimulationBound::RunWatch::~RunWatch()
{
    {
        std::lock_guard<std::mutex> const lock(mutex);
        ended = true;
    }
    ending.notify_one();
    watcher.join();
    if (timeUp)
        ADD_FAILURE() << runningCaseName() << ": " << what << " did not end within " << kRunMs << " ms";
}

bool SimulationBound::RunWatch::waitFor(std::function<bool()> const& condition) const
{
    // The time comes first: what the cut-off run left behind may fulfil the condition.
    while (!timeUp) {
        if (condition())
            return true;
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return false;
}

void SimulationBound::failIfPassed(char const* what) const
{
    if (passed())
        ADD_FAILURE() << runningCaseName() << ": " << what << " did not end within " << limit << " element fetches";
}

bool SimulationBound::admitFetch()
{
    if (::testing::TestInfo const* cut = cutCase.load()) {
        if (cut == runningCase())
            return false;
        // Cut off for a case that has ended.
        cutCase.compare_exchange_strong(cut, nullptr);
    }
    SimulationBound* const bound = threadBound;
    if (!bound)
        return true;
    ++bound->fetches;
    return !bound->passed();
}

void SimulationBound::cutOffTheCase()
{
    cutCase.store(runningCase());
}
