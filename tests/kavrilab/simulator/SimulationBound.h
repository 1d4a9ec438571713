#pragma once

#include "simulator/LowLevelSimulator.h"

#include "kxapi/api/kxapi2.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>

// The bounds of the loops a test drives through the simulator front. The stepping engine's
// operations (a step into, a step over, a loop, a program cycle) loop inside the front until they
// reach their place to stop, and a worker's run loops until it is stopped or breaks, so a fault
// there would hang the test program instead of failing a case.
//
// Every element the front fetches passes through here: this program's own `kxapi2_sim_load`
// stands in front of the device library's and passes each call on. A fetch refused here fails as
// a failed library call fails, which ends the loop that asked for it:
// - a step is bounded by the fetches it makes on the test's thread;
// - a stretch of a case that runs the worker (a wait for the run, starting and stopping runs) is
//   bounded in time by a watch thread, which refuses every further fetch of the case once the
//   time is up: a worker that never ends its cycle, and keeps the run's lock and the library's
//   from the test's thread meanwhile, then ends it at its next fetch.
// Passing a bound fails the running case, naming what it was doing.
class SimulationBound {
public:
    // Far more than any step, loop or cycle of the test diagrams takes (a few program cycles of a
    // few dozen elements), and still passed within milliseconds.
    static constexpr long kStepFetches = 10000;
    // Several times what the longest stretch of runs takes.
    static constexpr int kRunMs = 20000;

    // The time bound of a stretch of a case that runs the worker, from before the first run starts
    // to the end of the last: starting a run already takes the run's lock.
    class RunWatch {
    public:
        explicit RunWatch(char const* what);
        // Fails the case when the time was up.
        ~RunWatch();
        RunWatch(RunWatch const&) = delete;
        RunWatch& operator=(RunWatch const&) = delete;

        // Runs the event loop until the condition holds; false once the time is up.
        bool waitFor(std::function<bool()> const& condition) const;

    private:
        char const* const what;
        std::mutex mutex;
        std::condition_variable ending;
        bool ended = false;
        std::atomic<bool> timeUp{false};
        std::thread watcher;
    };

    // Runs one operation of the simulator front that must end by itself, on this thread, and
    // returns what it returns (false or nothing when the bound ended it).
    template <class Operation>
    static auto step(char const* what, Operation&& operation) -> decltype(operation())
    {
        using Result = decltype(operation());
        SimulationBound const bound(kStepFetches);
        try {
            if constexpr (std::is_void_v<Result>) {
                operation();
                bound.failIfPassed(what);
            } else {
                Result result = operation();
                bound.failIfPassed(what);
                return result;
            }
        } catch (LowLevelSimulator::Exception const&) {
            if (!bound.passed())
                throw;
            bound.failIfPassed(what);
            return Result();
        }
    }

private:
    friend int ::kxapi2_sim_load(kxapi_sim* sim);

    // Counts the fetches of this thread while it lives.
    explicit SimulationBound(long limit);
    ~SimulationBound();
    SimulationBound(SimulationBound const&) = delete;
    SimulationBound& operator=(SimulationBound const&) = delete;

    bool passed() const { return fetches > limit; }
    void failIfPassed(char const* what) const;

    // Whether the fetch asked for now may reach the library; counts it against this thread's
    // bound.
    static bool admitFetch();
    // Refuses every further fetch, on every thread, while the running case lasts.
    static void cutOffTheCase();

    long const limit;
    long fetches = 0;
};
