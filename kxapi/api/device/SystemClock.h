#pragma once

#include "kxapi/api/device/Clock.h"

namespace kxapi {

// The real clock: sleeps the calling thread and reads the system time.
class SystemClock : public Clock {
public:
    void sleepMs(unsigned milliseconds) override;
    std::int64_t unixTime() override;
};

} // namespace kxapi
