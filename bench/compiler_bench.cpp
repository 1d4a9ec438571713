// Compile time of generated diagrams, plain and optimised: the time per block and how it grows
// from 1,000 to 10,000 blocks (near-linear growth keeps that ratio at about 10).

#include "console_format.h"

#include "../tests/kxapi/compiler/compiled_program.h"
#include "../tests/kxapi/compiler/random_diagram.h"

#include "kxapi/lib/src/optimizer/optimizer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

namespace {

// Compiles one generated diagram over and over in a given mode and reports the time per block. The
// benchmark library hands each finished run to RatioReporter, which keeps its time under the run's
// name, and main asks for the ratios once all runs are over. With an output format other than the
// console table, the library's own reporter is used and no ratio is printed.
constexpr std::uint32_t SIMULATION_TARGET = 17;

void compile(benchmark::State& state, std::uint32_t mode)
{
    int const blocks = static_cast<int>(state.range(0));
    // The diagram is generated once, before the timing, from the same arguments in both modes, so
    // the two benchmarks differ only in the mode they pass.
    std::vector<kxapi_net_record> const records =
        kxapi::test::large_random_diagram(42, blocks).diagram.records();
    std::vector<std::uint16_t> table(records.size());
    for (auto _ : state) {
        kxapi::target::Target* target = nullptr;
        int rom = 0;
        int ram = 0;
        int error = 0;
        kxapi::kxapi3_trg_compile(records.data(), table.data(), records.size(), SIMULATION_TARGET, mode,
                                  &target, &rom, &ram, &error);
        // Freeing is part of the timed work; without it each iteration would leave its target
        // allocated.
        kxapi::kxapi3_trg_free(target);
        benchmark::DoNotOptimize(error);
    }
    // The rate is blocks times iterations over time, and the inversion turns it into time per
    // block: 1,000 blocks in 2 ms give 2e-6 seconds for each.
    state.counters["ns_per_block"] = benchmark::Counter(
        double(blocks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["records"] = double(records.size());
}

void plain(benchmark::State& state)
{
    compile(state, kxapi::optimizer::PLAIN);
}

void optimised(benchmark::State& state)
{
    compile(state, kxapi::optimizer::OPTIMISED);
}

BENCHMARK(plain)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(optimised)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Keeps the time of every run, or its median when runs are repeated, so that the growth ratio can
// be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (Run const& run : runs) {
            std::string const name = run.run_name.str();
            // Once a median is known for a name, a single run no longer replaces it; the median
            // itself overwrites the single times stored before it.
            if (run.run_type == Run::RT_Iteration && medians.count(name) == 0)
                times[name] = run.GetAdjustedRealTime();
            else if (run.aggregate_name == "median")
                medians[name] = times[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void print_ratios() const
    {
        for (char const* mode : {"plain", "optimised"}) {
            // The keys are the function name and its argument, as in plain/1000. A size left out
            // by a filter has no entry, and the ratio of that mode is then skipped. Both times are
            // in milliseconds, so 3 and 33 give 11.00.
            auto small = times.find(std::string(mode) + "/1000");
            auto large = times.find(std::string(mode) + "/10000");
            if (small != times.end() && large != times.end())
                std::printf("%s: 10,000 / 1,000 blocks = %.2f\n", mode, large->second / small->second);
        }
    }

private:
    std::map<std::string, double> times;
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv)
{
    bool const console = console_format_asked(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!console) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
