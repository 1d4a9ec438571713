// The cost of the veil of the block-conflict dialog on a large sheet: two 4000 by 3000 pictures
// that differ in scattered pixels, or over a whole region. Clearing a 100 by 100 square per
// differing pixel would cost up to 10^4 writes for each of them; the mask must stay linear.
#include "dialogs/DifferencesOverlay.h"

#include <QImage>
#include <QVector>

#include <benchmark/benchmark.h>

#include <random>

namespace {

QSize const overlayBenchSheet(4000, 3000);

QVector<QImage> overlayBenchPictures(int scattered, QRect const& changedRegion)
{
    QImage first(overlayBenchSheet, QImage::Format_RGB32);
    first.fill(Qt::white);
    QImage second = first.copy();
    std::mt19937 random(17);
    std::uniform_int_distribution<int> x(0, overlayBenchSheet.width() - 1);
    std::uniform_int_distribution<int> y(0, overlayBenchSheet.height() - 1);
    for (int i = 0; i < scattered; ++i)
        second.setPixel(x(random), y(random), qRgb(0, 0, 0));
    for (int row = changedRegion.top(); row <= changedRegion.bottom(); ++row) {
        for (int column = changedRegion.left(); column <= changedRegion.right(); ++column)
            second.setPixel(column, row, qRgb(0, 0, 0));
    }
    return {first, second};
}

void overlayBenchRun(benchmark::State& state, QVector<QImage> const& pictures)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(differencesOverlay(pictures));
    state.SetItemsProcessed(state.iterations() * overlayBenchSheet.width() * overlayBenchSheet.height());
}

void BM_OverlayScatteredDifferences(benchmark::State& state)
{
    overlayBenchRun(state, overlayBenchPictures(static_cast<int>(state.range(0)), QRect()));
}
BENCHMARK(BM_OverlayScatteredDifferences)->Arg(0)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A block moved on the sheet: a million neighbouring pixels differ.
void BM_OverlayDifferingRegion(benchmark::State& state)
{
    overlayBenchRun(state, overlayBenchPictures(0, QRect(1000, 1000, 1000, 1000)));
}
BENCHMARK(BM_OverlayDifferingRegion)->Unit(benchmark::kMillisecond);

} // namespace
