// The cost of propagating a change through cells, each beside a plain std::function baseline that
// does the same arithmetic without any dependency tracking.
#include "cells/CellDependentData.h"
#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"
#include "cells/ValueUpdatingManager.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Each pair of benchmarks pushes the same new number through the same additions, once by setting a
// ValueCell and reading its dependents back, once by calling plain functions. The structures are
// built before the timed loop, so an iteration holds only the change and the work that follows
// from it. The lambdas capture the source by reference and earlier cells by raw pointer, so these
// must outlive the last read. The update pass goes through the one ValueUpdatingManager instance,
// which all benchmarks of the process share.
constexpr int chainLength = 10000;
constexpr int fanOut = 10000;
constexpr int objects = 1000;
constexpr int actionsPerObject = 100;

void cellsChain(benchmark::State& state)
{
    Cells::ValueCell<int> source(0);
    std::vector<std::unique_ptr<Cells::FormulaCell<int>>> chain;
    chain.reserve(chainLength);
    for (int i = 0; i < chainLength; ++i) {
        // The raw pointer stays good while the vector grows, because the cells live on the heap
        // and the vector holds only their unique_ptrs.
        Cells::FormulaCell<int>* previous = i ? chain.back().get() : nullptr;
        chain.push_back(std::make_unique<Cells::FormulaCell<int>>(
            previous ? std::function<int()>([previous] { return previous->get() + 1; })
                     : std::function<int()>([&source] { return source.get() + 1; })));
    }
    // The first read of the whole chain stays outside the timing. With the source at 0 it yields
    // 10,000, one for each cell.
    chain.back()->get();
    int v = 0;
    for (auto _ : state) {
        // The value differs from the one before in each iteration, so the change is a real one
        // each time.
        source.set(++v);
        benchmark::DoNotOptimize(chain.back()->get());
    }
}

void baselineChain(benchmark::State& state)
{
    std::vector<std::function<int(int)>> chain(chainLength, [](int x) { return x + 1; });
    int v = 0;
    for (auto _ : state) {
        int x = ++v;
        for (auto& f : chain)
            x = f(x);
        benchmark::DoNotOptimize(x);
    }
}

void cellsFanOut(benchmark::State& state)
{
    Cells::ValueCell<int> source(0);
    std::vector<std::unique_ptr<Cells::FormulaCell<int>>> dependents;
    dependents.reserve(fanOut);
    for (int i = 0; i < fanOut; ++i)
        dependents.push_back(
            std::make_unique<Cells::FormulaCell<int>>([&source, i] { return source.get() + i; }));
    int v = 0;
    for (auto _ : state) {
        source.set(++v);
        // The sum needs 64 bits: the offsets 0 to 9,999 alone add up to 49,995,000, and each step
        // of v adds 10,000 more, which passes the range of int at v = 209,749.
        long long sum = 0;
        for (auto& d : dependents)
            sum += d->get();
        benchmark::DoNotOptimize(sum);
    }
}

void baselineFanOut(benchmark::State& state)
{
    std::vector<std::function<int(int)>> dependents;
    for (int i = 0; i < fanOut; ++i)
        dependents.push_back([i](int x) { return x + i; });
    int v = 0;
    for (auto _ : state) {
        int x = ++v;
        long long sum = 0;
        for (auto& d : dependents)
            sum += d(x);
        benchmark::DoNotOptimize(sum);
    }
}

void cellsUpdatePass(benchmark::State& state)
{
    Cells::ValueCell<int> source(0);
    // The sum and the source are declared before the owners and so are destroyed after them; the
    // registered actions hold references to both.
    long long sum = 0;
    std::vector<std::unique_ptr<CellDependentData>> owners;
    for (int o = 0; o < objects; ++o) {
        owners.push_back(std::make_unique<CellDependentData>());
        for (int a = 0; a < actionsPerObject; ++a)
            owners.back()->registerAction([&source, &sum] { sum += source.get(); });
    }
    ValueUpdatingManager::instance().updateAll();
    int v = 0;
    for (auto _ : state) {
        source.set(++v);
        ValueUpdatingManager::instance().updateAll();
        benchmark::DoNotOptimize(sum);
    }
    // This program runs no event loop, so events still posted to the shared manager would stay
    // queued into the benchmarks that follow.
    QCoreApplication::removePostedEvents(&ValueUpdatingManager::instance());
}

void baselineUpdatePass(benchmark::State& state)
{
    int source = 0;
    long long sum = 0;
    std::vector<std::function<void()>> actions(objects * actionsPerObject, [&] { sum += source; });
    for (auto _ : state) {
        ++source;
        for (auto& a : actions)
            a();
        benchmark::DoNotOptimize(sum);
    }
}

} // namespace

BENCHMARK(cellsChain)->Unit(benchmark::kMicrosecond);
BENCHMARK(baselineChain)->Unit(benchmark::kMicrosecond);
BENCHMARK(cellsFanOut)->Unit(benchmark::kMicrosecond);
BENCHMARK(baselineFanOut)->Unit(benchmark::kMicrosecond);
BENCHMARK(cellsUpdatePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(baselineUpdatePass)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
