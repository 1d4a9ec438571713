#include "PathDisplay.h"

#include <QTextBoundaryFinder>

QString PathDisplay::wrappable(QString const& path)
{
    // Qt's own account of the places a line may break, the one its text layout wraps at.
    QTextBoundaryFinder lineBreaks(QTextBoundaryFinder::Line, path);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, path);
    QString shown;
    shown.reserve(path.size() + path.size() / longestRun);
    int run = 0;
    int start = 0;
    for (int end = characters.toNextBoundary(); end > start; start = end, end = characters.toNextBoundary()) {
        lineBreaks.setPosition(start);
        if (start > 0 && lineBreaks.isAtBoundary())
            run = 0;
        if (run == longestRun) {
            shown += breakOpportunity;
            run = 0;
        }
        shown += path.midRef(start, end - start);
        ++run;
    }
    return shown;
}
