#pragma once

#include "kxapi/api/kvx/kvx_image.h"
#include "kxapi/api/sfx/diagram_image.h"

#include <cstdint>
#include <memory>
#include <vector>

// Uploaders: a copy of the uploader stub followed by a payload (firmware record, diagram record,
// parameters text, a zero byte) and a 12-byte trailer {int32 payload offset, "VAZIR PE"}.
namespace kxapi {

inline constexpr char kUploaderMarker[] = "VAZIR PE";
inline constexpr std::size_t kUploaderTrailerSize = 12;
// Firmware records start and end on whole blocks of this many bytes.
inline constexpr std::uint32_t kUploaderBlock = 256;

// Targets an uploader can carry firmware for.
bool uploader_target_allowed(int target);

// Writes an uploader. Empty kfd and parameters paths leave the diagram empty and the parameters
// out. The output is written beside itself as "<output>.<process id>.<n>.partial", created with
// mode 0777 less the umask, flushed to disk and renamed over the output only when complete; such
// temporaries left by makes whose process died are removed first. An output that names one of
// the inputs is refused, and so is a null stub path (a file error), and an existing output this
// process may not write. When the output cannot be written, `*write_error` (when given) is the
// error number of the call that failed; it is 0 after every other outcome.
bool sfx_make(char const* output, char const* stub, char const* kvx, char const* kfd, char const* parameters,
              bool optimise, int* write_error = nullptr);

// What the library holds of the last uploader read back.
struct LoadedUploader {
    std::unique_ptr<kxapi_kvx_image> firmware;
    std::unique_ptr<kxapi_diagram_image> diagram;
    std::vector<char> payload; // the payload bytes and one zero byte after them
    std::size_t parametersOffset = 0;
};

// The loaded uploader; its images are null until an uploader has been read.
LoadedUploader& loaded_uploader();

// Reads an uploader back into the library state. Every record length is checked against the
// payload and the 2 MiB images, and the firmware's start and length must be whole blocks; a file
// that breaks them is refused and the state left as it was.
bool sfx_extract(char const* path, int* target, char const** parameters);

// Puts a table of register settings in front of the loaded diagram.
bool sfx_set_properties(std::uint32_t const* values, std::uint32_t count);

// Whether the record's firmware hash is the loaded firmware's.
bool sfx_kvx_hash_eq(std::uint8_t const* recordHash);

} // namespace kxapi
