/*
 * Exposes simulation runs as plain functions on a handle. kxapi2_sim_create builds the run, and
 * the other calls either pass through to the simulator core or read the element table and
 * percentages stored in the run. Results leave through pointer parameters, while the return value
 * is a status. Element and record pointers given to the caller lead into the run itself, so they
 * are valid only until kxapi2_sim_destroy.
 */
#include "kxapi/api/kxapi2.h"
#include "kxapi/api/library_state.h"
#include "kxapi/api/sim/sim_create.h"
#include "kxapi/api/sim/sim_handle.h"
#include "kxapi/lib/src/opcodes.h"
#include "kxapi/lib/src/sim/sim.h"

#include <memory>

// The simulator: one handle per run. Getters take the handle, element or record as the caller got
// them from this library and do not check them.

using namespace kxapi;
using namespace kxapi::api;

namespace {

// Both sentinels point to record 0, so for them this tests that record and not a block of their
// own.
bool has_node_type(kxapi_element const* element, NetListNodeType type)
{
    return element->record->payload.cmd.cmd_type == static_cast<std::int32_t>(type);
}

} // namespace

int kxapi2_sim_create(kxapi_sim** sim, char const* kfd_path, int, int32_t* created, bool optimise)
{
    clear_output(sim);
    return run_action([&] {
        auto run = std::make_unique<kxapi_sim>();
        // The unique_ptr still owns the run here, so a failure destroys whatever was built so far.
        if (!make_simulation(*run, kfd_path, optimise, created))
            return false;
        // Ownership passes to the caller only when there is a place for the handle. Otherwise the
        // run is destroyed on return, and the call still succeeds.
        if (sim)
            *sim = run.release();
        return true;
    });
}

// Also takes the run's records out of the lookup behind kxapi2_sim_node_parent. A null handle does
// nothing.
void kxapi2_sim_destroy(kxapi_sim* sim)
{
    delete sim;
}

// Hands on the core's own result, as kxapi2_sim_evaluate does, where most calls here return a
// fixed 0.
int kxapi2_sim_load(kxapi_sim* sim)
{
    return kxapi3_sim_load(sim->state.get());
}

int kxapi2_sim_evaluate(kxapi_sim* sim)
{
    return kxapi3_sim_evaluate(sim->state.get());
}

int kxapi2_sim_reset(kxapi_sim* sim)
{
    kxapi3_sim_reset(sim->state.get());
    return 0;
}

int kxapi2_sim_set_clock(kxapi_sim* sim, uint16_t ticks)
{
    kxapi3_sim_set_clock(sim->state.get(), ticks);
    return 0;
}

int kxapi2_sim_current_element_index(int32_t* index, kxapi_sim const* sim)
{
    std::uint32_t const record = kxapi3_sim_current_record_index(sim->state.get());
    // Record index 0 is ambiguous, so the opcode decides. At END it is looked up and gives the
    // last sentinel; with another opcode the answer is 0, the first sentinel. An index outside the
    // table gives 0 as well.
    bool const known = record != 0 || kxapi3_sim_current_opcode(sim->state.get()) == opcode::END;
    *index = known && record < sim->element_of_record.size() ? sim->element_of_record[record] : 0;
    return 0;
}

int kxapi2_sim_net_array_size(int32_t* size)
{
    *size = static_cast<int32_t>(sim::NET_COUNT);
    return 0;
}

// No length is passed, so the caller must provide the room beforehand; kxapi2_sim_net_array_size
// gives the number of values.
int kxapi2_sim_get_all_net_values(uint16_t* values, kxapi_sim const* sim)
{
    kxapi3_sim_get_all_net_values(sim->state.get(), values);
    return 0;
}

// The value comes out signed although kxapi2_sim_set_net_value takes it unsigned: a net holding
// 0xFFFF reads as -1. The net number is cut to 16 bits, so 65536 would address net 0.
int kxapi2_sim_get_net_value(int16_t* value, kxapi_sim const* sim, int32_t net)
{
    *value =
        static_cast<int16_t>(kxapi3_sim_get_net_value(sim->state.get(), static_cast<std::uint16_t>(net)));
    return 0;
}

int kxapi2_sim_set_net_value(kxapi_sim* sim, int32_t net, uint16_t value)
{
    kxapi3_sim_set_net_value(sim->state.get(), static_cast<std::uint16_t>(net), value);
    return 0;
}

int kxapi2_sim_output_count(int32_t* count, kxapi_sim const* sim)
{
    *count = static_cast<int32_t>(kxapi3_sim_output_count(sim->state.get()));
    return 0;
}

int kxapi2_sim_output_net_index(int32_t* net, kxapi_sim const* sim, int32_t i)
{
    *net = kxapi3_sim_output_net_index(sim->state.get(), static_cast<std::uint32_t>(i));
    return 0;
}

// Describes the diagram on its own target, not the program that is being simulated.
int kxapi2_sim_ram_percentage(int32_t* percent, kxapi_sim const* sim)
{
    *percent = sim->ram_percent;
    return 0;
}

int kxapi2_sim_rom_percentage(int32_t* percent, kxapi_sim const* sim)
{
    *percent = sim->rom_percent;
    return 0;
}

// Counts the two sentinels too: a diagram with three compiled commands gives 5, with the commands
// at indexes 1 to 3.
int kxapi2_sim_element_count(int32_t* count, kxapi_sim const* sim)
{
    *count = static_cast<int32_t>(sim->elements.size());
    return 0;
}

int kxapi2_sim_element(kxapi_element const** element, kxapi_sim const* sim, int32_t i)
{
    *element = &sim->elements[static_cast<std::size_t>(i)];
    return 0;
}

int kxapi2_sim_element_node(kxapi_net_record const** node, kxapi_element const* element)
{
    *node = element->record;
    return 0;
}

int kxapi2_sim_element_input_count(int32_t* count, kxapi_element const* element)
{
    *count = element->input_count;
    return 0;
}

// `i` must be below the element's input count. Sentinels have a count of 0 and a null net array,
// so they must not be asked.
int kxapi2_sim_element_input_net_index(int32_t* net, kxapi_element const* element, int32_t i)
{
    *net = element->inputs[i];
    return 0;
}

int kxapi2_sim_element_output_count(int32_t* count, kxapi_element const* element)
{
    *count = element->output_count;
    return 0;
}

int kxapi2_sim_element_output_net_index(int32_t* net, kxapi_element const* element, int32_t i)
{
    *net = element->outputs[i];
    return 0;
}

// This and the similar queries below compare the same type field of the element's record, each
// with another constant.
int kxapi2_sim_element_has_reguar_id(bool* result, kxapi_element const* element)
{
    *result = has_node_type(element, NetListNodeType::Regular);
    return 0;
}

int kxapi2_sim_element_is_composite_en(bool* result, kxapi_element const* element)
{
    *result = has_node_type(element, NetListNodeType::CompositeEn);
    return 0;
}

int kxapi2_sim_element_id_is_in_index(bool* result, kxapi_element const* element)
{
    *result = has_node_type(element, NetListNodeType::CompositeIn);
    return 0;
}

int kxapi2_sim_element_id_is_out_index(bool* result, kxapi_element const* element)
{
    *result = has_node_type(element, NetListNodeType::CompositeOut);
    return 0;
}

int kxapi2_sim_element_id_is_in_register(bool* result, kxapi_element const* element)
{
    *result = has_node_type(element, NetListNodeType::InRegister);
    return 0;
}

int kxapi2_sim_element_id_is_out_register(bool* result, kxapi_element const* element)
{
    *result = has_node_type(element, NetListNodeType::OutRegister);
    return 0;
}

int kxapi2_sim_element_id_is_constant(bool* result, kxapi_element const* element)
{
    *result = has_node_type(element, NetListNodeType::Constant);
    return 0;
}

int kxapi2_sim_element_is_cycle_move(bool* result, kxapi_element const* element)
{
    *result = has_node_type(element, NetListNodeType::CycleMove);
    return 0;
}

// A null parent is an ordinary answer and still returns 0, so the caller has to test the pointer.
int kxapi2_sim_node_parent(kxapi_net_record const** parent, kxapi_net_record const* node)
{
    *parent = node_parent(node);
    return 0;
}

int kxapi2_sim_node_id_number(uint16_t* id, kxapi_net_record const* node)
{
    *id = record_id_number(*node);
    return 0;
}
