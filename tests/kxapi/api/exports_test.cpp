/*
 * Calls the exported kxapi2 functions directly and checks both the returned code and what comes
 * back through the out parameters. Tables of rows drive the three parameterised suites: one for
 * the error constants, two for calls with a null device, an absent list or a missing file. Rows of
 * the latter two fold both checks into one number, since their lambdas return -1 when an out
 * parameter is wrong. Serial ports are tested with redirected port numbers, and out parameters
 * mostly start at a value the call must change.
 */
#include "PseudoTerminal.h"
#include "RedirectedComPorts.h"
#include "TemporaryStream.h"

#include "kxapi/api/kxapi2.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

namespace {

struct CodeRow {
    const char* name;
    // Kept as a pointer, so that the export is called inside the test and not while the table is
    // built.
    int (*function)(void);
    int value;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in its
// messages instead of the bytes of the struct.
void PrintTo(CodeRow const& row, std::ostream* os)
{
    *os << row.name;
}

class ErrorCodeTest : public testing::TestWithParam<CodeRow> {};

TEST_P(ErrorCodeTest, ReturnsItsConstant)
{
    EXPECT_EQ(GetParam().function(), GetParam().value);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(AllCodes, ErrorCodeTest, testing::Values(
    CodeRow{"no_error", kxapi2_err_no_error, 0},
    CodeRow{"unknown", kxapi2_err_unknown, 1},
    CodeRow{"device_read", kxapi2_err_device_read, 2},
    CodeRow{"device_write", kxapi2_err_device_write, 3},
    CodeRow{"device_comp", kxapi2_err_device_comp, 4},
    CodeRow{"file_read", kxapi2_err_file_read, 5},
    CodeRow{"file_write", kxapi2_err_file_write, 6},
    CodeRow{"kvx_comp", kxapi2_err_kvx_comp, 8},
    CodeRow{"memory", kxapi2_err_memory, 9},
    CodeRow{"sim", kxapi2_err_sim, 10},
    CodeRow{"term", kxapi2_err_term, 11},
    CodeRow{"device_busy", kxapi2_err_device_busy, 12},
    CodeRow{"device_enum", kxapi2_err_device_enum, 13},
    CodeRow{"device_use", kxapi2_err_device_use, 14},
    CodeRow{"unknown_target", kxapi2_err_unknown_target, 15},
    CodeRow{"target_rom", kxapi2_err_target_rom, 16},
    CodeRow{"target_ram", kxapi2_err_target_ram, 17},
    CodeRow{"kfd_version", kxapi2_err_kfd_version, 18},
    CodeRow{"kxapi3", kxapi2_err_kxapi3, 19},
    CodeRow{"kvx_kfd_target", kxapi2_err_kvx_kfd_target, 20}),
    [](auto const& info) { return std::string(info.param.name); });
// clang-format on

TEST(Init, ReturnsNoErrorWithAndWithoutLogStream)
{
    EXPECT_EQ(kxapi2_init(nullptr), kxapi2_err_no_error());
    std::FILE* log = openTemporaryStream();
    // Has to stop the test here, because the fclose at the end must not get a null stream.
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(kxapi2_init(log), kxapi2_err_no_error());
    // Initialises without a stream while the log is still open, so that the fclose comes only
    // after the library was last given nullptr.
    EXPECT_EQ(kxapi2_init(nullptr), kxapi2_err_no_error());
    std::fclose(log);
}

TEST(DeviceExports, DisconnectAnswersOne)
{
    EXPECT_EQ(kxapi2_device_disconnect(), 1);
}

TEST(DeviceExports, SerialPortModels)
{
    for (unsigned target = 0; target <= 25; ++target) {
        // Set to true anew for each target, so a false answer, as for target 0, has to come from
        // the call.
        bool is_com = true;
        EXPECT_EQ(kxapi2_device_is_com(&is_com, target), 0);
        bool const expected = target == 2 || target == 3 || target == 4 || target == 5 || target == 8;
        EXPECT_EQ(is_com, expected) << target;
    }
}

// The serial ports in number order, as many as the caller has room for, and how many there are:
// here the two that KXAPI_COM<n> points at pseudo-terminals, every other number at nothing (the
// test home's), so that no port of the machine is looked at.
TEST(DeviceExports, SerialPortsFillTheRoomGivenAndCountAll)
{
    // Both terminals are declared before `redirected` and so destroyed after it: the paths it was
    // given stay valid for as long as it exists.
    PseudoTerminal const first;
    PseudoTerminal const second;
    ASSERT_FALSE(first.path().empty());
    ASSERT_FALSE(second.path().empty());
    // Listed as 200 before 7 on purpose: the expected 7, 200 then shows ordering by number and not
    // by insertion.
    RedirectedComPorts const redirected({{200, first.path()}, {7, second.path()}});
    std::uint32_t count = 0;
    std::array<unsigned, 3> ports{0, 0, 0};
    // With room for one port only the 7 is written, yet the count is 2. The zeros left in the
    // array show that nothing was stored past the room given.
    EXPECT_EQ(kxapi2_device_com_ports(&count, ports.data(), 1), kxapi2_err_no_error());
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(ports, (std::array<unsigned, 3>{7, 0, 0}));
    EXPECT_EQ(kxapi2_device_com_ports(&count, ports.data(), 3), kxapi2_err_no_error());
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(ports, (std::array<unsigned, 3>{7, 200, 0}));
}

// A port's label as the environment shows it, cut to the room given and counted in full.
TEST(DeviceExports, SerialPortLabelFillsTheRoomGivenAndCountsAll)
{
    RedirectedComPorts const redirected({{7, "/dev/pts/9"}});
    std::uint32_t length = 0;
    std::array<char, 24> label{};
    // The filler marks the bytes the call leaves alone, which makes both an overrun and a
    // terminating zero visible.
    label.fill('#');
    EXPECT_EQ(kxapi2_device_com_port_label(&length, label.data(), 4, 7), kxapi2_err_no_error());
    EXPECT_EQ(length, 17u);
    // Room for 4 gives just "COM7", with no terminator, followed by 20 untouched bytes. The length
    // is still that of the full label: 4 for "COM7", 1 space, 10 for the path and 2 parentheses
    // make 17.
    EXPECT_EQ(std::string(label.data(), label.size()), "COM7####################");
    EXPECT_EQ(kxapi2_device_com_port_label(&length, label.data(), 24, 7), kxapi2_err_no_error());
    EXPECT_EQ(length, 17u);
    EXPECT_EQ(std::string(label.data(), label.size()), "COM7 (/dev/pts/9)#######");
    EXPECT_EQ(kxapi2_device_com_port_label(&length, label.data(), 24, 300), kxapi2_err_no_error());
    EXPECT_EQ(length, 6u);
    // Port 300 is not redirected, so its label has no path. Just 6 characters are compared,
    // because the bytes after them are left from the previous label.
    EXPECT_EQ(std::string(label.data(), 6), "COM300");
}

TEST(DestroyExports, AcceptNull)
{
    // These calls have nothing to compare; the test passes when all three return.
    kxapi2_devices_destroy(nullptr);
    kxapi2_device_destroy(nullptr);
    kxapi2_sim_destroy(nullptr);
}

// The null device passed wherever a row calls an export without a record.
kxapi_device* const someDevice = nullptr;

// Device exports without a controller to answer: what a caller gets back for no list, a port
// number that names no port, and no record.
struct NoControllerRow {
    const char* name;
    // Returns the export's own code, or -1 when an out parameter is not as expected. No error
    // constant is negative, so -1 cannot match by accident.
    std::function<int()> call;
    // A callable too, so that the row can name the error export itself and the library supplies
    // the number when the test runs.
    std::function<int()> expected;
};

void PrintTo(NoControllerRow const& row, std::ostream* os)
{
    *os << row.name;
}

class NoControllerExportTest : public testing::TestWithParam<NoControllerRow> {};

TEST_P(NoControllerExportTest, AnswersTheDocumentedCode)
{
    EXPECT_EQ(GetParam().call(), GetParam().expected());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Devices, NoControllerExportTest, testing::Values(
    NoControllerRow{"device_count_of_no_list", [] {
        // Starts at 7, so the 0 must be written by the call: no list counts as an empty one and is
        // no error.
        int32_t count = 7;
        int const r = kxapi2_device_count(&count, nullptr);
        return count == 0 ? r : -1; }, kxapi2_err_no_error},
    NoControllerRow{"device_create_from_no_list", [] {
        // The address 0x1 serves only as a non-null start value; the row compares the pointer and
        // does not dereference it.
        kxapi_device* device = reinterpret_cast<kxapi_device*>(0x1);
        int const r = kxapi2_device_create(&device, nullptr, 0);
        return device == nullptr ? r : -1; }, kxapi2_err_device_read},
    NoControllerRow{"device_create_com_on_port_0", [] {
        kxapi_device* device = reinterpret_cast<kxapi_device*>(0x1);
        int const r = kxapi2_device_create_com(&device, 0);
        return device == nullptr ? r : -1; }, kxapi2_err_unknown},
    NoControllerRow{"device_com_available_on_port_0", [] {
        bool available = true;
        // Asking about port 0 succeeds as a question: the code is no_error and the "no" is in
        // `available`.
        int const r = kxapi2_device_com_available(&available, 2, 0);
        return !available ? r : -1; }, kxapi2_err_no_error},
    NoControllerRow{"device_connect_without_record", [] { return kxapi2_device_connect(someDevice); },
        kxapi2_err_device_use},
    NoControllerRow{"device_term_get_without_record", [] {
        uint8_t buffer[128];
        // Matches the size of `buffer`; the row checks only the code, not what became of the two.
        uint32_t length = 128;
        return kxapi2_device_term_get(someDevice, buffer, &length); }, kxapi2_err_term}),
    [](auto const& info) { return std::string(info.param.name); });
// clang-format on

// Exports called on missing files or without a device: each answers its own outcome and hands back
// nothing undefined.
struct MissingInputRow {
    const char* name;
    std::function<int()> call;
    std::function<int()> expected;
};

void PrintTo(MissingInputRow const& row, std::ostream* os)
{
    *os << row.name;
}

class MissingInputExportTest : public testing::TestWithParam<MissingInputRow> {};

TEST_P(MissingInputExportTest, AnswersItsOwnOutcome)
{
    EXPECT_EQ(GetParam().call(), GetParam().expected());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Families, MissingInputExportTest, testing::Values(
    MissingInputRow{"device_write_diagram", [] {
        // Here the device is null as well as the file missing, and the expected code is the one
        // for reading the device, not the file.
        return kxapi2_device_write_diagram(someDevice, "x.kfd", 0, nullptr, 1); }, kxapi2_err_device_read},
    MissingInputRow{"device_type_get_from_kvx_file", [] {
        int32_t target = 0;
        return kxapi2_device_type_get_from_kvx_file(&target, "x.kvx"); }, kxapi2_err_file_read},
    MissingInputRow{"sfx_make", [] { return kxapi2_sfx_make("o", "s", "k", "", "", 1); }, kxapi2_err_file_read},
    MissingInputRow{"sfx_extract", [] {
        int32_t target = 0;
        // A non-null start value shows that a failed extract resets the caller's pointer and does
        // not leave the old text in place.
        char const* parameters = "stale";
        int const r = kxapi2_sfx_extract(&target, "u", &parameters);
        return parameters == nullptr ? r : -1; }, kxapi2_err_file_read},
    MissingInputRow{"sfx_set_properties", [] {
        uint32_t values[16] = {};
        return kxapi2_sfx_set_properties(values, 0); }, kxapi2_err_unknown},
    MissingInputRow{"sfx_kvx_hash_eq", [] {
        bool equal = true;
        // Comparing without a device is no error; the answer is simply false, which the call must
        // write over the initial true.
        int const r = kxapi2_sfx_kvx_hash_eq(&equal, someDevice);
        return !equal ? r : -1; }, kxapi2_err_no_error},
    MissingInputRow{"sim_create", [] {
        kxapi_sim* sim = reinterpret_cast<kxapi_sim*>(0x1);
        int32_t created = 1;
        int const r = kxapi2_sim_create(&sim, "x.kfd", 0, &created, true);
        return sim == nullptr ? r : -1; }, kxapi2_err_file_read},
    MissingInputRow{"sim_net_array_size", [] {
        int32_t size = 1;
        int const r = kxapi2_sim_net_array_size(&size);
        // The size is available without creating a simulator first: the call has to replace the 1
        // with 4096.
        return size == 4096 ? r : -1; }, kxapi2_err_no_error},
    MissingInputRow{"sim_node_parent", [] {
        kxapi_net_record const* parent = reinterpret_cast<kxapi_net_record const*>(0x1);
        int const r = kxapi2_sim_node_parent(&parent, nullptr);
        // A null node has a null parent and the call still succeeds, so the returned code alone
        // does not tell a caller that there is a parent.
        return parent == nullptr ? r : -1; }, kxapi2_err_no_error}),
    [](auto const& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
