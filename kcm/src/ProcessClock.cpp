#include "ProcessClock.h"

#include <QElapsedTimer>

namespace {

QElapsedTimer const& processClockStart()
{
    static QElapsedTimer const started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started;
}

// Started during static initialisation, so that the count begins with the program.
[[maybe_unused]] QElapsedTimer const& processClockStarted = processClockStart();

} // namespace

namespace ProcessClock {

long milliseconds()
{
    return static_cast<long>(processClockStart().elapsed());
}

} // namespace ProcessClock
