/*
 * Maps byte counts to bar positions; start and show must get the same total, or range and value
 * disagree.
 */
#include "UpdaterProgress.h"

#include <QProgressBar>

#include <algorithm>
#include <limits>

namespace UpdaterProgress {

namespace {

constexpr quint64 progressLimit = static_cast<quint64>(std::numeric_limits<int>::max());

} // namespace

void start(QProgressBar* bar, quint64 totalSize)
{
    bar->setRange(0, maximum(totalSize));
    bar->setValue(0);
}

void show(QProgressBar* bar, quint64 totalSize, quint64 downloadedSize)
{
    bar->setValue(value(totalSize, downloadedSize));
}

int maximum(quint64 totalSize)
{
    return static_cast<int>(std::min(totalSize, progressLimit));
}

int value(quint64 totalSize, quint64 downloadedSize)
{
    if (totalSize <= progressLimit)
        return static_cast<int>(std::min(downloadedSize, totalSize));
    // Answered without scaling, so rounding cannot leave a finished download short of the maximum.
    if (downloadedSize >= totalSize)
        return std::numeric_limits<int>::max();
    // For a total of 4294967294, twice the limit, the scale is 0.5, and 1000000000 bytes give
    // 500000000.
    double const scale = static_cast<double>(progressLimit) / static_cast<double>(totalSize);
    return static_cast<int>(static_cast<double>(downloadedSize) * scale);
}

} // namespace UpdaterProgress
