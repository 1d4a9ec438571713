#include "kxapi/api/kxapi2.h"
#include "kxapi/api/library_state.h"

// The library cannot compile and run diagrams yet, so no simulator can be made. The simulator
// exports answer `sim`, the simulator's own code, which the library produces for nothing else.

using namespace kxapi::api;

namespace {

int no_simulator()
{
    return unavailable(kxapi_error::sim);
}

} // namespace

int kxapi2_sim_create(kxapi_sim** sim, char const*, int, int32_t*, bool)
{
    clear_output(sim);
    return no_simulator();
}

void kxapi2_sim_destroy(kxapi_sim*)
{
    // No simulator is ever handed out, so there is nothing to free.
}

int kxapi2_sim_load(kxapi_sim*)
{
    return no_simulator();
}

int kxapi2_sim_evaluate(kxapi_sim*)
{
    return no_simulator();
}

int kxapi2_sim_reset(kxapi_sim*)
{
    return no_simulator();
}

int kxapi2_sim_set_clock(kxapi_sim*, uint16_t)
{
    return no_simulator();
}

int kxapi2_sim_current_element_index(int32_t* index, kxapi_sim const*)
{
    clear_output(index);
    return no_simulator();
}

int kxapi2_sim_net_array_size(int32_t* size)
{
    clear_output(size);
    return no_simulator();
}

int kxapi2_sim_get_all_net_values(uint16_t*, kxapi_sim const*)
{
    return no_simulator();
}

int kxapi2_sim_get_net_value(int16_t* value, kxapi_sim const*, int32_t)
{
    clear_output(value);
    return no_simulator();
}

int kxapi2_sim_set_net_value(kxapi_sim*, int32_t, uint16_t)
{
    return no_simulator();
}

int kxapi2_sim_output_count(int32_t* count, kxapi_sim const*)
{
    clear_output(count);
    return no_simulator();
}

int kxapi2_sim_output_net_index(int32_t* net, kxapi_sim const*, int32_t)
{
    clear_output(net);
    return no_simulator();
}

int kxapi2_sim_ram_percentage(int32_t* percent, kxapi_sim const*)
{
    clear_output(percent);
    return no_simulator();
}

int kxapi2_sim_rom_percentage(int32_t* percent, kxapi_sim const*)
{
    clear_output(percent);
    return no_simulator();
}

int kxapi2_sim_element_count(int32_t* count, kxapi_sim const*)
{
    clear_output(count);
    return no_simulator();
}

int kxapi2_sim_element(kxapi_element const** element, kxapi_sim const*, int32_t)
{
    clear_output(element);
    return no_simulator();
}

int kxapi2_sim_element_node(kxapi_net_record const** node, kxapi_element const*)
{
    clear_output(node);
    return no_simulator();
}

int kxapi2_sim_element_input_count(int32_t* count, kxapi_element const*)
{
    clear_output(count);
    return no_simulator();
}

int kxapi2_sim_element_input_net_index(int32_t* net, kxapi_element const*, int32_t)
{
    clear_output(net);
    return no_simulator();
}

int kxapi2_sim_element_output_count(int32_t* count, kxapi_element const*)
{
    clear_output(count);
    return no_simulator();
}

int kxapi2_sim_element_output_net_index(int32_t* net, kxapi_element const*, int32_t)
{
    clear_output(net);
    return no_simulator();
}

int kxapi2_sim_element_has_reguar_id(bool* result, kxapi_element const*)
{
    clear_output(result);
    return no_simulator();
}

int kxapi2_sim_element_is_composite_en(bool* result, kxapi_element const*)
{
    clear_output(result);
    return no_simulator();
}

int kxapi2_sim_element_id_is_in_index(bool* result, kxapi_element const*)
{
    clear_output(result);
    return no_simulator();
}

int kxapi2_sim_element_id_is_out_index(bool* result, kxapi_element const*)
{
    clear_output(result);
    return no_simulator();
}

int kxapi2_sim_element_id_is_in_register(bool* result, kxapi_element const*)
{
    clear_output(result);
    return no_simulator();
}

int kxapi2_sim_element_id_is_out_register(bool* result, kxapi_element const*)
{
    clear_output(result);
    return no_simulator();
}

int kxapi2_sim_element_id_is_constant(bool* result, kxapi_element const*)
{
    clear_output(result);
    return no_simulator();
}

int kxapi2_sim_element_is_cycle_move(bool* result, kxapi_element const*)
{
    clear_output(result);
    return no_simulator();
}

int kxapi2_sim_node_parent(kxapi_net_record const** parent, kxapi_net_record const*)
{
    clear_output(parent);
    return no_simulator();
}

int kxapi2_sim_node_id_number(uint16_t* id, kxapi_net_record const*)
{
    clear_output(id);
    return no_simulator();
}
