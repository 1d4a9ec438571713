#pragma once

#include <cstddef>
#include <cstdint>

namespace kxapi {

// An open serial port set up for a controller: 19200 baud, 8 data bits, no parity, one stop bit,
// raw, no flow control, opened exclusively. Closing is destruction.
class SerialLine {
public:
    virtual ~SerialLine() = default;

    // Writes the bytes, waiting while the output queue is full; returns how many went out, -1 when
    // the port failed before any did.
    virtual long write(std::uint8_t const* bytes, std::size_t length) = 0;
    // Returns what has arrived (at most length bytes) at once; when nothing is there, waits up to
    // 75 ms for the first byte. 0 when nothing came, -1 when the port failed.
    virtual long read(std::uint8_t* bytes, std::size_t length) = 0;
};

} // namespace kxapi
