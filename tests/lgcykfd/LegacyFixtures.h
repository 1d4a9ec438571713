#pragma once

#include <QByteArray>

#include <ostream>
#include <vector>

// The catalogue of legacy bodies, one or more for each format version 2 to 8, each holding every
// item kind its version has, with the version-9 body that the conversion must give for it. The
// golden bodies are written out record by record in LegacyFixtures.cpp and nowhere else.
struct LegacyFixture {
    char const* name;
    unsigned int version;
    QByteArray body;
    QByteArray golden;
};

std::vector<LegacyFixture> const& legacyFixtures();
// Failing cases name their fixture instead of dumping its bytes.
void PrintTo(LegacyFixture const& fixture, std::ostream* out);

// The wire label text of the catalogue's vertical wire and the range of label widths for which
// the golden y of their labels holds: the label's y is rounded to the grid, which absorbs the
// differences between the metrics of Arial and of the fonts that stand in for it.
extern char const* const legacyFixtureVerticalLabel;
int const legacyFixtureLabelWidthMin = 32;
int const legacyFixtureLabelWidthMax = 44;
