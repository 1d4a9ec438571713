/*
 * Checks how result codes of the library become exceptions, and how Device and DeviceList answer
 * when there is no controller to talk to. A table of rows drives one parameterised test, which
 * hands each code to Device::checkError and compares the exact class and text of the exception.
 * The other tests use a default-constructed Device, the static port queries and a listing that
 * comes out empty. In this state queries give empty values and operations return false, while
 * connecting throws.
 */
#include "device/Device.h"
#include "device/DeviceList.h"

#include "kxapi/api/kxapi2.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <typeinfo>

// The error mapping, and what a device front without a controller does.
namespace {

// One code and its expected outcome. The library offers its codes as functions, so the row keeps a
// pointer and the call happens in the test body, not while the table is built.
struct DeviceErrorRow {
    char const* name;
    int (*code)();
    std::type_info const* thrown; // null: returns normally
    char const* text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type; without it a failure would print raw bytes.
void PrintTo(DeviceErrorRow const& row, std::ostream* os)
{
    *os << row.name;
}

// Has the signature of the library's code functions, so a made-up code fits into the same table.
int deviceErrorUndefinedCode()
{
    return 9999;
}

class DeviceErrorMapping : public ::testing::TestWithParam<DeviceErrorRow> {};

TEST_P(DeviceErrorMapping, ThrowsTheClassOfTheCode)
{
    DeviceErrorRow const& row = GetParam();
    if (!row.thrown) {
        EXPECT_NO_THROW(Device::checkError(row.code()));
        return;
    }
    try {
        Device::checkError(row.code());
        FAIL() << "no exception";
    } catch (Device::ExceptionDeviceError const& e) {
        // The handler also catches derived classes, and typeid on the reference gives the dynamic
        // type. A subclass thrown where the row names the base class therefore fails here.
        EXPECT_EQ(typeid(e), *row.thrown);
        EXPECT_STREQ(e.what(), row.text);
    }
}

// Three codes have an exception class of their own; the read, write, terminal and undefined codes
// share the base class and its text. The row names become test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Codes, DeviceErrorMapping,
    ::testing::Values(
        DeviceErrorRow{"NoError", kxapi2_err_no_error, nullptr, ""},
        DeviceErrorRow{"DeviceType", kxapi2_err_device_comp, &typeid(Device::ExceptionWrongDeviceType),
                       "the firmware is for another device type"},
        DeviceErrorRow{"KvxCompatibility", kxapi2_err_kvx_comp,
                       &typeid(Device::ExceptionIncompatibleFirmware),
                       "the firmware is incompatible with current application version"},
        DeviceErrorRow{"Memory", kxapi2_err_memory, &typeid(Device::ExceptionMemory), "device memory"},
        DeviceErrorRow{"DeviceRead", kxapi2_err_device_read, &typeid(Device::ExceptionDeviceError),
                       "unknown device error"},
        DeviceErrorRow{"FileWrite", kxapi2_err_file_write, &typeid(Device::ExceptionDeviceError),
                       "unknown device error"},
        DeviceErrorRow{"Terminal", kxapi2_err_term, &typeid(Device::ExceptionDeviceError),
                       "unknown device error"},
        DeviceErrorRow{"Undefined", deviceErrorUndefinedCode, &typeid(Device::ExceptionDeviceError),
                       "unknown device error"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(DeviceNotConnected, AnswersAsWithoutAController)
{
    Device device;
    EXPECT_FALSE(device.isConnected());
    EXPECT_FALSE(device.hasFirmware());
    EXPECT_FALSE(device.isFirmwareRegular());
    // The optional has three answers: false means no diagram, while an empty one is kept for
    // models without a diagram area.
    EXPECT_EQ(device.hasDiagram(), std::optional<bool>(false));
    EXPECT_EQ(device.firmwareVersion(), 0);
    EXPECT_TRUE(device.firmwareVersionText().isEmpty());
    EXPECT_TRUE(device.infoText().isEmpty());
    EXPECT_FALSE(device.canRun());
    EXPECT_FALSE(device.canEraseDiagram());
    EXPECT_FALSE(device.checkConnection());
}

TEST(DeviceNotConnected, OperationsDoNothing)
{
    Device device;
    int calls = 0;
    Device::Progress const progress = [&calls](int) { return ++calls > 0; };
    // A connected device throws for a missing file. Here the answer is a plain false and the
    // progress count stays 0, so the connection is looked at before the file.
    EXPECT_FALSE(device.writeFirmware("/nonexistent.kvx", progress));
    EXPECT_FALSE(device.writeDiagram("/nonexistent.kfd", progress, true));
    EXPECT_FALSE(device.eraseFirmware());
    EXPECT_FALSE(device.eraseDiagram());
    EXPECT_NO_THROW(device.run());
    EXPECT_NO_THROW(device.disconnectIfConnected());
    EXPECT_EQ(calls, 0);
}

TEST(DeviceTargets, SerialModels)
{
    EXPECT_TRUE(Device::isCom(2));
    EXPECT_TRUE(Device::isCom(8));
    EXPECT_FALSE(Device::isCom(11));
    // A bad port number is merely unavailable to this query, whereas connectCom(-1) throws.
    EXPECT_FALSE(Device::isComAvailable(-1, 2));
}

// No controller of the simulation target exists, on any bus.
TEST(DeviceListEmpty, HasNothingToDescribeOrConnect)
{
    std::unique_ptr<DeviceList> list = DeviceList::create(17);
    EXPECT_EQ(list->count(), 0u);
    // An index past the end gives an empty text from description but an exception from connect.
    EXPECT_TRUE(list->description(0).isEmpty());
    try {
        list->connect(0);
        FAIL() << "no exception";
    } catch (Device::ExceptionDeviceError const& e) {
        EXPECT_STREQ(e.what(), "unknown device error");
    }
    EXPECT_THROW(Device::connectCom(-1), Device::ExceptionDeviceError);
}

} // namespace
