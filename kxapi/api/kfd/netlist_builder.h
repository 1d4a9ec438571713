#pragma once

#include "kxapi/api/kfd/kfd_model.h"
#include "kxapi/lib/src/net_record.h"

#include <vector>

namespace kxapi::api {

// Lays out the net-list records of a diagram model: the program head, the composites with their
// outer pins, the elements (a DMOV twice, the second time as its cycle move), every composite's
// enable, inputs and outputs, the constants, the registers (one per address at the top level),
// and a driver from net 0 for every net that is read inside a composite but written nowhere.
// Fills `records` with their parent links on success. False, leaving `records` alone, when the
// diagram has no root composite, an item names no composite, the composites do not form one
// tree under the root (a cycle, a second root, an item outside every composite), there are more
// nets than 16-bit numbers, or memory runs out.
bool kfd_build_netlist(std::vector<kxapi_net_record>& records, kfd_model const& model);

} // namespace kxapi::api
