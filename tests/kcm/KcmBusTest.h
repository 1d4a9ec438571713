#pragma once

#include "tests/kxapi/device/DeviceTest.h"
#include "tests/kxapi/device/emulator/BusEmulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>
#include <memory>

// The device tests' emulated USB bus with one bus interface controller and its scripted bus, for
// the monitor's device, worker and core. The worker runs on its own thread against it.
class KcmBusTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        plugBus();
    }

    BusEmulator& plugBus()
    {
        ControllerEmulator& controller = plug(BusEmulator::kDeviceType);
        buses.push_back(std::make_unique<BusEmulator>(controller));
        return *buses.back();
    }

    BusEmulator& bus() { return *buses.front(); }

    // Waits for a condition the worker brings about, handling the GUI thread's events meanwhile;
    // false after 20 s.
    static bool eventually(std::function<bool()> const& condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > 20000)
                return false;
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
        return true;
    }

    static BusEmulator::BusFrame busFrame(std::uint32_t id, std::vector<std::uint8_t> data, bool eff = false,
                                          bool rtr = false)
    {
        BusEmulator::BusFrame frame;
        frame.id = id;
        frame.eff = eff;
        frame.rtr = rtr;
        frame.data = std::move(data);
        return frame;
    }

    std::vector<std::unique_ptr<BusEmulator>> buses;
};
