#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace kxapi::api {

// One message of a diagram body: its id and its whole payload.
struct KfdMessage {
    std::int32_t id = 0;
    std::vector<std::uint8_t> payload;
};

// Walks the message stream of a diagram file: {int32 id; uint32 size; size bytes}, ended by id 0.
// A payload is read whole, so the next message always starts right after it, and no size may
// reach past the end of the file.
class KfdMessageStream {
public:
    enum class Step {
        Message, // `next` filled in the message
        End,     // the end message was read
        Broken,  // a short read, a failed seek or a size beyond the file
    };

    // Reads `stream` from byte `start` on; `file_size` is the stream's length in bytes.
    KfdMessageStream(std::FILE* stream, long start, long file_size);

    Step next(KfdMessage& message);

private:
    bool read(void* destination, std::size_t count);

    std::FILE* stream;
    long position;
    long file_size;
    bool broken;
};

// The length of a seekable stream in bytes, or -1.
long stream_size(std::FILE* stream);

} // namespace kxapi::api
