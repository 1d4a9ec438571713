#pragma once

#include "kxapi/lib/src/net_record.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace kxapi::api {

// Reads a version-10 diagram file named by a UTF-8 path and builds its net list. On success fills
// `records` (with their parent links) and, when `target` is not null, the diagram's target number.
// On failure leaves both alone, prints one message to the log stream and records the error:
// `file_read` for a file that cannot be opened or read, is damaged or does not describe one tree
// of composites; `kfd_version` for a file of another format version.
bool kfd_load_netlist(std::vector<kxapi_net_record>& records, std::uint16_t* target, char const* path);

// The same from an open stream; `path` only names the file in the messages.
bool kfd_read_netlist(std::vector<kxapi_net_record>& records, std::uint16_t* target, std::FILE* stream,
                      char const* path);

} // namespace kxapi::api
