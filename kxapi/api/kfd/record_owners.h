#pragma once

#include "kxapi/lib/src/net_record.h"

#include <cstddef>
#include <vector>

namespace kxapi::api {

// True when every record's chain of owners ends at record `root`, which owns itself, and no other
// record owns itself or lies on a cycle of owners.
bool owners_form_tree(std::vector<kxapi_net_record> const& records, std::size_t root);

} // namespace kxapi::api
