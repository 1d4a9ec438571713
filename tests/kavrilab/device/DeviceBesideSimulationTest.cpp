#include "DeviceFrontFiles.h"
#include "EmulatedSerialController.h"

#include "device/Device.h"
#include "device/DeviceLibraryLock.h"

#include "SimulationRun.h"
#include "kfd_fixtures.h"

#include "kxapi/api/kxapi2.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

// The device front on the GUI thread while a simulation runs on a worker thread, as the
// simulator's worker does: every library call of either thread is made under the library lock, so
// no two calls overlap, the controller answers every poll and the simulation counts on unharmed.
namespace {

constexpr int kSimulationSerialPort = 252;
constexpr std::uint16_t kCycleCounterRegister = 203; // counts the program cycles
constexpr auto kSimulationWait = std::chrono::seconds(10);

// Runs program cycles of one simulation in a loop, each under the library lock, and checks after
// each that the cycle counter went up by one.
class SimulationWorker {
public:
    explicit SimulationWorker(kxapi::test::SimulationRun& run)
        : run(run)
        , thread([this] { loop(); })
    {
    }
    ~SimulationWorker() { stop(); }
    SimulationWorker(SimulationWorker const&) = delete;
    SimulationWorker& operator=(SimulationWorker const&) = delete;

    void stop()
    {
        stopping = true;
        if (thread.joinable())
            thread.join();
    }

    // Waits until `more` further cycles have run; false when that takes too long.
    bool awaitCycles(long more) const
    {
        long const target = cycles + more;
        auto const deadline = std::chrono::steady_clock::now() + kSimulationWait;
        while (cycles < target) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::atomic<long> cycles{0};
    std::atomic<int> wrongCycles{0};
    // Set by the GUI thread while it is inside a library call that calls back; never seen here
    // while the worker holds the lock unless the two overlap.
    std::atomic<bool> guiInLibrary{false};
    std::atomic<bool> workerInLibrary{false};
    std::atomic<int> overlaps{0};

private:
    void loop()
    {
        std::uint16_t previous = 0;
        {
            DeviceLibraryLock lock;
            previous = run.output_register(kCycleCounterRegister);
        }
        while (!stopping) {
            {
                DeviceLibraryLock lock;
                workerInLibrary = true;
                if (guiInLibrary)
                    ++overlaps;
                bool const ran = run.cycle(1) >= 0;
                std::uint16_t const counter = run.output_register(kCycleCounterRegister);
                if (!ran || counter != static_cast<std::uint16_t>(previous + 1))
                    ++wrongCycles;
                previous = counter;
                workerInLibrary = false;
            }
            ++cycles;
            // The simulator's worker paces its cycles; a short pause lets the GUI thread in.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    kxapi::test::SimulationRun& run;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

class DeviceBesideSimulation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(controller.started()) << "the controller emulator did not start";
        DeviceLibraryLock lock;
        kxapi2_init(nullptr);
        run = std::make_unique<kxapi::test::SimulationRun>(
            kxapi::test::kfd_file(kxapi::test::simulator_fixture_body()));
        ASSERT_EQ(run->result(), kxapi2_err_no_error());
    }
    void TearDown() override
    {
        DeviceLibraryLock lock;
        run.reset();
        kxapi2_device_disconnect();
    }

    EmulatedSerialController controller{kSimulationSerialPort};
    std::unique_ptr<kxapi::test::SimulationRun> run;
};

TEST_F(DeviceBesideSimulation, ConnectionPollsAndAWriteDuringARunningSimulation)
{
    SimulationWorker worker(*run);
    ASSERT_TRUE(worker.awaitCycles(10)) << "the simulation does not run";

    std::unique_ptr<Device> device = Device::connectCom(controller.port());
    int const before = controller.commandCount();
    constexpr int kPolls = 20;
    for (int poll = 0; poll < kPolls; ++poll)
        EXPECT_TRUE(device->checkConnection());
    EXPECT_EQ(controller.commandCount(), before + kPolls);
    EXPECT_TRUE(worker.awaitCycles(10));

    // An optimised compilation runs blocks in the same machine the simulation steps.
    auto kfd = DeviceFrontFiles::diagram();
    int reports = 0;
    // Each report lingers a little inside the library call, watching for the worker.
    Device::Progress const progress = [&](int) {
        worker.guiInLibrary = true;
        auto const until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
        while (std::chrono::steady_clock::now() < until) {
            if (worker.workerInLibrary)
                ++worker.overlaps;
        }
        ++reports;
        worker.guiInLibrary = false;
        return true;
    };
    EXPECT_TRUE(device->writeDiagram(DeviceFrontFiles::pathOf(kfd), progress, true));
    EXPECT_GT(reports, 4);
    EXPECT_EQ(device->hasDiagram(), std::optional<bool>(true));
    EXPECT_TRUE(worker.awaitCycles(10));
    EXPECT_TRUE(device->checkConnection());

    worker.stop();
    EXPECT_EQ(worker.overlaps, 0);
    EXPECT_EQ(worker.wrongCycles, 0);
}

} // namespace
