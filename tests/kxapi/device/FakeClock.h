#pragma once

#include "kxapi/api/device/Clock.h"

#include <cstdint>

// A clock that only counts: sleeping advances it at once, so the protocol's waits cost nothing and
// their sum can be checked exactly.
class FakeClock : public kxapi::Clock {
public:
    static constexpr std::int64_t kStartTime = 1717243200; // 01-06-2024 12:00:00 UTC

    void sleepMs(unsigned milliseconds) override { elapsed += milliseconds; }
    std::int64_t unixTime() override { return kStartTime + static_cast<std::int64_t>(elapsed / 1000); }

    std::uint64_t elapsedMs() const { return elapsed; }

private:
    std::uint64_t elapsed = 0;
};
