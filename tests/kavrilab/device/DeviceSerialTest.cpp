/*
 * Runs Device through a serial connection to a separate emulator program and watches which state
 * or exception comes out. Each test connects through the fixture, may send the emulator a text
 * command that makes it vanish or misbehave, and then calls one operation. The checks afterwards
 * tell apart failures that keep the connection from those that drop it. The library's connection
 * is shared by the whole process, so the fixture disconnects it after each test, and it holds
 * DeviceLibraryLock around its own library calls.
 */
#include "DeviceFrontFiles.h"
#include "EmulatedSerialController.h"
#include "MachineDevices.h"

#include "device/Device.h"
#include "device/DeviceLibraryLock.h"
#include "device/SerialPortLabel.h"

#include "cells/FormulaCell.h"

#include "kxapi/api/kxapi2.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// The device front against the controller emulator program on a pseudo-terminal: the library's
// real serial code and protocol, with the real clock.
namespace {

// The next number, 252, must stay without an emulator, because one test uses it as the port where
// nothing answers.
constexpr int kDeviceSerialPort = 251;

// The emulator is a member, so each test gets a fresh one that is started before SetUp and still
// lives during TearDown.
class DeviceSerial : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(controller.started()) << "the controller emulator did not start";
        DeviceLibraryLock lock;
        kxapi2_init(nullptr);
    }
    void TearDown() override
    {
        // The Device of a test is a local of its body and is gone by now; this clears what is left
        // in the library.
        DeviceLibraryLock lock;
        kxapi2_device_disconnect();
    }

    std::unique_ptr<Device> connect() { return Device::connectCom(controller.port()); }

    EmulatedSerialController controller{kDeviceSerialPort};
};

// Percentages a write reported.
struct DeviceSerialProgress {
    std::vector<int> reports;
    // The callable keeps a pointer to this object, so the object must outlive the write that uses
    // it. It returns true for each report.
    Device::Progress callable()
    {
        return [this](int percent) {
            reports.push_back(percent);
            return true;
        };
    }
};

TEST_F(DeviceSerial, ConnectingReadsTheControllerState)
{
    std::unique_ptr<Device> device = connect();
    ASSERT_TRUE(device->isConnected());
    EXPECT_TRUE(device->hasFirmware());
    EXPECT_TRUE(device->isFirmwareRegular());
    EXPECT_EQ(device->hasDiagram(), std::optional<bool>(true));
    // The high byte is the major part and the low byte the minor one, both shown by their hex
    // digits: 0x0312 becomes 3 and 12.
    EXPECT_EQ(device->firmwareVersion(), 0x0312);
    EXPECT_EQ(device->firmwareVersionText(), "v.3.12");
    EXPECT_TRUE(device->canRun());
    EXPECT_TRUE(device->canEraseDiagram());
    QString const info = device->infoText();
    EXPECT_TRUE(info.contains("sw_data_start")) << info.toStdString();
    EXPECT_TRUE(device->checkConnection());
}

// A port the case did not point anywhere leads to a path of the test home that does not exist,
// never to the machine's device of that number.
TEST_F(DeviceSerial, PortWithoutAControllerConnectsNothing)
{
    constexpr int other = kDeviceSerialPort + 1;
    EXPECT_EQ(
        serialPortLabel(other),
        QString::fromStdString("COM252 (" + MachineDevices::absentPort(static_cast<unsigned>(other)) + ")"));
    // The same port is available for target 11 but not for target 2, so the query depends on the
    // controller that answers and not only on the port being there.
    EXPECT_TRUE(Device::isComAvailable(controller.port(), 11));
    EXPECT_FALSE(Device::isComAvailable(controller.port(), 2));
    EXPECT_FALSE(Device::isComAvailable(other, 11));
    EXPECT_THROW(Device::connectCom(other), Device::ExceptionDeviceError);
}

TEST_F(DeviceSerial, FirmwareOfAnotherModelIsRefused)
{
    // The attributes begin with the model: 0300 here, against 0510 in the default that suits the
    // emulator.
    auto kvx = DeviceFrontFiles::firmware("0300000100120000C000");
    std::unique_ptr<Device> device = connect();
    DeviceSerialProgress progress;
    try {
        device->writeFirmware(DeviceFrontFiles::pathOf(kvx), progress.callable());
        FAIL() << "no exception";
    } catch (Device::ExceptionWrongDeviceType const& e) {
        EXPECT_STREQ(e.what(), "the firmware is for another device type");
    }
    // The refusal concerns the file only, so the connection stays usable.
    EXPECT_TRUE(device->checkConnection());
}

TEST_F(DeviceSerial, MissingFileIsAnError)
{
    std::unique_ptr<Device> device = connect();
    DeviceSerialProgress progress;
    EXPECT_THROW(device->writeFirmware("/nonexistent/system.kvx", progress.callable()),
                 Device::ExceptionDeviceError);
    EXPECT_THROW(device->writeDiagram("/nonexistent/diagram.kfd", progress.callable(), true),
                 Device::ExceptionDeviceError);
    EXPECT_TRUE(device->checkConnection());
}

TEST_F(DeviceSerial, ControllerUnpluggedDuringAWrite)
{
    auto kvx = DeviceFrontFiles::firmware();
    std::unique_ptr<Device> device = connect();
    // Reading the cell once before the controller goes makes it hold true, so the later read shows
    // whether the device's change reaches cells that depend on it.
    Cells::FormulaCell<bool> runnable([&device] { return device->canRun(); });
    ASSERT_TRUE(runnable.get());
    ASSERT_EQ(controller.control("unplug-after 5"), "ok");
    DeviceSerialProgress progress;
    EXPECT_THROW(device->writeFirmware(DeviceFrontFiles::pathOf(kvx), progress.callable()),
                 Device::ExceptionDeviceError);
    // A write that breaks off drops the connection and clears the state read from the controller,
    // unlike a failed run.
    EXPECT_FALSE(device->isConnected());
    EXPECT_FALSE(runnable.get());
    EXPECT_FALSE(device->checkConnection());
    EXPECT_TRUE(device->firmwareVersionText().isEmpty());
    EXPECT_EQ(device->hasDiagram(), std::optional<bool>(false));
    // The same call that threw above now returns false, as for any device that is not connected.
    EXPECT_FALSE(device->writeFirmware(DeviceFrontFiles::pathOf(kvx), progress.callable()));
}

// Another model answers on the port in the connected controller's place, holding its session.
TEST_F(DeviceSerial, AnotherModelInItsPlaceIsNotWritten)
{
    auto kvx = DeviceFrontFiles::firmware();
    std::unique_ptr<Device> device = connect();
    ASSERT_EQ(controller.control("fault wrong-type always"), "ok");
    // Taken after the connect and the fault command, so the difference counts what the write alone
    // sent: one command, the identify that reveals the other model.
    int const before = controller.commandCount();
    DeviceSerialProgress progress;
    EXPECT_THROW(device->writeFirmware(DeviceFrontFiles::pathOf(kvx), progress.callable()),
                 Device::ExceptionDeviceChanged);
    EXPECT_TRUE(progress.reports.empty());
    EXPECT_EQ(controller.commandCount(), before + 1) << "more than the identity check reached it";
    EXPECT_FALSE(device->isConnected());
}

TEST_F(DeviceSerial, RunEndsTheConnection)
{
    std::unique_ptr<Device> device = connect();
    device->run();
    // A started controller no longer serves this connection, so a successful run ends it and
    // canRun turns false with it.
    EXPECT_FALSE(device->isConnected());
    EXPECT_FALSE(device->canRun());
}

TEST_F(DeviceSerial, FailedRunKeepsTheConnection)
{
    std::unique_ptr<Device> device = connect();
    // The identify before the run still finds the controller; the run itself gets no answer.
    ASSERT_EQ(controller.control("unplug-after 2"), "ok");
    EXPECT_THROW(device->run(), Device::ExceptionDeviceError);
    // Only a successful run ends the connection; after this error the device still counts as
    // connected.
    EXPECT_TRUE(device->isConnected());
}

TEST_F(DeviceSerial, DisconnectTakesEffectAtTheNextCheck)
{
    std::unique_ptr<Device> device = connect();
    device->disconnect();
    // disconnect() leaves the state shown by the device as it was. checkConnection() finds the
    // connection gone and updates it, so code that reads isConnected() in between still sees true.
    EXPECT_TRUE(device->isConnected());
    EXPECT_FALSE(device->checkConnection());
    EXPECT_FALSE(device->isConnected());
}

} // namespace
