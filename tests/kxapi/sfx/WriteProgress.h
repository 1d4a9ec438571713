#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Records the percentages a write reports and answers false at some of them: at every report of
// the percentage `stopAt`, and at the report numbered `stopAtReport` (from 1), which names one
// block's report where the percentage alone may not.
struct WriteProgress {
    std::vector<int> reports;
    int stopAt = -1;
    std::size_t stopAtReport = 0;

    static bool callback(std::intptr_t user, std::int32_t percent)
    {
        auto* progress = reinterpret_cast<WriteProgress*>(user);
        progress->reports.push_back(percent);
        return percent != progress->stopAt && progress->reports.size() != progress->stopAtReport;
    }
    std::intptr_t user() { return reinterpret_cast<std::intptr_t>(this); }
};
