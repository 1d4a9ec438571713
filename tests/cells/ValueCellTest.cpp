/*
 * Checks when a value cell notifies its readers: on a set to a differing value, on a modify and on
 * its destruction. A ProbeDependent first reads the cell inside track(), which links the two; an
 * invalidation then drops its links and adds its name to a log, so it must track again to hear of
 * a further change. The table cases send pairs of Qt rectangles and points through one helper and
 * expect 0 or 1 log entries.
 */
#include "ProbeCells.h"

#include "cells/ValueCell.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// Counts how often a value cell notifies one dependent that read it.
template <class T>
int notificationsOfSet(T initial, T next)
{
    Cells::ValueCell<T> cell(initial);
    std::vector<std::string> log;
    // Declared last and so destroyed first: it drops its links while the cell still lives, and the
    // cell's own destruction finds no dependent here.
    ProbeDependent d("d", &log);
    d.track([&] { cell.get(); });
    cell.set(next);
    return int(log.size());
}

} // namespace

struct RectCase {
    QRectF from, to;
    int notifications;
};

void PrintTo(RectCase const& c, std::ostream* os)
{
    // 17 significant digits tell any two doubles apart; with the default of 6, 10 + 1e-12 would
    // print as 10.
    os->precision(17);
    *os << "(" << c.from.x() << "," << c.from.y() << "," << c.from.width() << "," << c.from.height()
        << ") -> (" << c.to.x() << "," << c.to.y() << "," << c.to.width() << "," << c.to.height() << ")";
}

class ValueCellRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(ValueCellRect, UsesQtFuzzyEquality)
{
    EXPECT_EQ(notificationsOfSet(GetParam().from, GetParam().to), GetParam().notifications);
}

// Qt compares each coordinate relative to the smaller magnitude: a difference times 1e12 may not
// exceed it. For 10 and 10 + 1e-12 that is about 1 against 10, so equal; for 10.001 it is 1e9
// against 10. Beside a zero the limit is 0, so even 1e-300 differs.
INSTANTIATE_TEST_SUITE_P(Cases, ValueCellRect,
                         ::testing::Values(RectCase{{10, 20, 30, 40}, {10, 20, 30, 40}, 0},
                                           RectCase{{10, 20, 30, 40}, {10 + 1e-12, 20, 30, 40 - 1e-12}, 0},
                                           RectCase{{10, 20, 30, 40}, {10.001, 20, 30, 40}, 1},
                                           RectCase{{0, 0, 30, 40}, {1e-300, 0, 30, 40}, 1},
                                           RectCase{{0, 0, 0, 0}, {0, 0, 0, 1e-200}, 1}));

struct PointCase {
    QPointF from, to;
    int notifications;
};

void PrintTo(PointCase const& c, std::ostream* os)
{
    os->precision(17);
    *os << "(" << c.from.x() << "," << c.from.y() << ") -> (" << c.to.x() << "," << c.to.y() << ")";
}

class ValueCellPoint : public ::testing::TestWithParam<PointCase> {};

TEST_P(ValueCellPoint, UsesQtFuzzyEquality)
{
    EXPECT_EQ(notificationsOfSet(GetParam().from, GetParam().to), GetParam().notifications);
}

// Around 1, a difference of 5e-13 scales to 0.5 and stays within the limit of 1, while 1e-9 scales
// to 1000.
INSTANTIATE_TEST_SUITE_P(Cases, ValueCellPoint,
                         ::testing::Values(PointCase{{1, 2}, {1, 2}, 0}, PointCase{{1, 2}, {1 + 5e-13, 2}, 0},
                                           PointCase{{1, 2}, {1 + 1e-9, 2}, 1},
                                           PointCase{{0, 0}, {0, 1e-6}, 1}));

TEST(ValueCell, SetNotifiesEveryDependentOnceOnlyWhenTheValueDiffers)
{
    Cells::ValueCell<QString> cell(QStringLiteral("a"));
    std::vector<std::string> log;
    ProbeDependent d1("d1", &log), d2("d2", &log);
    d1.track([&] { cell.get(); });
    d2.track([&] {
        cell.get();
        cell.get();
    });
    cell.set(QStringLiteral("a"));
    EXPECT_TRUE(log.empty());
    cell.set(QStringLiteral("b"));
    // The dependent linked last is told first, and the two reads of d2 in one tracked run give one
    // entry.
    EXPECT_EQ(log, (std::vector<std::string>{"d2", "d1"}));
    EXPECT_EQ(cell.get(), QStringLiteral("b"));
}

TEST(ValueCell, ModifyNotifiesEvenWithoutChange)
{
    Cells::ValueCell<int> cell(3);
    std::vector<std::string> log;
    ProbeDependent d("d", &log);
    d.track([&] { cell.get(); });
    cell.modify([](int&) {});
    EXPECT_EQ(log.size(), 1u);
}

// A value that counts its copies.
struct CopyCounted {
    int* copies;
    explicit CopyCounted(int* copies)
        : copies(copies)
    {
    }
    CopyCounted(CopyCounted const& other)
        : copies(other.copies)
    {
        ++*copies;
    }
    // Assignment takes over the counter's address without counting, so only copy construction is
    // counted.
    CopyCounted& operator=(CopyCounted const& other) = default;
    bool operator==(CopyCounted const& other) const { return copies == other.copies; }
};

// The in-place read is a read like any other: the reader is told of the next change, and nothing
// is copied.
TEST(ValueCell, RefReadsInPlaceAndIsTracked)
{
    int copies = 0;
    Cells::ValueCell<CopyCounted> cell{CopyCounted(&copies)};
    // Putting the value into the cell may copy it, so the count starts again here and covers the
    // reads alone.
    copies = 0;
    std::vector<std::string> log;
    ProbeDependent d("d", &log);
    CopyCounted const* seen = nullptr;
    d.track([&] { seen = &cell.ref(); });
    EXPECT_EQ(copies, 0);
    EXPECT_EQ(seen, &cell.ref());
    cell.modify([](CopyCounted&) {});
    EXPECT_EQ(log, std::vector<std::string>{"d"});
}

TEST(ValueCell, DestructionNotifiesDependents)
{
    std::vector<std::string> log;
    ProbeDependent d("d", &log);
    {
        Cells::ValueCell<int> cell(1);
        d.track([&] { cell.get(); });
    }
    EXPECT_EQ(log, std::vector<std::string>{"d"});
    // The invalidation emptied the links while the cell was being destroyed, so the dependent,
    // which lives longer, keeps no link to it.
    EXPECT_TRUE(d.links.empty());
}
