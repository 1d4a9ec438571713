/*
 * Turns a diagram file into a run that is ready to simulate. The records are read once and
 * compiled for the diagram's own target, then usually again for the simulation target. Both
 * compiles fill the same table, which has one entry per record, and build_elements reads what the
 * last one left there. The elements keep pointers into the records, so the record array must not
 * grow or move once they are built.
 */
#include "kxapi/api/sim/sim_create.h"

#include "kxapi/api/kfd/kfd_load.h"
#include "kxapi/api/library_state.h"
#include "kxapi/lib/src/compile/compile_entry.h"
#include "kxapi/lib/src/sim/sim.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kxapi::api {

namespace {

constexpr std::uint32_t PLAIN = 1;
constexpr std::uint32_t OPTIMISED = 2;

bool is_kind(kxapi_net_record const& r, NetListInstance kind)
{
    return r.instance == static_cast<std::int32_t>(kind);
}

// Compiles the run's records; the record table receives the block of every command and the net
// of every pin.
bool compile(kxapi_sim& run, std::vector<std::uint16_t>& table, std::uint16_t target, std::uint32_t mode,
             int& code)
{
    // Zero means "not compiled" to build_elements, so entries of an earlier compile must not
    // survive into this one.
    std::fill(table.begin(), table.end(), 0);
    target::Target* program = nullptr;
    std::string exception;
    bool const ok = kxapi3_trg_compile(run.records.data(), table.data(), run.records.size(), target, mode,
                                       &program, &run.rom_percent, &run.ram_percent, &code, &exception);
    // Takes ownership before the result is looked at, so a program handed back by a failed compile
    // is still freed. On the second compile this also frees the first program.
    run.program.reset(program);
    log_compiler_exception(exception);
    return ok;
}

// The element table: every compiled command in evaluation order between two sentinels on record
// 0, the block-0 one first and the 0xFFFF one last, each with the machine nets of its pins.
void build_elements(kxapi_sim& run, std::vector<std::uint16_t> const& table)
{
    std::vector<kxapi_net_record> const& records = run.records;
    std::vector<std::int32_t> element_of(records.size(), -1);
    std::vector<kxapi_element> elements;
    for (std::size_t r = 0; r < records.size(); ++r)
        if (is_kind(records[r], NetListInstance::Cmd) && table[r] != 0) {
            element_of[r] = static_cast<std::int32_t>(elements.size());
            elements.push_back(kxapi_element{table[r], &records[r], 0, 0, nullptr, nullptr});
        }

    // Finds the element that owns a pin, or null for other records and for pins of commands that
    // were not compiled. The pointer goes into `elements`, so nothing may be added there while it
    // is in use; the sentinels therefore come later.
    auto const element_of_pin = [&](kxapi_net_record const& pin) -> kxapi_element* {
        if (!is_kind(pin, NetListInstance::Pin) || pin.owner < 0 ||
            static_cast<std::size_t>(pin.owner) >= records.size())
            return nullptr;
        std::int32_t const e = element_of[static_cast<std::size_t>(pin.owner)];
        return e < 0 ? nullptr : &elements[static_cast<std::size_t>(e)];
    };
    for (kxapi_net_record const& r : records)
        if (kxapi_element* e = element_of_pin(r))
            ++(r.payload.pin.isOutput ? e->output_count : e->input_count);

    std::size_t total = 0;
    for (kxapi_element const& e : elements)
        total += static_cast<std::size_t>(e.input_count + e.output_count);
    // Sized once, before pointers into it are handed out, since a later resize could leave them
    // dangling. For elements with 2 inputs and 1 output, then 1 and 1, the total is 5; the first
    // has its inputs at 0 and output at 2, the second at 3 and 4.
    run.pin_nets.assign(total, 0);
    std::uint16_t* next = run.pin_nets.data();
    for (kxapi_element& e : elements) {
        e.inputs = next;
        e.outputs = next + e.input_count;
        next += e.input_count + e.output_count;
    }
    for (std::size_t r = 0; r < records.size(); ++r) {
        kxapi_element* const e = element_of_pin(records[r]);
        if (!e)
            continue;
        NetListPin const& pin = records[r].payload.pin;
        std::int32_t const count = pin.isOutput ? e->output_count : e->input_count;
        // A pin numbered past its element's count is left out, and a slot that no pin fills keeps
        // net 0.
        if (pin.inOrOutIndex >= static_cast<std::uint32_t>(count))
            continue;
        auto* const nets = const_cast<std::uint16_t*>(pin.isOutput ? e->outputs : e->inputs);
        // Only the low 12 bits are the net: an entry of 0x3005 gives net 5.
        nets[pin.inOrOutIndex] = static_cast<std::uint16_t>(table[r] & 0x0FFF);
    }

    elements.push_back(kxapi_element{0, &records[0], 0, 0, nullptr, nullptr});
    elements.push_back(kxapi_element{0xFFFF, &records[0], 0, 0, nullptr, nullptr});
    std::stable_sort(elements.begin(), elements.end(), [](kxapi_element const& a, kxapi_element const& b) {
        return a.block_number < b.block_number;
    });
    // Records without an element keep 0, the index of the first sentinel. Both sentinels stand on
    // record 0 and the later index wins, so record 0 leads to the last sentinel;
    // kxapi2_sim_current_element_index relies on this.
    run.element_of_record.assign(records.size(), 0);
    for (std::size_t i = 0; i < elements.size(); ++i)
        run.element_of_record[static_cast<std::size_t>(elements[i].record - records.data())] =
            static_cast<std::int32_t>(i);
    run.elements = std::move(elements);
}

// The register addresses the diagram names.
std::vector<std::uint16_t> registers_of(std::vector<kxapi_net_record> const& records)
{
    std::vector<std::uint16_t> registers;
    for (kxapi_net_record const& r : records)
        if (is_kind(r, NetListInstance::Pin) &&
            r.payload.pin.pin_type == static_cast<std::int32_t>(NetListPinType::Addr))
            registers.push_back(r.payload.pin.value.addr.value);
    return registers;
}

} // namespace

bool make_simulation(kxapi_sim& run, char const* path, bool optimise, std::int32_t* created)
{
    std::uint16_t target = 0;
    if (!kfd_load_netlist(run.records, &target, path))
        return false;
    std::vector<std::uint16_t> table(run.records.size(), 0);

    int code = 0;
    if (!compile(run, table, target, optimise ? OPTIMISED : PLAIN, code) &&
        code != code_of(kxapi_error::target_rom) && code != code_of(kxapi_error::target_ram)) {
        fail(static_cast<kxapi_error>(code));
        return false;
    }
    // The program that runs is always the plain one for the simulation target.
    if (target != SIMULATION_TARGET || optimise) {
        // The second compile overwrites both percentages, so those of the diagram's own target are
        // kept aside and put back.
        std::int32_t const rom_percent = run.rom_percent;
        std::int32_t const ram_percent = run.ram_percent;
        bool const ok = compile(run, table, SIMULATION_TARGET, PLAIN, code);
        run.rom_percent = rom_percent;
        run.ram_percent = ram_percent;
        if (!ok) {
            fail(static_cast<kxapi_error>(code));
            return false;
        }
    }

    // The registers hold what they hold on the diagram's own controller.
    if (run.program)
        run.program->keep_bit_registers_of(target, registers_of(run.records));
    int made = 0;
    sim::SimState* state = nullptr;
    int const result = kxapi3_sim_create(run.program.get(), &made, &state);
    run.state.reset(state);
    if (created)
        *created = made;
    if (result == 0 || !run.state) {
        fail(kxapi_error::kxapi3);
        return false;
    }
    // Must follow the last compile, whose table describes the program that runs. Registering comes
    // last because node_parent finds the run by the address of its records.
    build_elements(run, table);
    register_run(run);
    return true;
}

} // namespace kxapi::api
