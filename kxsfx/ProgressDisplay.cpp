/*
 * Turns each reported percent into a status text and a bar position, keeping the current phase
 * between calls, so the reports must be passed on in order.
 */
#include "ProgressDisplay.h"

#include "StubText.h"

#include <algorithm>

namespace kxsfx {

ProgressDisplay::ProgressDisplay(bool russian)
    : russian(russian)
{
}

ProgressDisplay::Shown ProgressDisplay::show(int percent)
{
    if (percent == 0)
        phase = 0;
    else if (percent == kFinished)
        phase = 2;
    else if (percent >= 100)
        ++phase;
    return Shown{phaseText(percent), std::clamp(percent, 0, 100)};
}

QString ProgressDisplay::phaseText(int percent)
{
    unsigned const shown = static_cast<unsigned>(std::max(percent, 0));
    switch (phase) {
    case 0:
        return QString::asprintf(texts::firmwareProgress.pick(russian), shown);
    case 1:
        return QString::asprintf(texts::diagramProgress.pick(russian), shown);
    default:
        // The finished text is given once; the next report starts from the firmware phase again.
        phase = 0;
        return texts::done.text(russian);
    }
}

} // namespace kxsfx
