#pragma once

#include <QString>

namespace kxsfx {

// What the status line and the progress bar show for a reported percent. The writes report 0 to
// 100 for the firmware and again for the diagram; a 100 moves to the next phase, so the end of the
// firmware already shows the diagram text, and the end of the diagram the finished text. 200 is
// the upload's own "finished" report.
class ProgressDisplay {
public:
    static constexpr int kFinished = 200;

    struct Shown {
        QString text;
        int bar = 0;
    };

    explicit ProgressDisplay(bool russian);

    Shown show(int percent);

private:
    QString phaseText(int percent);

    bool russian;
    int phase = 0;
};

} // namespace kxsfx
