/*
 * Drives the simulator through its exported C functions and checks what they report about a
 * compiled diagram. One group of tests shares a fixture that simulates the same diagram afresh for
 * each test, then looks up elements by kind and id number and compares their pin nets, parents and
 * place in the run. Others create their own runs to compare fill percentages between targets or to
 * provoke a failed creation. The small helpers turn the out-parameter calls into return values,
 * each starting from a value that betrays a call which stored nothing.
 */
#include "../api/log_capture.h"
#include "SimulationRun.h"
#include "kfd_fixtures.h"
#include "kfd_golden.h"
#include "kxapi/lib/src/opcodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

using namespace kxapi;
using namespace kxapi::test;

namespace {

// Scans the element table from the front and returns the first match, or null when there is none.
// Kind and id are both needed: the DMOV stands in the table twice under id 4, once as Regular and
// once as CycleMove.
kxapi_element const* find(SimulationRun const& run, NodeKind kind, std::uint16_t id)
{
    for (std::int32_t i = 0; i < run.element_count(); ++i)
        if (run.kind(run.element(i)) == kind && run.id_number(run.element(i)) == id)
            return run.element(i);
    return nullptr;
}

// The net starts at -1, which is no cell index, so a query that stores nothing can't pass for net
// 0.
std::int32_t input_net(kxapi_element const* e, std::int32_t i)
{
    std::int32_t net = -1;
    kxapi2_sim_element_input_net_index(&net, e, i);
    return net;
}

std::int32_t output_net(kxapi_element const* e, std::int32_t i)
{
    std::int32_t net = -1;
    kxapi2_sim_element_output_net_index(&net, e, i);
    return net;
}

kxapi_net_record const* node_of(kxapi_element const* e)
{
    kxapi_net_record const* node = nullptr;
    kxapi2_sim_element_node(&node, e);
    return node;
}

// The parent starts as a non-null dummy that is never dereferenced. A null result therefore shows
// that the call itself stored null, which is how the root is recognised.
kxapi_net_record const* parent_of(kxapi_net_record const* node)
{
    kxapi_net_record const* parent = reinterpret_cast<kxapi_net_record const*>(0x1);
    kxapi2_sim_node_parent(&parent, node);
    return parent;
}

std::uint16_t id_of(kxapi_net_record const* node)
{
    std::uint16_t id = 0;
    kxapi2_sim_node_id_number(&id, node);
    return id;
}

// GoogleTest builds a new fixture object for each test, so forced nets and machine position don't
// carry over from one test to the next. Each test asserts the creation result first, because the
// other queries need a simulator that was created.
class SimulatorExports : public testing::Test {
protected:
    SimulatorExports()
        : run(kfd_file(simulator_fixture_body()))
    {
    }
    SimulationRun run;
};

TEST_F(SimulatorExports, ElementTableEndsWithTheTwoSentinels)
{
    ASSERT_EQ(run.result(), kxapi2_err_no_error());
    std::int32_t const count = run.element_count();
    // With fewer than two elements, the first and the last would be the same one and the
    // comparisons below would prove nothing.
    ASSERT_GE(count, 2);
    kxapi_element const* first = run.element(0);
    kxapi_element const* last = run.element(count - 1);
    // Both stand on record 0, the program's MAIN, and have no pins.
    EXPECT_EQ(node_of(first), node_of(last));
    EXPECT_EQ(run.kind(first), NodeKind::Regular);
    EXPECT_EQ(id_of(node_of(first)), 0);
    for (kxapi_element const* sentinel : {first, last}) {
        // Starting at -1 keeps an untouched count from looking like the expected 0.
        std::int32_t inputs = -1;
        std::int32_t outputs = -1;
        kxapi2_sim_element_input_count(&inputs, sentinel);
        kxapi2_sim_element_output_count(&outputs, sentinel);
        EXPECT_EQ(inputs, 0);
        EXPECT_EQ(outputs, 0);
    }
    // Every element between them is a compiled command of the diagram, each command once.
    for (std::int32_t i = 1; i + 1 < count; ++i)
        EXPECT_NE(node_of(run.element(i)), node_of(first)) << i;
}

TEST_F(SimulatorExports, ElementsOfTheDiagramWithTheirPinNets)
{
    ASSERT_EQ(run.result(), kxapi2_err_no_error());
    kxapi_element const* gate = find(run, NodeKind::Regular, 1);
    kxapi_element const* a = find(run, NodeKind::InRegister, 100);
    kxapi_element const* b = find(run, NodeKind::InRegister, 101);
    kxapi_element const* c = find(run, NodeKind::OutRegister, 200);
    // All four must exist before their pins are queried; a failed assertion leaves the test here.
    ASSERT_TRUE(gate && a && b && c);
    std::int32_t inputs = 0;
    std::int32_t outputs = 0;
    kxapi2_sim_element_input_count(&inputs, gate);
    kxapi2_sim_element_output_count(&outputs, gate);
    EXPECT_EQ(inputs, 2);
    EXPECT_EQ(outputs, 1);
    // A connection shows as two pins sharing one net: the gate's first input is the very net that
    // terminal 100 drives, and its output is the one terminal 200 reads.
    EXPECT_EQ(input_net(gate, 0), output_net(a, 0));
    EXPECT_EQ(input_net(gate, 1), output_net(b, 0));
    EXPECT_EQ(output_net(gate, 0), input_net(c, 0));
    // Two separate input nets rule out a table that gives every pin the same number, which would
    // satisfy the equalities above.
    EXPECT_NE(input_net(gate, 0), input_net(gate, 1));
    // The register terminals read and write the register cells themselves.
    EXPECT_EQ(input_net(a, 0), 100);
    EXPECT_EQ(output_net(c, 0), 200);
    // The DMOV runs as itself and, at the end of the cycle, as its cycle move.
    EXPECT_NE(find(run, NodeKind::Regular, 4), nullptr);
    EXPECT_NE(find(run, NodeKind::CycleMove, 4), nullptr);
    EXPECT_NE(find(run, NodeKind::Constant, 5), nullptr);
}

TEST_F(SimulatorExports, NodeParentsLeadToTheRoot)
{
    ASSERT_EQ(run.result(), kxapi2_err_no_error());
    kxapi_element const* counter = find(run, NodeKind::Regular, 3);
    ASSERT_NE(counter, nullptr);
    // The path climbed is counter 3, composite 7, root 0, then null above the root.
    kxapi_net_record const* composite = parent_of(node_of(counter));
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(id_of(composite), 7);
    kxapi_net_record const* root = parent_of(composite);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(id_of(root), 0);
    EXPECT_EQ(parent_of(root), nullptr);
    // MAIN belongs to the root.
    EXPECT_EQ(parent_of(node_of(run.element(0))), root);
}

TEST_F(SimulatorExports, CurrentElementFollowsTheMachine)
{
    ASSERT_EQ(run.result(), kxapi2_err_no_error());
    std::int32_t const last = run.element_count() - 1;
    kxapi_element const* gate = find(run, NodeKind::Regular, 1);
    ASSERT_NE(gate, nullptr);
    bool met_gate = false;
    // Each pass handles one block: load it, ask about it, evaluate it. The limit of 1000 blocks
    // ends the loop if the machine never arrives at the last element.
    for (int blocks = 0; blocks < 1000; ++blocks) {
        ASSERT_EQ(kxapi2_sim_load(run.handle()), 0);
        std::int32_t const at = run.current_element();
        ASSERT_GE(at, 0);
        ASSERT_LE(at, last);
        std::int32_t outputs = -1;
        kxapi2_sim_output_count(&outputs, run.handle());
        // Comparing element pointers works because find() returned its pointer from this same
        // table.
        if (run.element(at) == gate) {
            met_gate = true;
            EXPECT_EQ(outputs, 1);
            // The machine's answer for the loaded block has to agree with the element table's
            // answer for the gate.
            std::int32_t net = -1;
            kxapi2_sim_output_net_index(&net, run.handle(), 0);
            EXPECT_EQ(net, output_net(gate, 0));
        }
        ASSERT_EQ(kxapi2_sim_evaluate(run.handle()), 0);
        if (at == last) {
            // END: the last element, a block without outputs.
            EXPECT_EQ(outputs, 0);
            break;
        }
    }
    // Without this check the test would also pass if the loop reached the end without ever
    // stopping at the gate.
    EXPECT_TRUE(met_gate);
}

TEST_F(SimulatorExports, NetAccess)
{
    ASSERT_EQ(run.result(), kxapi2_err_no_error());
    std::int32_t size = 0;
    EXPECT_EQ(kxapi2_sim_net_array_size(&size), 0);
    EXPECT_EQ(size, 4096);
    // The highest index of the 4096 cells is 4095. The bits 0xFFFF written there come back as -1
    // through the signed getter and as 0xFFFF through the unsigned array.
    EXPECT_EQ(kxapi2_sim_set_net_value(run.handle(), 4095, 0xFFFF), 0);
    // Writing to net 0 reports success but has no effect: the 7 is dropped and both ways of
    // reading give 0.
    EXPECT_EQ(kxapi2_sim_set_net_value(run.handle(), 0, 7), 0);
    std::int16_t value = 0;
    kxapi2_sim_get_net_value(&value, run.handle(), 4095);
    EXPECT_EQ(value, -1);
    kxapi2_sim_get_net_value(&value, run.handle(), 0);
    EXPECT_EQ(value, 0);
    // The buffer is filled with 1 so that the 0 expected in cell 0 must have been written by the
    // call.
    std::vector<std::uint16_t> nets(4096, 1);
    kxapi2_sim_get_all_net_values(nets.data(), run.handle());
    EXPECT_EQ(nets[4095], 0xFFFF);
    EXPECT_EQ(nets[0], 0);
}

TEST(SimulatorPercentages, DiagramTooLargeForItsOwnTargetStillSimulates)
{
    // Target 13 runs no diagram: its ROM and RAM are empty, so any program overflows both.
    SimulationRun run(kfd_file(simulator_fixture_body(13)));
    ASSERT_EQ(run.result(), kxapi2_err_no_error());
    std::int32_t rom = 0;
    std::int32_t ram = 0;
    kxapi2_sim_rom_percentage(&rom, run.handle());
    kxapi2_sim_ram_percentage(&ram, run.handle());
    // No ratio can be formed against a capacity of zero, so the expected answer is the largest
    // 32-bit value.
    EXPECT_EQ(rom, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ram, std::numeric_limits<std::int32_t>::max());
    // Registers 100 and 101 feed the AND, so 1 and 1 must give 1 in register 200 after the cycle,
    // although the percentages say the program doesn't fit.
    run.set_register(100, 1);
    run.set_register(101, 1);
    ASSERT_GT(run.cycle(5), 0);
    EXPECT_EQ(run.output_register(200), 1);
}

TEST(SimulatorPercentages, ComeFromTheDiagramsOwnTarget)
{
    SimulationRun own(kfd_file(simulator_fixture_body(0)));
    SimulationRun simulation(kfd_file(simulator_fixture_body(17)));
    ASSERT_EQ(own.result(), kxapi2_err_no_error());
    ASSERT_EQ(simulation.result(), kxapi2_err_no_error());
    std::int32_t own_rom = 0;
    std::int32_t simulation_rom = 0;
    kxapi2_sim_rom_percentage(&own_rom, own.handle());
    kxapi2_sim_rom_percentage(&simulation_rom, simulation.handle());
    // Target 0 has 1536 ROM words, the simulation target 98304: the same program fills more of
    // the smaller one.
    EXPECT_GT(own_rom, simulation_rom);
    EXPECT_GT(simulation_rom, 0);
    // Equal element counts show that the diagram's own target changes the percentages but not the
    // number of elements simulated.
    EXPECT_EQ(own.element_count(), simulation.element_count());
}

struct FailureRow {
    char const* name;
    std::function<Bytes()> file;
    std::function<int()> expected;
    std::string log;
};

void PrintTo(FailureRow const& row, std::ostream* os)
{
    *os << row.name;
}

class SimulatorCreateFailure : public testing::TestWithParam<FailureRow> {};

// The log is attached before the run is created, since creation is what writes to it, and detached
// before the capture object goes away. The checks are EXPECT and not ASSERT, so a mismatch doesn't
// return early and skip the detaching.
TEST_P(SimulatorCreateFailure, AnswersItsCodeAndHandsOutNothing)
{
    LogCapture log;
    kxapi2_init(log.file());
    SimulationRun run(GetParam().file());
    EXPECT_EQ(run.result(), GetParam().expected());
    EXPECT_EQ(run.handle(), nullptr);
    std::string text = log.text();
    // The file's path, which lies in whatever temporary folder the run has.
    if (auto const at = text.find("kxapi-test-"); at != std::string::npos) {
        // Widens the match to its whole line. In "\nCan't read file data:\n/tmp/kxapi-test-1\n"
        // the last newline before the match is at 22, so the replacement starts at 23 and stops
        // before the closing newline. If no newline came first, npos + 1 wraps to 0, the start of
        // the text.
        std::size_t const start = text.rfind('\n', at) + 1;
        text.replace(start, text.find('\n', at) - start, "<file>");
    }
    EXPECT_EQ(text, GetParam().log);
    kxapi2_init(nullptr);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, SimulatorCreateFailure, testing::Values(
    FailureRow{"version_9", [] { return kfd_container(9, golden::smallest_body); }, kxapi2_err_kfd_version,
               "\nUnsupported KFD file version: 9\n"},
    FailureRow{"damaged", [] { return Bytes(golden::smallest_file.begin(), golden::smallest_file.begin() + 40); },
               kxapi2_err_file_read, "\nCan't read file data:\n<file>\n"},
    FailureRow{"unknown_target", [] { return kfd_file(simulator_fixture_body(999)); }, kxapi2_err_kxapi3, ""},
    // An AND with three inputs is no net list the compiler takes.
    FailureRow{"pins_unlike_the_element", [] {
        return kfd_file(diagram_body().element(element(1, opcode::AND, 1, {0, 0, 0}, {0})).end().bytes()); },
        kxapi2_err_unknown, ""}),
    [](auto const& info) { return std::string(info.param.name); });
// clang-format on

TEST(SimulatorCreate, MissingFile)
{
    // Both outputs start with recognisable values: the call must overwrite the handle with null
    // but leave the created flag at 7.
    kxapi_sim* sim = reinterpret_cast<kxapi_sim*>(0x1);
    std::int32_t created = 7;
    EXPECT_EQ(kxapi2_sim_create(&sim, "/nonexistent-folder/x.kfd", 0, &created, false),
              kxapi2_err_file_read());
    EXPECT_EQ(sim, nullptr);
    EXPECT_EQ(created, 7);
    // Destroying a null handle has to be harmless, as that is what a failed creation leaves
    // behind.
    kxapi2_sim_destroy(nullptr);
}

} // namespace
