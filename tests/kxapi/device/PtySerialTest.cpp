/*
 * Runs library calls on one end of a pseudo-terminal and questions the emulator at the other
 * through text commands such as "session?" and "fault busy 1". The fixture maps a port number to
 * the emulator's terminal path, installs the system platform and starts with an empty device
 * table. Tests then open the device by that number and compare what the library reports with what
 * the emulator saw. SerialFault reuses the fixture to run one open for each fault switch.
 */
#include "RedirectedComPorts.h"

#include "kxapi/api/device/Platform.h"
#include "kxapi/api/device/TermiosSerialBus.h"
#include "kxapi/api/device/device_actions.h"
#include "kxapi/api/device/device_env.h"
#include "kxapi/api/device/device_list.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/device/terminal.h"
#include "kxapi/api/library_state.h"
#include "tests/kxapi/device/EmulatorProcess.h"

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <map>
#include <optional>
#include <string>

// These tests run the library's termios code end to end against the controller emulator program on
// a pseudo-terminal, with the real clock.
namespace {

constexpr unsigned kPort = 242;

class PtySerial : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without an
        // emulator.
        ASSERT_FALSE(emulator.ptyPath().empty()) << "the controller emulator did not start";
        redirected.emplace(std::map<unsigned, std::string>{{kPort, emulator.ptyPath()}});
        saved = kxapi::platform();
        kxapi::platform() = kxapi::Platform::system();
        kxapi::device_table_reset();
        kxapi::api::reset_library(nullptr);
    }
    void TearDown() override
    {
        // Slots are dropped while the redirection and the system platform they were opened under
        // are still in place.
        kxapi::device_table_reset();
        redirected.reset();
        kxapi::platform() = saved;
    }

    // Opens the redirected port and returns a record that the fixture owns; callers must not free
    // it. It may be null after a failure, so callers assert on it before use.
    kxapi_device* openDevice()
    {
        kxapi_device* record = nullptr;
        EXPECT_EQ(kxapi::device_create_com(&record, kPort), 0);
        records.emplace_back(record);
        return record;
    }

    struct RecordFree {
        void operator()(kxapi_device* record) const { kxapi::device_record_free(record); }
    };

    // Members are destroyed in reverse order, so the records are freed first and the emulator goes
    // last.
    EmulatorProcess emulator;
    std::optional<RedirectedComPorts> redirected;
    kxapi::Platform saved{};
    std::vector<std::unique_ptr<kxapi_device, RecordFree>> records;
};

double secondsOf(std::function<void()> const& work)
{
    // The steady clock is not moved by changes to the system time.
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(PtySerial, OpensThePortAsTheControllerNeedsIt)
{
    kxapi_device* record = openDevice();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->u16(kxapi::descriptor::session_id), 1);
    EXPECT_EQ(record->slotIndex(), 0);
    EXPECT_EQ(emulator.control("termios?"), "termios 19200 8N1 raw=1 flow=0");
    EXPECT_EQ(emulator.control("session?"), "session 1");
}

TEST_F(PtySerial, PortIsHeldExclusivelyWhileOpen)
{
    // Starts with the opposite of the expected answer, so the call has to write it.
    bool available = false;
    ASSERT_EQ(kxapi::device_com_available(&available, 11, kPort), 0);
    EXPECT_TRUE(available);
    kxapi::TermiosSerialBus bus;
    // The availability check leaves the port open in the library, so a second open of the same
    // terminal is refused until the disconnect.
    EXPECT_EQ(bus.open(emulator.ptyPath()), nullptr);
    kxapi::device_disconnect();
    EXPECT_NE(bus.open(emulator.ptyPath()), nullptr);
}

TEST_F(PtySerial, ControllerOfAnotherTargetIsNotAvailable)
{
    // The emulator answers for target 11, as the test above shows, so asking for 2 must turn this
    // to false.
    bool available = true;
    ASSERT_EQ(kxapi::device_com_available(&available, 2, kPort), 0);
    EXPECT_FALSE(available);
}

TEST_F(PtySerial, ConnectAndRun)
{
    kxapi_device* record = openDevice();
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(kxapi::device_connect(record));
    ASSERT_TRUE(kxapi::device_run(record));
    // One identify from opening, one from connect's session check, then the run.
    EXPECT_EQ(emulator.control("commands?"), "commands 3 3 13");
}

TEST_F(PtySerial, EchoEndsTheCommandAtOnce)
{
    kxapi_device* record = openDevice();
    ASSERT_NE(record, nullptr);
    // Set after opening, so the fault hits the run and not the identify.
    ASSERT_EQ(emulator.control("fault busy 1"), "ok");
    double seconds = secondsOf([&] { EXPECT_FALSE(kxapi::device_run(record)); });
    EXPECT_EQ(kxapi::last_error(), 3);
    EXPECT_LT(seconds, 1.0);
    // A single 13: the run is not sent again after the echo.
    EXPECT_EQ(emulator.control("commands?"), "commands 3 13");
}

// A damaged reply fails the first identify attempt (the next look finds nothing, which a serial
// port takes for "not finished"); the second attempt takes the next session.
TEST_F(PtySerial, DamagedReplyIsFollowedByANewAttempt)
{
    ASSERT_EQ(emulator.control("fault bad-crc 1"), "ok");
    kxapi_device* record = openDevice();
    ASSERT_NE(record, nullptr);
    // The failed first attempt used up session 1.
    EXPECT_EQ(record->u16(kxapi::descriptor::session_id), 2);
    EXPECT_EQ(emulator.control("session?"), "session 2");
}

TEST_F(PtySerial, TerminalLoopback)
{
    kxapi_device* record = openDevice();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(emulator.control("terminal on"), "ok");
    std::uint8_t out[5] = {'h', 'e', 'l', 'l', 'o'};
    std::uint32_t length = 5;
    ASSERT_TRUE(kxapi::device_term_put(record, out, &length, 0));
    std::uint8_t in[128] = {};
    // The length works both ways: it goes in as the room in the buffer and comes back as the
    // number of bytes received.
    length = 128;
    ASSERT_TRUE(kxapi::device_term_get(record, in, &length));
    ASSERT_EQ(length, 5u);
    EXPECT_EQ(std::string(in, in + 5), "hello");
}

TEST_F(PtySerial, DisconnectReleasesTheSession)
{
    ASSERT_NE(openDevice(), nullptr);
    kxapi::device_disconnect();
    EXPECT_EQ(emulator.control("session?"), "session 0");
}

TEST_F(PtySerial, PortWithoutAControllerGivesErrorTwo)
{
    kxapi_device* record = nullptr;
    // Port 0 is not in the redirection map. The call returns 1, while the reason, 2, is in
    // last_error.
    EXPECT_EQ(kxapi::device_create_com(&record, 0), 1);
    EXPECT_EQ(kxapi::last_error(), 2);
    EXPECT_EQ(record, nullptr);
}

// One fault switch and the outcome expected from device_create_com while it is on. Of lastError
// and target only one applies to a row; the other is left 0.
struct SerialFaultCase {
    char const* name;
    char const* control;
    int result;
    int lastError; // when result is not 0
    int target;    // when result is 0
};

// Test names and failure messages show the row, not its bytes.
void PrintTo(SerialFaultCase const& c, std::ostream* os)
{
    *os << c.name;
}

// PtySerial is a plain fixture, so the parameter interface is added beside it instead of using
// TestWithParam.
class SerialFault : public PtySerial, public ::testing::WithParamInterface<SerialFaultCase> {};

// Every fault switch gives its documented outcome on the real port, in bounded time.
TEST_P(SerialFault, GivesTheDocumentedResult)
{
    SerialFaultCase const& c = GetParam();
    // Sent before the open, so every identify attempt meets the fault.
    ASSERT_EQ(emulator.control(c.control), "ok");
    kxapi_device* record = nullptr;
    double seconds = secondsOf([&] { EXPECT_EQ(kxapi::device_create_com(&record, kPort), c.result); });
    // Stored on failure too: a null pointer is harmless here, as unique_ptr does not call its
    // deleter for it.
    records.emplace_back(record);
    if (c.result != 0) {
        EXPECT_EQ(kxapi::last_error(), c.lastError);
    } else if (record) {
        EXPECT_EQ(kxapi::record_target(*record), c.target);
    }
    EXPECT_LT(seconds, 10.0);
    // Whatever happened, the port is closed again or held by the table, never left open elsewhere.
    kxapi::device_disconnect();
    // The port is held exclusively, so this open succeeds only if no handle to it was left behind.
    EXPECT_NE(kxapi::TermiosSerialBus().open(emulator.ptyPath()), nullptr);
}

// A wrong device type still opens and merely shows as target 1; session zero has its own code 12;
// the other faults end as 1 with error 2. Row names become part of the test names, so they must be
// unique and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(
    Faults, SerialFault,
    ::testing::Values(SerialFaultCase{"Silent", "fault silent always", 1, 2, 0},
                      SerialFaultCase{"Busy", "fault busy always", 1, 2, 0},
                      SerialFaultCase{"BadCrc", "fault bad-crc always", 1, 2, 0},
                      SerialFaultCase{"ShortFrame", "fault short-frame always", 1, 2, 0},
                      SerialFaultCase{"WrongDeviceType", "fault wrong-type always", 0, 0, 1},
                      SerialFaultCase{"SessionZero", "fault session-zero always", 12, 12, 0},
                      SerialFaultCase{"BadDescriptorCrc", "fault bad-descriptor-crc always", 1, 2, 0}),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace
