#pragma once

#include <QString>

// How a message box shows a path: whole. A box wraps its text only where a line may break (at a
// space, after "/" or "-") and grows no wider than about a thousand pixels, so a name without such
// a place for long ("plant_line_2026.kfd" of 255 bytes: "_" and "." break no line) would run past
// its right edge and lose its end. The display form gives every run that goes on for more than
// `longestRun` characters, as the user reads them, a zero-width space to break at; never inside a
// character of two UTF-16 units, nor between a letter and its accent. A box grows as wide as the
// longest piece of its text that cannot break, so a path whose long runs would make more than
// `mostPieces` pieces gets longer pieces, up to `longestRunOfALongPath`: a box of a path of the
// system's 4095 bytes is wider and still fits a screen. It is for the eye only: the path as
// written, compared, remembered and passed on stays as given, and so does a copy a user makes of
// a box's text (BoxTextCopy).
class PathDisplay {
public:
    // So many characters fit a line of the narrowest box in the widest letters of a large font.
    static constexpr int longestRun = 20;
    // The pieces of a long path's long runs, each a line of a box at most, that fit a screen with
    // the box's other lines.
    static constexpr int mostPieces = 48;
    // So many characters of common letters fit the widest box.
    static constexpr int longestRunOfALongPath = 90;
    // The zero-width space.
    static constexpr QChar breakOpportunity{0x200B};

    // `path` with a place to break after every `runLimit(path)` characters of a run that has none.
    static QString wrappable(QString const& path);
    // The longest run without a place to break that the display form of `path` keeps: `longestRun`,
    // or the shortest longer one whose pieces of the long runs are no more than `mostPieces`.
    static int runLimit(QString const& path);
};
