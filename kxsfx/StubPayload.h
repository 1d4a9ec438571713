#pragma once

#include "kxapi/api/kvx/kvx_image.h"
#include "kxapi/api/sfx/diagram_image.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kxsfx {

// The payload an uploader carries behind the stub: the firmware record, the diagram record and the
// parameters text, found through the 12-byte trailer {int32 offset, "VAZIR PE"} at the file's end.
// Both images live in 2 MiB areas allocated once; every load clears and refills them, so each
// upload starts from the images as stored.
//
// The payload is outside input: every offset and length is checked against the payload and the
// image areas, and a payload that breaks one is refused as "data not found" before anything is
// copied.
class StubPayload {
public:
    static constexpr std::size_t kParameterCount = 16;
    using Values = std::array<std::uint32_t, kParameterCount>;

    // Reads the file; 0 on success, else the result code of the failure (5 file or data, 9 memory,
    // 15 target), which is also the library's last error.
    int loadFile(std::string const& path);
    // The same on a file's content already in memory; `path` only names it in diagnostics.
    int loadContainer(std::uint8_t const* file, std::size_t size, std::string const& path);

    int target() const { return payloadTarget; }
    kxapi::kxapi_kvx_image const& firmware() const { return firmwareRecord; }
    kxapi::kxapi_diagram_image const& diagram() const { return diagramRecord; }
    // The text behind the diagram record, up to the first zero byte.
    char const* parametersText() const { return buffer.data() + parametersOffset; }

    // Puts the register settings of the nonzero values in front of the diagram. Fails with error 1
    // when `largestId` is above 15 or there is no firmware, with 16 when the diagram and the
    // settings do not fit the target's data area.
    bool applyParameters(Values const& values, unsigned largestId);

private:
    void clear();
    int parsePayload(std::size_t size, std::string const& path);

    kxapi::kxapi_kvx_image firmwareRecord;
    kxapi::kxapi_diagram_image diagramRecord;
    std::vector<char> buffer = std::vector<char>(1, 0);
    std::size_t parametersOffset = 0;
    int payloadTarget = 0;
};

} // namespace kxsfx
