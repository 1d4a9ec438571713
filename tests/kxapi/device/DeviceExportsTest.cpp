/*
 * Drives the C device interface against emulated controllers, from listing to destroying. A case
 * plugs emulators, lists those of one target, makes a record from a list index and passes that
 * record to getters and actions. Results come back as a code, with values written through
 * pointers, so many variables start with a value other than the expected one to prove that the
 * call wrote them. The emulator, the bus and the log are then checked from the other side.
 */
#include "kxapi/api/kxapi2.h"
#include "tests/kxapi/device/DeviceTest.h"

#include <cstring>
#include <string>

// The device exports over the emulated USB bus: the result convention, the getters and the two
// text calls as a caller of the C interface sees them.
namespace {

class DeviceExports : public DeviceTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The init call then sends log output to the stream that
        // cases search, and drops devices held from an earlier case.
        DeviceTest::SetUp();
        kxapi2_init(log.stream());
    }

    // Lists the controllers of target 11 and makes a record of the first.
    kxapi_device* firstDevice()
    {
        // EXPECT does not stop a function that returns a value, so a failure can return null;
        // callers assert on the record before they use it.
        kxapi_device_list* list = nullptr;
        EXPECT_EQ(kxapi2_devices_create(&list, 11), kxapi2_err_no_error());
        kxapi_device* device = nullptr;
        EXPECT_EQ(kxapi2_device_create(&device, list, 0), kxapi2_err_no_error());
        return device;
    }
};

TEST_F(DeviceExports, ListingAndRecordGetters)
{
    // Type 0x511 belongs to target 18 and 0x510 to target 11, so the list for 11 holds one entry,
    // and its index 0 is the controller plugged second.
    plug(0x511);
    plug(0x510);
    kxapi_device_list* list = nullptr;
    ASSERT_EQ(kxapi2_devices_create(&list, 11), kxapi2_err_no_error());
    int32_t count = 0;
    ASSERT_EQ(kxapi2_device_count(&count, list), 0);
    ASSERT_EQ(count, 1);
    kxapi_device* device = nullptr;
    ASSERT_EQ(kxapi2_device_create(&device, list, 0), kxapi2_err_no_error());

    uint16_t type = 0;
    int32_t vid = 0;
    int32_t serial = 0;
    kxapi_firmware_version version{};
    bool hasFirmware = false;
    bool hasSerial = false;
    EXPECT_EQ(kxapi2_device_cui_type(&type, device), 0);
    EXPECT_EQ(kxapi2_device_vid(&vid, device), 0);
    EXPECT_EQ(kxapi2_device_serial(&serial, device), 0);
    EXPECT_EQ(kxapi2_device_firmware_version(&version, device), 0);
    EXPECT_EQ(kxapi2_device_has_firmware(&hasFirmware, device), 0);
    EXPECT_EQ(kxapi2_device_has_serial(&hasSerial, device), 0);
    EXPECT_EQ(type, 0x510);
    EXPECT_EQ(vid, 2);
    EXPECT_EQ(serial, 1600000000);
    // The version bytes are read as decimal digits: 0x0312 is major 3 and minor 12, not 18.
    EXPECT_EQ(version.raw, 0x0312);
    EXPECT_EQ(version.major, 3);
    EXPECT_EQ(version.minor, 12);
    EXPECT_TRUE(hasFirmware);
    EXPECT_TRUE(hasSerial);

    kxapi2_device_destroy(device);
    kxapi2_devices_destroy(list);
    // A destroyed list still answers with success and a count of 0, which replaces the 1 from
    // before.
    EXPECT_EQ(kxapi2_device_count(&count, list), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(DeviceExports, InfoTextComesWithoutATerminatorDescriptionWithOne)
{
    plug();
    kxapi_device* device = firstDevice();
    ASSERT_NE(device, nullptr);

    int32_t length = 0;
    ASSERT_EQ(kxapi2_device_info_length(&length, device), 0);
    // One byte more than the text, filled with X: if the last byte is still X, the call wrote no
    // terminator.
    std::string info(static_cast<std::size_t>(length) + 1, 'X');
    ASSERT_EQ(kxapi2_device_info_text(info.data(), device), 0);
    EXPECT_EQ(info.back(), 'X');
    // The last line of the text is 26 characters long, newline included.
    EXPECT_EQ(info.substr(static_cast<std::size_t>(length) - 26, 26), "session_id         0x0001\n");

    ASSERT_EQ(kxapi2_device_description_length(&length, device), 0);
    // Here the extra byte is required: the length leaves out the terminator, but the call writes
    // it.
    std::string description(static_cast<std::size_t>(length) + 1, 'X');
    ASSERT_EQ(kxapi2_device_description_text(description.data(), device), 0);
    EXPECT_EQ(description.back(), '\0');
    EXPECT_EQ(std::strlen(description.c_str()), static_cast<std::size_t>(length));
    kxapi2_device_destroy(device);
}

TEST_F(DeviceExports, ActionsOnAConnectedDevice)
{
    // With two controllers plugged, one open handle shows that connecting opens just the chosen
    // one.
    plug();
    plug();
    kxapi_device* device = firstDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(kxapi2_device_connect(device), kxapi2_err_no_error());
    EXPECT_EQ(hidBus.openHandles(), 1);
    bool connected = false;
    EXPECT_EQ(kxapi2_device_is_connected(&connected, device), 0);
    EXPECT_TRUE(connected);
    EXPECT_EQ(kxapi2_device_run(device), kxapi2_err_no_error());
    EXPECT_TRUE(devices[0].running());
    EXPECT_EQ(kxapi2_device_erase_diagram(device), kxapi2_err_no_error());
    bool hasDiagram = true;
    EXPECT_EQ(kxapi2_device_has_diagram(&hasDiagram, device), 0);
    EXPECT_FALSE(hasDiagram);
    // Disconnecting takes no record; the handle count shows that it closed the open connection.
    EXPECT_EQ(kxapi2_device_disconnect(), 1);
    EXPECT_EQ(hidBus.openHandles(), 0);
    kxapi2_device_destroy(device);
}

TEST_F(DeviceExports, FailuresAnswerTheirCodes)
{
    ControllerEmulator& emulator = plug();
    kxapi_device* device = firstDevice();
    ASSERT_NE(device, nullptr);
    emulator.setFault(ControllerEmulator::Fault::Busy, 1);
    EXPECT_EQ(kxapi2_device_erase_firmware(device), kxapi2_err_device_write());

    uint8_t bytes[129] = {};
    uint32_t length = 129;
    EXPECT_EQ(kxapi2_device_term_put(device, bytes, &length, 0), kxapi2_err_term());

    emulator.setFault(ControllerEmulator::Fault::Silent, ControllerEmulator::kAlways);
    // A silent controller is not an error for this query: it succeeds and reports false, while
    // connecting fails with the device use code.
    bool connected = true;
    EXPECT_EQ(kxapi2_device_is_connected(&connected, device), 0);
    EXPECT_FALSE(connected);
    EXPECT_EQ(kxapi2_device_connect(device), kxapi2_err_device_use());
    kxapi2_device_destroy(device);
}

TEST_F(DeviceExports, ListingWithAControllerThatDoesNotAnswer)
{
    plug().setFault(ControllerEmulator::Fault::Silent, ControllerEmulator::kAlways);
    kxapi_device_list* list = nullptr;
    EXPECT_EQ(kxapi2_devices_create(&list, 11), kxapi2_err_device_read());
    // The failed listing still leaves a list argument that can be counted, and the count is 0.
    int32_t count = 1;
    kxapi2_device_count(&count, list);
    EXPECT_EQ(count, 0);
    EXPECT_NE(log.text().find("controller 0 (emulated-hid-0) does not answer"), std::string::npos);
}

TEST_F(DeviceExports, InitForgetsEveryDevice)
{
    plug();
    kxapi_device_list* list = nullptr;
    ASSERT_EQ(kxapi2_devices_create(&list, 11), kxapi2_err_no_error());
    // Init accepts a null stream. It also invalidates the list made before it, so creating a
    // record from that list fails and the pointer stays null.
    kxapi2_init(nullptr);
    EXPECT_EQ(hidBus.openHandles(), 0);
    kxapi_device* device = nullptr;
    EXPECT_EQ(kxapi2_device_create(&device, list, 0), kxapi2_err_device_read());
    EXPECT_EQ(device, nullptr);
}

} // namespace
