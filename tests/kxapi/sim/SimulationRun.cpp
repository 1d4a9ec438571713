/*
 * Wraps one kxapi2 simulation made from a program's bytes, so that tests can write input
 * registers, run cycles and read output registers back. The constructor creates the simulation and
 * the destructor destroys it; the queries in between work on that one handle. Register access goes
 * by address: the elements are searched for a matching kind and number, and the net found there is
 * read or written.
 */
#include "SimulationRun.h"

namespace kxapi::test {

SimulationRun::SimulationRun(Bytes const& bytes, bool optimise)
    : file(bytes)
{
    // The result is stored, not acted on, so a failed creation still leaves an object whose
    // created_result can be examined.
    created_result = kxapi2_sim_create(&sim, file.c_str(), 0, &created_flag, optimise);
}

SimulationRun::~SimulationRun()
{
    kxapi2_sim_destroy(sim);
}

std::int32_t SimulationRun::element_count() const
{
    std::int32_t count = 0;
    kxapi2_sim_element_count(&count, sim);
    return count;
}

kxapi_element const* SimulationRun::element(std::int32_t i) const
{
    kxapi_element const* e = nullptr;
    kxapi2_sim_element(&e, sim, i);
    return e;
}

NodeKind SimulationRun::kind(kxapi_element const* e) const
{
    using Query = int (*)(bool*, kxapi_element const*);
    // A query's position is cast to NodeKind, so the rows must keep the enumerators' order. The
    // first yes wins: if the fifth query is the first to agree, k is 4 and the kind is
    // NodeKind(4).
    Query const queries[] = {
        kxapi2_sim_element_has_reguar_id,     kxapi2_sim_element_is_composite_en,
        kxapi2_sim_element_id_is_in_index,    kxapi2_sim_element_id_is_out_index,
        kxapi2_sim_element_id_is_in_register, kxapi2_sim_element_id_is_out_register,
        kxapi2_sim_element_id_is_constant,    kxapi2_sim_element_is_cycle_move,
    };
    for (int k = 0; k < 8; ++k) {
        bool yes = false;
        queries[k](&yes, e);
        if (yes)
            return static_cast<NodeKind>(k);
    }
    return NodeKind::Regular;
}

std::uint16_t SimulationRun::id_number(kxapi_element const* e) const
{
    kxapi_net_record const* node = nullptr;
    kxapi2_sim_element_node(&node, e);
    std::uint16_t id = 0;
    kxapi2_sim_node_id_number(&id, node);
    return id;
}

std::int32_t SimulationRun::current_element() const
{
    std::int32_t index = -1;
    kxapi2_sim_current_element_index(&index, sim);
    return index;
}

// Scans from element 0 and takes the first match; -1 means that no element has this kind and
// address.
std::int32_t SimulationRun::register_net(NodeKind wanted, std::uint16_t address) const
{
    for (std::int32_t i = 0; i < element_count(); ++i) {
        kxapi_element const* const e = element(i);
        if (kind(e) != wanted || id_number(e) != address)
            continue;
        std::int32_t net = -1;
        if (wanted == NodeKind::InRegister)
            kxapi2_sim_element_input_net_index(&net, e, 0);
        else
            kxapi2_sim_element_output_net_index(&net, e, 0);
        return net;
    }
    return -1;
}

void SimulationRun::set_register(std::uint16_t address, std::uint16_t value)
{
    kxapi2_sim_set_net_value(sim, register_net(NodeKind::InRegister, address), value);
}

std::uint16_t SimulationRun::output_register(std::uint16_t address) const
{
    std::int16_t value = 0;
    kxapi2_sim_get_net_value(&value, sim, register_net(NodeKind::OutRegister, address));
    // The getter fills a signed value; the cast keeps its bits, so -1 reads as 65535.
    return static_cast<std::uint16_t>(value);
}

// Returns the number of blocks evaluated up to and including the last element, or -1 on failure.
// With three elements run in order, last is 2 and the result is 3.
int SimulationRun::cycle(std::uint16_t milliseconds)
{
    kxapi2_sim_set_clock(sim, milliseconds);
    std::int32_t const last = element_count() - 1;
    for (int blocks = 1;; ++blocks) {
        if (kxapi2_sim_load(sim) != 0)
            return -1;
        // Read before evaluating, since the test below needs the element this pass ran, not the
        // one that follows.
        std::int32_t const at = current_element();
        if (kxapi2_sim_evaluate(sim) != 0)
            return -1;
        if (at == last)
            return blocks;
        // Ends a program that keeps looping without reaching its last element.
        if (blocks > 100000)
            return -1;
    }
}

} // namespace kxapi::test
