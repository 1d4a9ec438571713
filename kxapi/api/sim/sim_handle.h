#pragma once

#include "kxapi/lib/src/net_record.h"
#include "kxapi/lib/src/sim/sim_state.h"
#include "kxapi/lib/src/target/target.h"

#include <cstdint>
#include <memory>
#include <vector>

// A compiled block of a simulation run, tied to the net-list record it came from and to the
// machine nets of its pins.
struct kxapi_element {
    std::uint16_t block_number; // position of the block in the program; the table's order
    kxapi_net_record const* record;
    std::int32_t input_count;
    std::int32_t output_count;
    std::uint16_t const* inputs; // into the run's pin nets
    std::uint16_t const* outputs;
};

namespace kxapi::api {

struct ProgramFree {
    void operator()(target::Target* program) const;
};
struct StateFree {
    void operator()(sim::SimState* state) const;
};

} // namespace kxapi::api

// One simulation run: the diagram's net list, the program compiled for the simulation target, the
// simulator state running it, and the element table in evaluation order. The element table and
// the records stay where they are for the run's whole life: callers hold references into them.
struct kxapi_sim {
    kxapi_sim();
    ~kxapi_sim();
    kxapi_sim(kxapi_sim const&) = delete;
    kxapi_sim& operator=(kxapi_sim const&) = delete;

    std::vector<kxapi_net_record> records;
    std::unique_ptr<kxapi::target::Target, kxapi::api::ProgramFree> program;
    std::unique_ptr<kxapi::sim::SimState, kxapi::api::StateFree> state;
    std::int32_t rom_percent = 0;
    std::int32_t ram_percent = 0;
    std::vector<kxapi_element> elements;         // with a sentinel at each end
    std::vector<std::uint16_t> pin_nets;         // every element's input nets, then its outputs
    std::vector<std::int32_t> element_of_record; // element index of a compiled record, else 0
};

namespace kxapi::api {

// Makes the run's records known to `node_parent`, once they are final; the run's destructor
// forgets them.
void register_run(kxapi_sim const& run);

// The record whose `parent` field `node` names, found in the run that holds `node`; null for a
// record that owns itself or that belongs to no live run.
kxapi_net_record const* node_parent(kxapi_net_record const* node);

} // namespace kxapi::api
