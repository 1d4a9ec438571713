/*
 * Implements the clock on the C++ standard library: a sleep that may last longer than asked, and
 * the time in seconds.
 */
#include "kxapi/api/device/SystemClock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace kxapi {

void SystemClock::sleepMs(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::int64_t SystemClock::unixTime()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace kxapi
