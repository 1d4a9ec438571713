#pragma once

#include <QtGlobal>

class QProgressBar;

// Download sizes are 64-bit, a progress bar counts in int: sizes up to the int range are shown as
// they are, larger ones scaled down to it.
namespace UpdaterProgress {

// The range 0 to the total size, or to the int maximum for a larger total; the value 0.
void start(QProgressBar* bar, quint64 totalSize);
// The value for `downloadedSize` of `totalSize` on a bar set up by `start`.
void show(QProgressBar* bar, quint64 totalSize, quint64 downloadedSize);

// The bar's maximum for `totalSize`.
int maximum(quint64 totalSize);
// The bar's value for `downloadedSize`, never beyond the maximum: a program that reports more than
// it announced shows a full bar.
int value(quint64 totalSize, quint64 downloadedSize);

} // namespace UpdaterProgress
