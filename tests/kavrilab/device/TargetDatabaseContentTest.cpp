// The supplied register tables agree with the compiler's memory maps: every register lies in one
// of its controller's register segments, is a bit register exactly when that segment holds bits,
// and sits in a group of its own side.

#include "device/Database.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// A range of register addresses with both ends included.
struct Segment {
    unsigned from;
    unsigned to;
    // A segment the compiler allocates diagram cells from; the others are the controller's own.
    bool allocatable;
};

// The segments of one target, split by what they hold. Bit and word segments of a target must not
// overlap, because the address alone decides whether a register has to be a bit.
struct MemoryMap {
    unsigned short target;
    std::vector<Segment> bits;
    std::vector<Segment> words;
};

void PrintTo(MemoryMap const& map, std::ostream* os)
{
    *os << "target " << map.target;
}

// These lists are copied into maps below, so they have to be defined before it: objects of one
// source file are initialised in order of definition.
std::vector<Segment> const bits0 = {{0x200, 0x3FF, true}, {0x480, 0x4FF, false}};
std::vector<Segment> const words0 = {{0x001, 0x0FF, true}, {0x400, 0x47F, false}, {0x800, 0x87F, false}};
// Differs from bits0 by 0x580-0x5FF, as words3 differs from words0 by 0x500-0x57F. Targets 3 and 7
// share both lists.
std::vector<Segment> const bits3 = {{0x200, 0x3FF, true}, {0x480, 0x4FF, false}, {0x580, 0x5FF, false}};
std::vector<Segment> const words3
    = {{0x001, 0x0FF, true}, {0x400, 0x47F, false}, {0x500, 0x57F, false}, {0x800, 0x87F, false}};

// The whole suite runs once for each entry, so a target gets checked only when it is listed here.
// Target 17 has no bit segments, which means that none of its registers may be a bit. No segment
// contains address 0, so a register left at 0 fails for every target.
MemoryMap const maps[] = {
    {1, {{0x200, 0x3FF, true}, {0x400, 0x4FF, false}, {0x800, 0x87F, false}, {0x900, 0x97F, false}},
        {{0x001, 0x1FF, true}, {0x500, 0x5FF, false}, {0x880, 0x8FF, false}, {0x980, 0x9FF, false}}},
    {2, bits0, words0},
    {3, bits3, words3},
    {7, bits3, words3},
    {10, {{0x200, 0x3FF, true}, {0x400, 0x4FF, false}, {0x800, 0x8FF, false}, {0xA00, 0xAFF, false}},
        {{0x001, 0x1FF, true}, {0x500, 0x5FF, false}, {0x900, 0x9FF, false}, {0xC00, 0xDFF, false},
            {0x600, 0x7FF, true}, {0xB00, 0xBFF, false}}},
    {17, {}, {{0x001, 0xFFF, true}}},
};

// Returns a pointer into the given vector, or null when the address falls in a gap. With bits0,
// 0x400 lies between 0x3FF and 0x480 and gives null, while words0 finds it in 0x400-0x47F.
Segment const* segmentOf(std::vector<Segment> const& segments, unsigned address)
{
    for (Segment const& segment : segments) {
        if (address >= segment.from && address <= segment.to)
            return &segment;
    }
    return nullptr;
}

std::set<unsigned> groupIds(QList<Database::Group> const& groups)
{
    std::set<unsigned> ids;
    for (auto const& group : groups)
        ids.insert(group.id);
    return ids;
}

class TargetTableContent : public ::testing::TestWithParam<MemoryMap> {
protected:
    Database::Table const& table(QLocale::Language language) const
    {
        return Database::instance()->table(GetParam().target, language);
    }
};

} // namespace

TEST_P(TargetTableContent, RegistersLieInTheControllersRegisterSegments)
{
    MemoryMap const& map = GetParam();
    bool const simulation = map.target == 17;
    QHash<unsigned int, DbRegister> const registers = table(QLocale::English).registers();
    // An empty table would let the loop pass without checking anything.
    ASSERT_FALSE(registers.isEmpty());
    for (DbRegister const& reg : registers) {
        Segment const* bitSegment = segmentOf(map.bits, reg.address);
        Segment const* wordSegment = segmentOf(map.words, reg.address);
        // For target 2, address 0x490 is found in the bit segment 0x480-0x4FF, which is not
        // allocatable, so the register must be a bit. Address 0x300 is in a bit segment too, but
        // an allocatable one, and would fail for that target.
        Segment const* segment = bitSegment ? bitSegment : wordSegment;
        // An assertion and not an expectation, because the segment is dereferenced next.
        ASSERT_NE(segment, nullptr) << reg.name.toStdString();
        // The simulator's one word segment is all there is; a controller's registers are its own.
        EXPECT_EQ(segment->allocatable, simulation) << reg.name.toStdString();
        EXPECT_EQ(reg.bit, bitSegment != nullptr) << reg.name.toStdString();
    }
}

TEST_P(TargetTableContent, MixesAccessAndFixedRegisters)
{
    int readOnly = 0;
    int perm = 0;
    QHash<unsigned int, DbRegister> const registers = table(QLocale::English).registers();
    for (DbRegister const& reg : registers) {
        readOnly += reg.readOnly ? 1 : 0;
        perm += reg.perm ? 1 : 0;
        // A fixed value is never written by a diagram.
        EXPECT_TRUE(!reg.perm || reg.readOnly) << reg.name.toStdString();
    }
    // The strict bounds require both kinds of register in each table. A column that read as all
    // true would give a count equal to the size, and one that read as all false a count of 0;
    // either fails.
    EXPECT_GT(readOnly, 0);
    EXPECT_LT(readOnly, registers.size());
    EXPECT_GT(perm, 0);
    EXPECT_LT(perm, registers.size());
}

TEST_P(TargetTableContent, EntriesSitInNestedGroupsOfTheirOwnSide)
{
    for (QLocale::Language language : {QLocale::Russian, QLocale::English}) {
        Database::Table const& t = table(language);
        // The two sets are kept apart so that a register placed in a constant group, or the
        // reverse, is caught even though the group exists.
        std::set<unsigned> const registerGroups = groupIds(t.registerGroups());
        std::set<unsigned> const constantGroups = groupIds(t.constantGroups());
        for (DbRegister const& reg : t.registers())
            EXPECT_EQ(registerGroups.count(reg.parentId), 1u) << reg.id;
        for (DbConstant const& constant : t.constants())
            EXPECT_EQ(constantGroups.count(constant.parentId), 1u) << constant.id;

        int nestedRegisterGroups = 0;
        for (auto const& group : t.registerGroups()) {
            // A parent of 0 marks a top-level group; another parent has to be a group of the same
            // side.
            EXPECT_TRUE(group.parentId == 0 || registerGroups.count(group.parentId)) << group.id;
            nestedRegisterGroups += group.parentId != 0 ? 1 : 0;
        }
        int nestedConstantGroups = 0;
        for (auto const& group : t.constantGroups()) {
            EXPECT_TRUE(group.parentId == 0 || constantGroups.count(group.parentId)) << group.id;
            nestedConstantGroups += group.parentId != 0 ? 1 : 0;
        }
        // At least one group on each side must have a parent, otherwise the parent check above
        // would have passed on top-level groups alone.
        EXPECT_GT(nestedRegisterGroups, 0);
        EXPECT_GT(nestedConstantGroups, 0);
    }
}

TEST_P(TargetTableContent, EveryRowIsNamedInBothLanguagesUnderAUniqueId)
{
    Database::Table const& russian = table(QLocale::Russian);
    Database::Table const& english = table(QLocale::English);
    EXPECT_EQ(russian.registers().size(), english.registers().size());
    EXPECT_EQ(russian.constants().size(), english.constants().size());
    EXPECT_EQ(russian.registerGroups().size(), english.registerGroups().size());
    EXPECT_EQ(russian.constantGroups().size(), english.constantGroups().size());

    // One set for registers, constants and both kinds of group, since ids must be unique across
    // all four. A register and a constant sharing an id would add 2 to rows but only 1 to the set.
    std::set<unsigned> ids;
    size_t rows = 0;
    for (DbRegister const& reg : english.registers()) {
        EXPECT_FALSE(reg.shortName.isEmpty());
        // In the English table the displayed name and the separate English name have to be the
        // same text.
        EXPECT_EQ(reg.shortNameEn, reg.shortName);
        // value() returns a default-constructed register for an unknown id, so a register missing
        // from the Russian table fails here just like an unnamed one. Together with the equal
        // sizes, this means that both tables hold the same register ids.
        EXPECT_FALSE(russian.registers().value(reg.id).shortName.isEmpty());
        ids.insert(reg.id);
        ++rows;
    }
    for (DbConstant const& constant : english.constants()) {
        EXPECT_FALSE(constant.shortNameEn.isEmpty());
        ids.insert(constant.id);
        ++rows;
    }
    for (auto const& group : english.registerGroups() + english.constantGroups()) {
        ids.insert(group.id);
        ++rows;
    }
    EXPECT_EQ(ids.size(), rows);
}

TEST_P(TargetTableContent, TargetIsListed)
{
    EXPECT_TRUE(Database::instance()->targets(QLocale::English).contains(GetParam().target));
    EXPECT_TRUE(Database::instance()->targets(QLocale::Russian).contains(GetParam().target));
}

INSTANTIATE_TEST_SUITE_P(AuthoredDatabase, TargetTableContent, ::testing::ValuesIn(maps));
