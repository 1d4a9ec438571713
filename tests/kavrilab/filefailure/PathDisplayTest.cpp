// The form a message box shows a path in: unchanged where Qt's line breaking finds places to wrap
// it, with a zero-width space where a run has none for longer than the limit, and never inside a
// character of two UTF-16 units or between a letter and its accent. Qt's own line breaker, the one
// a box's text layout wraps at, then finds no run longer than the limit.

#include "CaseName.h"
#include "LongNames.h"

#include "filefailure/FileFailure.h"
#include "filefailure/PathDisplay.h"

#include <QFile>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <ostream>

namespace {

QChar const zeroWidthSpace = PathDisplay::breakOpportunity;

struct DisplayCase {
    char const* name;
    QString path;
    // The display form: the pieces of the path between the spaces put in.
    QStringList pieces;
};

void PrintTo(DisplayCase const& row, std::ostream* out)
{
    *out << row.name;
}

// `count` copies of `text`.
QString times(int count, QString const& text)
{
    return text.repeated(count);
}

QString const ya = QStringLiteral("я");
QString const n = QStringLiteral("n");
// A letter outside the first plane, written as two UTF-16 units, that Qt's line breaking counts a
// letter like any other: a break beside it is no break opportunity of its own.
QString const boldA = QString::fromUtf8("\xf0\x9d\x90\x80");
// A face, also two units, beside which a line may break.
QString const face = QString::fromUtf8("\xf0\x9f\x98\x80");
QString const accentedE = QStringLiteral("e\u0301");

// The underscores and the point of a name as people write them break no line.
QString const underscored = QStringLiteral("Насосная_станция_Северная_резервный_контур_управления_задвижками_"
                                           "декабрь_2026.kfd");

// A name of 255 bytes in Cyrillic: one Latin letter, 125 Cyrillic ones and ".kfd".
QString const cyrillicName = longNameOfBytes(255, true, ".kfd");

// A path of 4095 bytes, the system's limit: fifteen folders of 255 Latin letters, then a name of
// 254 bytes.
QString longestPath()
{
    QString path;
    for (int folder = 0; folder < 15; ++folder)
        path += QLatin1Char('/') + times(255, n);
    return path + QLatin1Char('/') + longNameOfBytes(254, false, ".kfd");
}

// The display form of longestPath, whose sixteen long runs would make 64 pieces of the shortest
// limit: pieces of 86 letters make 48. Each folder's 255 letters and the "/" after them make two
// pieces of 86 and one of 83 and the "/"; the name's 250 letters and ".kfd" two of 86 and one of 82.
QStringList longestPathPieces()
{
    QStringList pieces;
    QString left;
    for (int folder = 0; folder < 15; ++folder) {
        pieces << left + QLatin1Char('/') + times(86, n) << times(86, n);
        left = times(83, n);
    }
    return pieces << left + QLatin1Char('/') + times(86, n) << times(86, n)
                  << times(78, n) + QStringLiteral(".kfd");
}

// `runs` runs of `letters` letters, each after a "/", in pieces of `limit` letters.
QStringList piecesOfRuns(int runs, int letters, int limit)
{
    QStringList pieces;
    QString left;
    for (int run = 0; run < runs; ++run) {
        int piece = 0;
        for (; letters - piece > limit; piece += limit) {
            pieces << (piece == 0 ? left + QLatin1Char('/') : QString()) + times(limit, n);
        }
        left = (piece == 0 ? left + QLatin1Char('/') : QString()) + times(letters - piece, n);
    }
    return pieces << left;
}

DisplayCase const displayCases[] = {
    {"AShortPath", QStringLiteral("/plant/line 1.kfd"), {QStringLiteral("/plant/line 1.kfd")}},
    {"APathWithSpaces",
     QStringLiteral("/home/operator/North pumping station, standby control circuit of the gate valves/"
                    "Diagrams and screenshots of December 2026/Pumping station.kfd"),
     {QStringLiteral("/home/operator/North pumping station, standby control circuit of the gate valves/"
                     "Diagrams and screenshots of December 2026/Pumping station.kfd")}},
    {"ARunOfExactlyTheLimit",
     QStringLiteral("/plant/") + times(20, n),
     {QStringLiteral("/plant/") + times(20, n)}},
    {"ARunOnePastTheLimit",
     QStringLiteral("/plant/") + times(21, n),
     {QStringLiteral("/plant/") + times(20, n), n}},
    // A line may break after a folder's "/", which ends the run before it: runs of the limit.
    {"RunsOfTheLimitEndingInSlashes",
     times(3, times(19, n) + QLatin1Char('/')),
     {times(3, times(19, n) + QLatin1Char('/'))}},
    {"CyrillicLetters",
     QLatin1Char('/') + times(45, ya),
     {QLatin1Char('/') + times(20, ya), times(20, ya), times(5, ya)}},
    {"ANameWithUnderscores",
     QStringLiteral("/plant/") + underscored,
     {QStringLiteral("/plant/Насосная_станция_Сев"), QStringLiteral("ерная_резервный_конт"),
      QStringLiteral("ур_управления_задвиж"), QStringLiteral("ками_декабрь_2026.kf"), QStringLiteral("d")}},
    // The limit is reached inside a character of two units: the space goes after it.
    {"ALetterOfTwoUnitsAtTheBreak",
     QLatin1Char('/') + times(19, n) + boldA + boldA,
     {QLatin1Char('/') + times(19, n) + boldA, boldA}},
    {"AFaceAtTheBreakIsAPlaceToBreak",
     QLatin1Char('/') + times(20, n) + face + n,
     {QLatin1Char('/') + times(20, n) + face + n}},
    // The limit is reached on a letter that carries an accent: the space goes after the accent.
    {"ACombiningAccentAtTheBreak",
     QLatin1Char('/') + times(19, n) + accentedE + n,
     {QLatin1Char('/') + times(19, n) + accentedE, n}},
    {"ANameOf255Bytes",
     QStringLiteral("/plant/") + cyrillicName,
     {QStringLiteral("/plant/n") + times(19, ya), times(20, ya), times(20, ya), times(20, ya), times(20, ya),
      times(20, ya), times(6, ya) + QStringLiteral(".kfd")}},
    // Long runs that make as many pieces of the limit as a screen takes keep the limit; one
    // character more makes the pieces longer.
    {"LongRunsOfTheMostPieces", QLatin1Char('/') + times(960, n), piecesOfRuns(1, 960, 20)},
    {"LongRunsOfOnePieceMore", QLatin1Char('/') + times(961, n), piecesOfRuns(1, 961, 21)},
    // No piece is longer than the widest box takes, however many they are.
    {"LongRunsOfTooManyPieces", times(40, QLatin1Char('/') + times(95, n)), piecesOfRuns(40, 95, 90)},
    {"APathOf4095Bytes", longestPath(), longestPathPieces()},
    {"NoPath", QString(), {QString()}},
};

class PathDisplayForm : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(PathDisplayForm, BreaksOnlyRunsPastTheLimit)
{
    EXPECT_EQ(PathDisplay::wrappable(GetParam().path).toStdString(),
              GetParam().pieces.join(zeroWidthSpace).toStdString());
}

TEST_P(PathDisplayForm, LeavesQtsLineBreakingNoLongerRun)
{
    QString const shown = PathDisplay::wrappable(GetParam().path);
    int const limit = PathDisplay::runLimit(GetParam().path);
    QTextBoundaryFinder lineBreaks(QTextBoundaryFinder::Line, shown);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, shown);
    int run = 0;
    for (int start = 0, end = characters.toNextBoundary(); end > start;
         start = end, end = characters.toNextBoundary()) {
        lineBreaks.setPosition(start);
        if (lineBreaks.isAtBoundary())
            run = 0;
        // The space itself takes no room on the line.
        if (shown.at(start) != zeroWidthSpace)
            ++run;
        ASSERT_LE(run, limit) << "at " << start;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, PathDisplayForm, ::testing::ValuesIn(displayCases), ByCaseName());

TEST(PathDisplayLimits, TakeTheLongestNamesAndPaths)
{
    EXPECT_EQ(QFile::encodeName(cyrillicName).size(), 255);
    EXPECT_EQ(QFile::encodeName(longestPath()).size(), 4095);
}

// The file line of a box carries the display form; a stream's lines and the one-line form keep
// the path as given.
TEST(FileFailurePath, IsShownWrappableInABoxOnly)
{
    QString const path = QStringLiteral("/plant/") + underscored;
    FileFailure const failure(path, FileFailure::Cause::NoSuchFolder);
    QString const reason = QStringLiteral("Причина: папка не существует.");
    EXPECT_EQ(failure.lines(),
              (QStringList{QStringLiteral("Файл: ") + PathDisplay::wrappable(path), reason}));
    EXPECT_EQ(failure.lines(FileFailure::Shown::AsText),
              (QStringList{QStringLiteral("Файл: ") + path, reason}));
    EXPECT_EQ(failure.summary(), path + QStringLiteral(": папка не существует"));
    EXPECT_EQ(failure.path(), path);
}

} // namespace
