/*
 * Checks the Constant item: reserved ids, geometry, text and colour against the target database,
 * undo, hashing, cloning and painting. The id decides where the text comes from: a reserved id
 * formats the value in its numeral system, while an id such as 20 is looked up as a record. Tests
 * read text and colours straight after a change, but tool tips only after pumpUpdatePass(). The
 * target database is static state of AbstractDbItem, so a test that swaps it has to put the
 * fixture's back.
 */
#include "TerminalTest.h"

#include "SqliteFixture.h"

#include "items/AbstractDbItem.h"
#include "items/CloningMap.h"
#include "items/Constant.h"
#include "items/HorWire.h"

#include "cells/FormulaCell.h"

#include <QCryptographicHash>
#include <QImage>

namespace {

using ConstantTest = TerminalTest;

struct IdCase {
    unsigned int id;
    NumeralSystem system;
};

void PrintTo(IdCase const& c, std::ostream* os)
{
    *os << std::hex << c.id;
}

class ConstantIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(ConstantIdTest, ReservedIdsNameTheNumeralSystem)
{
    EXPECT_EQ(numeralSystemOfConstantId(GetParam().id), GetParam().system);
}

// The four highest ids are reserved, one for each system. 0xFFFFFFFB lies just below them and
// falls back to DEC, as the ordinary ids 17 and 0 do.
INSTANTIATE_TEST_SUITE_P(Ids, ConstantIdTest,
                         ::testing::Values(IdCase{0xFFFFFFFF, DEC}, IdCase{0xFFFFFFFE, HEX},
                                           IdCase{0xFFFFFFFD, BIN}, IdCase{0xFFFFFFFC, CHR},
                                           IdCase{0xFFFFFFFB, DEC}, IdCase{17, DEC}, IdCase{0, DEC}));

TEST(ConstantIdOfNumeralSystem, GivesTheReservedIds)
{
    EXPECT_EQ(constantIdOfNumeralSystem(DEC), 0xFFFFFFFFu);
    EXPECT_EQ(constantIdOfNumeralSystem(HEX), 0xFFFFFFFEu);
    EXPECT_EQ(constantIdOfNumeralSystem(BIN), 0xFFFFFFFDu);
    EXPECT_EQ(constantIdOfNumeralSystem(CHR), 0xFFFFFFFCu);
    EXPECT_EQ(constantIdOfNumeralSystem(static_cast<NumeralSystem>(7)), 0xFFFFFFFFu);
}

TEST_F(ConstantTest, NewConstantIsADecimalZeroLeftOfItsPoint)
{
    auto* item = add<Constant>(0, 0);
    pumpUpdatePass();
    EXPECT_EQ(item->type(), 65540);
    EXPECT_EQ(item->zValue(), 1000);
    EXPECT_EQ(item->dbId(), 0xFFFFFFFFu);
    EXPECT_FALSE(item->isFromDb());
    EXPECT_EQ(item->text(), QString("0"));
    EXPECT_EQ(item->toolTip(), QString());
    EXPECT_EQ(item->fillColor(), constantFill);
    TextMeasures const m = measure("0");
    // Text width plus padding and one unit of border on both sides. The left edge at -(w + 13)
    // leaves 13 units up to the pin for the stub. QRect::right() is left + width - 1, hence the +
    // 1 in the check below.
    int const w = m.tw + 2 * m.p + 2;
    EXPECT_EQ(item->bodyRect(), QRect(-(w + 13), m.b - 1, w, m.th + 2));
    EXPECT_EQ(item->bodyRect().right() + 1, -13);
    EXPECT_EQ(item->stubLine(), QLine(-13, 0, 0, 0));
    EXPECT_EQ(item->thinStubLine(), QLineF(-13, -0.5, 0, -0.5));
    EXPECT_EQ(item->cornerRadius(), double(m.p + 1));
    // Body and stub together, grown by one unit on each side. Without a wire the bounding
    // rectangle also takes in a 12 by 12 square centred on the pin; attaching a wire shrinks it
    // back to this box.
    QRectF const box(-(w + 13) - 1, m.b - 2, w + 13 + 2, m.th + 4);
    EXPECT_EQ(item->boundingRect(), box | QRectF(-6, -6, 12, 12));
    attachWire(item);
    EXPECT_EQ(item->boundingRect(), box);
    EXPECT_TRUE(item->isSource());
    EXPECT_FALSE(item->hasSimulatorLabel());
    EXPECT_TRUE(item->simulatorLabelOnRight());
    EXPECT_EQ(item->pinPos(), QPointF(0, 0));
}

struct ConstantCase {
    char const* name;
    unsigned int id;
    unsigned short value;
    char const* storedName;
    // Compared with isInvalidForTarget() only for ids from the database. In the typed rows it has
    // no effect, because isFromDb() is already false there.
    bool invalid;
    bool showsName;
    char const* text;
    char const* effectiveName;
    bool red;
};

void PrintTo(ConstantCase const& c, std::ostream* os)
{
    *os << c.name;
}

class ConstantValidityTest : public TerminalTest, public ::testing::WithParamInterface<ConstantCase> {};

TEST_P(ConstantValidityTest, TextNameAndColourFollowTheRecord)
{
    ConstantCase const& c = GetParam();
    auto* item = add<Constant>(0, 0);
    item->setDbId(c.id);
    item->setValue(c.value);
    item->setName(c.storedName);
    if (item->isFromDb()) {
        EXPECT_EQ(item->isInvalidForTarget(), c.invalid);
    }
    EXPECT_EQ(item->isValidDbConstant(), item->isFromDb() && !c.invalid);
    EXPECT_EQ(item->showsName(), c.showsName);
    EXPECT_EQ(item->text(), QString(c.text));
    EXPECT_EQ(item->effectiveName(), QString(c.effectiveName));
    EXPECT_EQ(item->fillColor(), c.red ? missingRecordFill : constantFill);
}

// Record 20 has value 7 and name PI; an empty stored name still matches it, another name or value
// does not. On a mismatch the stored name is shown, or the number if there is none: id 20 with
// value 8 and no name gives "8".
INSTANTIATE_TEST_SUITE_P(
    Constants, ConstantValidityTest,
    ::testing::Values(ConstantCase{"record, no name", 20, 7, "", false, true, "ПИ", "PI", false},
                      ConstantCase{"record, its name", 20, 7, "PI", false, true, "ПИ", "PI", false},
                      ConstantCase{"other name", 20, 7, "PX", true, true, "PX", "PX", true},
                      ConstantCase{"other value", 20, 8, "", true, false, "8", "", true},
                      ConstantCase{"missing record", 99, 5, "OLD", true, true, "OLD", "OLD", true},
                      ConstantCase{"typed in hex", 0xFFFFFFFE, 10, "", true, false, "0x000A", "", false},
                      ConstantCase{"typed in decimal", 0xFFFFFFFF, 65535, "", true, false, "65535", "",
                                   false}));

TEST_F(ConstantTest, InsideACompositeADatabaseConstantIsRedYetNamed)
{
    auto* composite = addComposite(scene(), 0, 0, QString("c"));
    auto* item = add<Constant>(0, 0, composite->innerScene());
    item->setDbId(20);
    item->setValue(7);
    pumpUpdatePass();
    // Id 20 with value 7 is accepted at the top level, so the red comes from the composite alone;
    // text and tool tip are still taken from the record.
    EXPECT_EQ(item->fillColor(), missingRecordFill);
    EXPECT_EQ(item->text(), QString("ПИ"));
    EXPECT_EQ(item->toolTip(), QString("Число пи"));
    item->setDbId(0xFFFFFFFF);
    EXPECT_EQ(item->fillColor(), constantFill);
}

TEST_F(ConstantTest, TextAndToolTipFollowTheLanguage)
{
    auto* item = add<Constant>(0, 0);
    item->setDbId(21);
    item->setValue(3);
    pumpUpdatePass();
    EXPECT_EQ(item->text(), QString("Е"));
    EXPECT_EQ(item->toolTip(), QString("Число е"));
    setLanguage("en");
    pumpUpdatePass();
    EXPECT_EQ(item->text(), QString("E"));
    EXPECT_EQ(item->toolTip(), QString("E number"));
}

TEST_F(ConstantTest, SettingTheConstantIsOneStepBack)
{
    auto* item = add<Constant>(0, 0);
    item->setDbId(20);
    item->setValue(7);
    item->setName("PI");
    // Id, value and name change as one command, so the single undo() below has to bring back all
    // three.
    item->undoableSetConstant(0xFFFFFFFE, 10, QString());
    EXPECT_EQ(item->text(), QString("0x000A"));
    EXPECT_EQ(item->name(), QString());
    EXPECT_FALSE(item->isFromDb());
    undoStack()->undo();
    EXPECT_EQ(item->dbId(), 20u);
    EXPECT_EQ(item->value(), 7);
    EXPECT_EQ(item->name(), QString("PI"));
    EXPECT_EQ(item->text(), QString("ПИ"));
    undoStack()->redo();
    EXPECT_EQ(item->dbId(), 0xFFFFFFFEu);
}

TEST_F(ConstantTest, HashIsTheDigestOfTheFieldsWithoutTheWire)
{
    auto* item = add<Constant>(-13, 26);
    item->setDbId(0x01020304);
    item->setValue(0xFFFF);
    item->setName("PI");
    // Integers are little-endian: x = -13 is f3 ff ff ff and y = 26 is 1a 00 00 00. With the id,
    // the two-byte value and the name that makes 4 + 4 + 4 + 2 + 2 = 16 bytes. The length is
    // passed because the data contains zero bytes, where the array would otherwise end.
    QByteArray const bytes("\xf3\xff\xff\xff\x1a\x00\x00\x00\x04\x03\x02\x01\xff\xff"
                           "PI",
                           16);
    EXPECT_EQ(item->hash(), QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
    auto* twin = add<Constant>(-13, 26);
    twin->setDbId(0x01020304);
    twin->setValue(0xFFFF);
    twin->setName("PI");
    attachWire(twin);
    EXPECT_EQ(twin->hash(), item->hash());
    EXPECT_EQ(twin->pinKey(), item->hash());
}

TEST_F(ConstantTest, CloneWithoutItsWireIsLeftWithoutWire)
{
    auto* item = add<Constant>(26, 13);
    item->setDbId(20);
    item->setValue(7);
    item->setName("PI");
    HorWire* wire = attachWire(item);
    CloningMap map;
    std::unique_ptr<AbstractComponent> copy = item->clone(map, scene());
    auto* cloned = dynamic_cast<Constant*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->hash(), item->hash());
    // The clone first keeps the source's wire pointer. mapPointers() replaces it with the wire's
    // counterpart, and since the map has no entry for this wire the result is null.
    EXPECT_EQ(cloned->wire(), wire);
    EXPECT_EQ(item->counterpart(map), static_cast<AbstractPin*>(cloned));
    cloned->mapPointers(map);
    EXPECT_EQ(cloned->wire(), nullptr);
}

TEST_F(ConstantTest, DatabaseFailureShowsTheStoredState)
{
    AbstractDbItem::setTargetDatabase(nullptr);
    Database broken(dir.filePath("missing.sqlite"), uniqueConnectionName());
    AbstractDbItem::setTargetDatabase(&broken);
    auto* item = add<Constant>(0, 0);
    item->setDbId(20);
    item->setValue(7);
    item->setName("PI");
    EXPECT_TRUE(item->isInvalidForTarget());
    EXPECT_EQ(item->text(), QString("PI"));
    // The broken database is a local, so the static pointer must be moved off it before the
    // function returns, or later tests would use a dangling target.
    AbstractDbItem::setTargetDatabase(database.get());
}

class ConstantPaintTest : public TerminalTest, public ::testing::WithParamInterface<DetailCase> {};

// The rounded box leaves no corner of its body rectangle unfilled to look at.
TEST_P(ConstantPaintTest, TextAndStubFollowTheLevelOfDetail)
{
    DetailCase const& c = GetParam();
    auto* item = add<Constant>(0, 0);
    item->setValue(888);
    attachWire(item);
    TextMeasures const m = measure("888");
    int const l = -(m.tw + 2 * m.p + 2 + 13);
    QPoint const origin(150, 60);
    QImage const image = renderItem(item, c.scale, origin, QSize(200, 120));
    QRectF const textArea(l + m.p + 2, m.b + 3, m.tw - 2, m.th - 6);
    // The text is white on the box.
    EXPECT_EQ(lightPixels(image, c.scale, origin, textArea) > 0, c.text);
    // A scale with no expectation for the stub leaves thinStub unset, and the check is skipped.
    if (c.thinStub) {
        QRectF const stubArea(-11, -2, 9, 4);
        EXPECT_EQ(pixelsOfColor(image, c.scale, origin, stubArea, QColor(15, 97, 58)) > 0, *c.thinStub);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ConstantPaintTest, ::testing::ValuesIn(detailCases()));

} // namespace
