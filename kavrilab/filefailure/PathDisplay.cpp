#include "PathDisplay.h"

#include <QTextBoundaryFinder>

#include <vector>

namespace {

// A character as the user reads it, [start, end) of the path: a letter with its accents, a
// character of two UTF-16 units; and whether a line may break before it.
struct ShownCharacter {
    int start;
    int end;
    bool breakBefore;
};

std::vector<ShownCharacter> shownCharactersOf(QString const& path)
{
    // Qt's own account of the places a line may break, the one its text layout wraps at.
    QTextBoundaryFinder lineBreaks(QTextBoundaryFinder::Line, path);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, path);
    std::vector<ShownCharacter> shown;
    for (int start = 0, end = characters.toNextBoundary(); end > start;
         start = end, end = characters.toNextBoundary()) {
        lineBreaks.setPosition(start);
        shown.push_back({start, end, start > 0 && lineBreaks.isAtBoundary()});
    }
    return shown;
}

// The lengths of the runs without a place to break that are longer than the shortest limit.
std::vector<int> longRunsOf(std::vector<ShownCharacter> const& characters)
{
    std::vector<int> runs;
    int run = 0;
    for (ShownCharacter const& character : characters) {
        if (character.breakBefore) {
            if (run > PathDisplay::longestRun)
                runs.push_back(run);
            run = 0;
        }
        ++run;
    }
    if (run > PathDisplay::longestRun)
        runs.push_back(run);
    return runs;
}

int runLimitOf(std::vector<ShownCharacter> const& characters)
{
    std::vector<int> const runs = longRunsOf(characters);
    for (int limit = PathDisplay::longestRun; limit < PathDisplay::longestRunOfALongPath; ++limit) {
        int pieces = 0;
        for (int const run : runs)
            pieces += (run + limit - 1) / limit;
        if (pieces <= PathDisplay::mostPieces)
            return limit;
    }
    return PathDisplay::longestRunOfALongPath;
}

} // namespace

QString PathDisplay::wrappable(QString const& path)
{
    std::vector<ShownCharacter> const characters = shownCharactersOf(path);
    int const limit = runLimitOf(characters);
    QString shown;
    shown.reserve(path.size() + path.size() / limit);
    int run = 0;
    for (ShownCharacter const& character : characters) {
        if (character.breakBefore)
            run = 0;
        if (run == limit) {
            shown += breakOpportunity;
            run = 0;
        }
        shown += path.midRef(character.start, character.end - character.start);
        ++run;
    }
    return shown;
}

int PathDisplay::runLimit(QString const& path)
{
    return runLimitOf(shownCharactersOf(path));
}
