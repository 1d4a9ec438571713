#pragma once

#include "kxapi/api/kfd/kfd_model.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace kxapi::api {

// The one diagram format version the library reads; older files are upgraded by the environment.
inline constexpr std::int32_t KFD_READ_VERSION = 10;

// Reads the magic field and the format version at the start of `stream`. False on a short read or
// when the magic text does not match.
bool kfd_read_version(std::int32_t& version, std::FILE* stream);

// Reads the message stream of a version-10 diagram file into a model: a counting pass sizes every
// table, a filling pass fills them, and both must find the same items. Empty when the file is not
// a version-10 diagram file, when any message is damaged or the stream has no end, when the
// passes disagree (the file changed under the reader), when it has no header, or when memory runs
// out. The digest after the stream is not read.
std::optional<kfd_model> kfd_model_read(std::FILE* stream);

} // namespace kxapi::api
