#pragma once

// The benches that close with ratios print them beside the console table through a reporter of
// their own, which takes the place of Google Benchmark's display reporter. Another format asked
// for on the command line (--benchmark_format=json) must reach Google Benchmark's own reporter
// undisturbed, so the benches look at the flag before Google Benchmark takes it from argv.

#include <string_view>

inline bool console_format_asked(int argc, char** argv)
{
    constexpr std::string_view FLAG = "--benchmark_format=";
    bool console = true;
    for (int i = 1; i < argc; ++i) {
        std::string_view const arg(argv[i]);
        if (arg.substr(0, FLAG.size()) == FLAG)
            console = arg.substr(FLAG.size()) == "console";
    }
    return console;
}
