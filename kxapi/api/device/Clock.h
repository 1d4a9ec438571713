#pragma once

#include <cstdint>

namespace kxapi {

// Every wait of the device protocol and every time stamp the library writes go through a clock, so
// tests can run the protocol's long waits (seconds per command) on a clock that only counts.
class Clock {
public:
    virtual ~Clock() = default;

    virtual void sleepMs(unsigned milliseconds) = 0;

    // Seconds since 1970-01-01 UTC.
    virtual std::int64_t unixTime() = 0;
};

} // namespace kxapi
