#include "FrameRecordDecoder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Any bytes as a terminal frame: the first byte is the count the controller claims, the rest the
// 128-byte buffer. Decoding stays inside the buffer and never yields more than eight data bytes.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    quint8 buffer[FrameRecordDecoder::kBufferSize] = {};
    std::copy_n(data + 1, std::min<std::size_t>(size - 1, sizeof buffer), buffer);
    FrameRecordDecoder::Result result = FrameRecordDecoder::decode(buffer, data[0]);
    if (result.records > FrameRecordDecoder::kBufferSize || result.frames.size() > result.records)
        std::abort();
    for (auto const& record : result.frames) {
        if (record.frame.data.size() > FrameRecordDecoder::kMaxDataBytes)
            std::abort();
    }
    return 0;
}
