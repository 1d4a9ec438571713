#pragma once

#include <cstdint>
#include <vector>

// Records the percentages a write reports and answers false at one of them.
struct WriteProgress {
    std::vector<int> reports;
    int stopAt = -1;

    static bool callback(std::intptr_t user, std::int32_t percent)
    {
        auto* progress = reinterpret_cast<WriteProgress*>(user);
        progress->reports.push_back(percent);
        return percent != progress->stopAt;
    }
    std::intptr_t user() { return reinterpret_cast<std::intptr_t>(this); }
};
