#include "kxapi/api/sim/sim_handle.h"

#include "kxapi/lib/src/compile/compile_entry.h"
#include "kxapi/lib/src/sim/sim.h"

#include <iterator>
#include <map>

namespace kxapi::api {

namespace {

// The live runs by the first record of their net lists. A record's parent is kept as an index,
// so finding it from the record alone needs the array the record stands in.
std::map<kxapi_net_record const*, kxapi_sim const*>& live_runs()
{
    static std::map<kxapi_net_record const*, kxapi_sim const*> runs;
    return runs;
}

} // namespace

void ProgramFree::operator()(target::Target* program) const
{
    kxapi3_trg_free(program);
}

void StateFree::operator()(sim::SimState* state) const
{
    kxapi3_sim_free(state);
}

void register_run(kxapi_sim const& run)
{
    if (!run.records.empty())
        live_runs()[run.records.data()] = &run;
}

kxapi_net_record const* node_parent(kxapi_net_record const* node)
{
    auto const& runs = live_runs();
    auto after = runs.upper_bound(node);
    if (after == runs.begin())
        return nullptr;
    kxapi_sim const& run = *std::prev(after)->second;
    if (run.records.empty() || node >= run.records.data() + run.records.size())
        return nullptr;
    return record_parent(run.records.data(), run.records.size(), *node);
}

} // namespace kxapi::api

kxapi_sim::kxapi_sim() = default;

kxapi_sim::~kxapi_sim()
{
    if (!records.empty())
        kxapi::api::live_runs().erase(records.data());
}
