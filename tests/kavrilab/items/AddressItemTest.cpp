/*
 * Checks the stored identity of an address terminal (id, address, two flags and English name) and
 * what is derived from it: validity, text, fill, tool tip, outline, hash and search. Tests store
 * the fields one by one or fill them from the database, where ids 10 and 11 are good records and
 * 99 is missing. Derived values are then read back, after an update pass where tool tips are
 * concerned. Further tests follow the terminal through undo, cloning and wiring, where the clones
 * must exist before their pointers are mapped.
 */
#include "TerminalTest.h"

#include "items/CloningMap.h"
#include "items/HorWire.h"
#include "items/InputAddress.h"
#include "items/OutputAddress.h"

#include "cells/FormulaCell.h"

#include <QCryptographicHash>

#include <optional>

namespace {

using AddressItemTest = TerminalTest;

// One row: the fields up to shortNameEn are stored in the item, the rest are the expected results.
// An empty optional means that no copy of the flag is stored, which differs from a stored false.
struct ValidityCase {
    char const* name;
    unsigned int id;
    unsigned short address;
    std::optional<bool> perm;
    std::optional<bool> bit;
    char const* shortNameEn;
    bool invalid;
    std::optional<bool> effectivePerm;
    std::optional<bool> effectiveBit;
    char const* effectiveName;
    char const* text;
    bool italic;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the type.
void PrintTo(ValidityCase const& c, std::ostream* os)
{
    *os << c.name;
}

class AddressValidityTest : public TerminalTest, public ::testing::WithParamInterface<ValidityCase> {};

TEST_P(AddressValidityTest, StoredCopiesAreComparedOnlyWhenStored)
{
    ValidityCase const& c = GetParam();
    auto* item = add<InputAddress>(0, 0);
    // The fields are set one at a time, not filled from the database, so that a row can hold a
    // combination that no record has.
    item->setDbId(c.id);
    item->setValue(c.address);
    item->setPermFlag(c.perm);
    item->setBitFlag(c.bit);
    item->setShortNameEn(c.shortNameEn);
    EXPECT_EQ(item->isInvalidForTarget(), c.invalid);
    EXPECT_EQ(item->effectivePermFlag(), c.effectivePerm);
    EXPECT_EQ(item->effectiveBitFlag(), c.effectiveBit);
    EXPECT_EQ(item->effectiveShortNameEn(), QString(c.effectiveName));
    EXPECT_EQ(item->text(), QString(c.text));
    EXPECT_EQ(item->font().italic(), c.italic);
    EXPECT_EQ(item->fillColor(), c.invalid ? missingRecordFill : validTerminalFill);
}

std::optional<bool> const none;

// Record 10 has address 100, flags false and true, and name DI1. A copy that is not stored is not
// compared, so the first row is valid and takes its effective values from the record. On a
// mismatch the effective values are the stored ones: address 101 leaves no flags, an empty name
// and the text "0", while the name DX is shown as it is. The font is italic exactly where the
// effective PERM flag is true.
INSTANTIATE_TEST_SUITE_P(
    Records, AddressValidityTest,
    ::testing::Values(
        ValidityCase{"nothing stored", 10, 100, none, none, "", false, false, true, "DI1", "ВХ1", false},
        ValidityCase{"copies equal", 10, 100, false, true, "DI1", false, false, true, "DI1", "ВХ1", false},
        ValidityCase{"other address", 10, 101, none, none, "", true, none, none, "", "0", false},
        ValidityCase{"PERM differs", 10, 100, true, none, "", true, true, none, "", "0", true},
        ValidityCase{"BIT differs", 10, 100, none, false, "", true, none, false, "", "0", false},
        ValidityCase{"name differs", 10, 100, none, none, "DX", true, none, none, "DX", "DX", false},
        ValidityCase{"missing id", 99, 0, none, none, "OLD", true, none, none, "OLD", "OLD", false},
        ValidityCase{"no name in the language", 12, 300, none, none, "", true, none, none, "", "0", false},
        ValidityCase{"fixed-value register", 11, 200, none, none, "", false, true, false, "PR", "КОНСТ",
                     true}));

TEST_F(AddressItemTest, NewTerminalIsRedZeroWithoutToolTip)
{
    auto* item = add<OutputAddress>(0, 0);
    // The tool tip is read after an update pass, here and in the language test.
    pumpUpdatePass();
    EXPECT_EQ(item->dbId(), 0u);
    EXPECT_EQ(item->value(), 0);
    EXPECT_EQ(item->text(), QString("0"));
    EXPECT_EQ(item->toolTip(), QString());
    EXPECT_EQ(item->fillColor(), missingRecordFill);
    EXPECT_EQ(item->zValue(), 930);
}

TEST_F(AddressItemTest, TextAndToolTipFollowTheLanguage)
{
    auto* item = add<InputAddress>(0, 0);
    item->fillFromDb(10);
    pumpUpdatePass();
    EXPECT_EQ(item->text(), QString("ВХ1"));
    EXPECT_EQ(item->toolTip(), QString("Дискретный вход 1"));
    setLanguage("en");
    pumpUpdatePass();
    EXPECT_EQ(item->text(), QString("DI1"));
    EXPECT_EQ(item->toolTip(), QString("Digital input 1"));
    // Address 1 no longer matches the 100 of record 10, so the record's description must disappear
    // from the tool tip.
    item->setValue(1);
    pumpUpdatePass();
    EXPECT_EQ(item->toolTip(), QString());
}

TEST_F(AddressItemTest, InsideACompositeTheFillIsRedThoughTheRecordMatches)
{
    auto* composite = addComposite(scene(), 0, 0, QString("c"));
    auto* item = add<InputAddress>(0, 0, composite->innerScene());
    item->fillFromDb(10);
    EXPECT_FALSE(item->isInvalidForTarget());
    EXPECT_EQ(item->text(), QString("ВХ1"));
    // The fill depends on the place as well as on the record: the same id 10 that is valid here
    // would be painted as valid at the top level.
    EXPECT_EQ(item->fillColor(), missingRecordFill);
}

TEST_F(AddressItemTest, FillingCopiesTheRecord)
{
    auto* item = add<OutputAddress>(0, 0);
    item->fillFromDb(11);
    EXPECT_EQ(item->dbId(), 11u);
    EXPECT_EQ(item->value(), 200);
    EXPECT_EQ(item->permFlag(), std::optional<bool>(true));
    EXPECT_EQ(item->bitFlag(), std::optional<bool>(false));
    EXPECT_EQ(item->shortNameEn(), QString("PR"));
    // A missing id clears the item: the id becomes 0 and not 99, and the flags become a stored
    // false, not empty as in a new terminal.
    item->fillFromDb(99);
    EXPECT_EQ(item->dbId(), 0u);
    EXPECT_EQ(item->value(), 0);
    EXPECT_EQ(item->permFlag(), std::optional<bool>(false));
    EXPECT_EQ(item->bitFlag(), std::optional<bool>(false));
    EXPECT_EQ(item->shortNameEn(), QString());
}

// The five stored fields as one value, so that a single comparison covers a whole fill or undo.
struct Identity {
    unsigned int id;
    unsigned short address;
    std::optional<bool> perm;
    std::optional<bool> bit;
    QString name;

    // Optionals are compared as such, so an empty flag and a stored false make two identities
    // different.
    bool operator==(Identity const& o) const
    {
        return id == o.id && address == o.address && perm == o.perm && bit == o.bit && name == o.name;
    }
};

Identity identityOf(AddressItem const* item)
{
    return {item->dbId(), item->value(), item->permFlag(), item->bitFlag(), item->shortNameEn()};
}

void PrintTo(Identity const& i, std::ostream* os)
{
    // Keeps the three states of a flag apart in a failure message, for example
    // 10/100/false/true/DI1 against 0/0/none/none/.
    auto flag = [](std::optional<bool> const& f) { return f ? (*f ? "true" : "false") : "none"; };
    *os << i.id << "/" << i.address << "/" << flag(i.perm) << "/" << flag(i.bit) << "/"
        << i.name.toStdString();
}

TEST_F(AddressItemTest, UndoableFillIsOneStepBack)
{
    auto* item = add<InputAddress>(0, 0);
    item->fillFromDbUndoable(10);
    // The parentheses around the braced value are needed, as the preprocessor would otherwise take
    // its commas for separators of macro arguments.
    EXPECT_EQ(identityOf(item), (Identity{10, 100, false, true, "DI1"}));
    undoStack()->undo();
    // Undo restores the flags to empty, not to false, so the step has to remember the optionals
    // themselves.
    EXPECT_EQ(identityOf(item), (Identity{0, 0, none, none, ""}));
    EXPECT_FALSE(undoStack()->canUndo());
    undoStack()->redo();
    EXPECT_EQ(identityOf(item), (Identity{10, 100, false, true, "DI1"}));
}

TEST_F(AddressItemTest, UndoableFillOfAMissingIdKeepsTheId)
{
    auto* item = add<InputAddress>(0, 0);
    item->fillFromDb(10);
    item->fillFromDbUndoable(99);
    // Unlike fillFromDb(), the undoable fill leaves the missing id 99 in the item; the other
    // fields are cleared in the same way.
    EXPECT_EQ(identityOf(item), (Identity{99, 0, false, false, ""}));
    EXPECT_TRUE(item->isInvalidForTarget());
    undoStack()->undo();
    EXPECT_EQ(identityOf(item), (Identity{10, 100, false, true, "DI1"}));
}

struct AddressKindCase {
    char const* name;
    bool output;
};

void PrintTo(AddressKindCase const& c, std::ostream* os)
{
    *os << c.name;
}

class AddressGeometryTest : public TerminalTest, public ::testing::WithParamInterface<AddressKindCase> {
protected:
    AddressItem* make(GraphicsScene* in = nullptr)
    {
        // The two branches have unrelated pointer types for the conditional operator, so both are
        // cast to the common base.
        AddressItem* item = GetParam().output ? static_cast<AddressItem*>(add<OutputAddress>(26, 39, in))
                                              : static_cast<AddressItem*>(add<InputAddress>(26, 39, in));
        // Record 10 gives the text that the geometry tests measure; another record would make
        // their expected sizes wrong.
        item->fillFromDb(10);
        return item;
    }
};

TEST_P(AddressGeometryTest, OutlineIsAnArrowOneGridStepFromThePoint)
{
    AddressItem* item = make();
    TextMeasures const m = measure("ВХ1");
    int const w = m.tw + 2 * m.p + 2;
    int const k = m.th / 2 + 1;
    // Both kinds point to the right. An output starts 13 after the point; an input is shifted left
    // until its tip is 13 before it. With tw 30, p 3 and th 16, w is 38 and k is 9, so left is -60
    // and the tip is at -60 + 47 = -13.
    int const left = GetParam().output ? 13 : -(w + k + 13);
    QPolygon const expected(QVector<QPoint>{QPoint(left, m.b - 1), QPoint(left + w, m.b - 1),
                                            QPoint(left + w + k, 0), QPoint(left + w, m.b + m.th + 1),
                                            QPoint(left, m.b + m.th + 1)});
    EXPECT_EQ(item->outline(), expected);
    EXPECT_EQ(item->bodyRect(), QRectF(left, m.b - 1, w + k, m.th + 2));
    // The side facing the point differs: the flat left edge for an output, the tip (the third
    // corner) for an input.
    EXPECT_EQ(GetParam().output ? item->outline().first().x() : item->outline().at(2).x(),
              GetParam().output ? 13 : -13);
    QLine const stub = GetParam().output ? QLine(0, 0, 13, 0) : QLine(-13, 0, 0, 0);
    EXPECT_EQ(item->stubLine(), stub);
    EXPECT_EQ(item->thinStubLine(), QLineF(stub).translated(0, -0.5));
}

TEST_P(AddressGeometryTest, BoundingRectReachesThePointAndTheMark)
{
    AddressItem* item = make();
    TextMeasures const m = measure("ВХ1");
    // The whole length from the point to the far end of the arrow, plus a margin of 1. With the
    // same sample measures it is 38 + 9 + 13 + 1 = 61.
    int const span = m.tw + 2 * m.p + 2 + m.th / 2 + 1 + 13 + 1;
    QRectF const box =
        GetParam().output ? QRectF(0, m.b - 2, span, m.th + 4) : QRectF(-span, m.b - 2, span, m.th + 4);
    // Without a wire the rectangle is united with a 12 by 12 square around the point; once a wire
    // is attached that square must be gone.
    EXPECT_EQ(item->boundingRect(), box | QRectF(-6, -6, 12, 12));
    attachWire(item);
    EXPECT_EQ(item->boundingRect(), box);
}

TEST_P(AddressGeometryTest, ValueLabelGoesOutsideOnAZeroLengthLink)
{
    bool const output = GetParam().output;
    AddressItem* item = make();
    TextMeasures const m = measure("ВХ1");
    // Distance from the point to the far end of the arrow, without the margin that the bounding
    // rectangle adds.
    int const reach = 13 + m.tw + 2 * m.p + 2 + m.th / 2 + 1;
    HorWire* wire = attachWire(item);
    ASSERT_FALSE(wire->isZeroLengthPinLink());
    EXPECT_TRUE(item->hasSimulatorLabel());
    // With an ordinary wire the label lies across the point from the arrow: to the right for an
    // input, to the left for an output.
    EXPECT_EQ(item->simulatorLabelOnRight(), !output);
    EXPECT_EQ(item->pinPos(), QPointF(26, 39));
    // The other kind at the same point glues the two pins directly.
    AddressItem* other = output ? static_cast<AddressItem*>(add<InputAddress>(26, 39))
                                : static_cast<AddressItem*>(add<OutputAddress>(26, 39));
    other->connect(wire);
    ASSERT_TRUE(wire->isZeroLengthPinLink());
    EXPECT_EQ(item->simulatorLabelOnRight(), output);
    // With no wire length left between the pins, the label moves beyond the far end of the arrow
    // with a gap of 3. For a reach of 60 the x is 26 + 63 = 89 for an output and 26 - 63 = -37 for
    // an input.
    EXPECT_EQ(item->pinPos(), QPointF(output ? 26 + reach + 3 : 26 - reach - 3, 39));
}

TEST_P(AddressGeometryTest, KindDecidesTypeAndDirection)
{
    AddressItem* item = make();
    EXPECT_EQ(item->type(), GetParam().output ? 65546 : 65545);
    EXPECT_EQ(item->isSource(), !GetParam().output);
    // No wire is attached here; the label test, which attaches one, expects a label.
    EXPECT_FALSE(item->hasSimulatorLabel());
}

INSTANTIATE_TEST_SUITE_P(Kinds, AddressGeometryTest,
                         ::testing::Values(AddressKindCase{"input", false}, AddressKindCase{"output", true}));

TEST_F(AddressItemTest, HashIsTheDigestOfTheStoredFields)
{
    auto* item = add<InputAddress>(13, -26);
    item->setDbId(0x01020304);
    item->setValue(0x0A0B);
    item->setPermFlag(true);
    item->setShortNameEn("DI");
    // Numbers are little-endian: 13 and -26 of the position take four bytes each, then come the id
    // and the two-byte address. The length 18 is given because the zero bytes would otherwise end
    // the string. "DI" is a separate literal because D is a hexadecimal digit and would be read
    // into the escape before it.
    QByteArray const bytes("\x0d\x00\x00\x00\xe6\xff\xff\xff\x04\x03\x02\x01\x0b\x0a\x02\x00"
                           "DI",
                           18);
    EXPECT_EQ(item->hash(), QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
    EXPECT_EQ(item->pinKey(), item->hash());
    QByteArray const before = item->hash();
    attachWire(item);
    // The wire is not part of the hash, so connecting a terminal does not change its key.
    EXPECT_EQ(item->hash(), before);
    item->setBitFlag(false);
    // Storing false where nothing was stored changes the digest, so the hash tells these two
    // states apart.
    EXPECT_NE(item->hash(), before);
}

TEST_F(AddressItemTest, CloneKeepsTheStoredCopiesAndTheWireUntilMapped)
{
    auto* item = add<OutputAddress>(26, 13);
    item->setDbId(10);
    item->setValue(100);
    item->setShortNameEn("DI1");
    HorWire* wire = attachWire(item);
    CloningMap map;
    // The clone is entered in the map under its original; it is that entry which counterpart() and
    // mapPointers() rely on.
    std::unique_ptr<AbstractComponent> copy = item->clone(map, scene());
    auto* cloned = dynamic_cast<OutputAddress*>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(map.lookup<AbstractComponent>(item), cloned);
    EXPECT_EQ(cloned->hash(), item->hash());
    EXPECT_EQ(cloned->permFlag(), none);
    EXPECT_EQ(cloned->bitFlag(), none);
    EXPECT_EQ(cloned->wire(), wire);
    // Until it is mapped, the clone points at the original wire, but that wire lists only the
    // original as its pin.
    EXPECT_EQ(wire->pins(), QVector<AbstractPin*>{item});
    EXPECT_EQ(item->counterpart(map), static_cast<AbstractPin*>(cloned));
    cloned->mapPointers(map);
    // The wire itself was not cloned, so the map has no copy of it and the pointer is cleared.
    EXPECT_EQ(cloned->wire(), nullptr);
    EXPECT_EQ(add<InputAddress>(0, 0)->counterpart(map), nullptr);
}

TEST_F(AddressItemTest, MappingPointsTheCloneAtTheWiresCopy)
{
    auto* item = add<InputAddress>(26, 13);
    HorWire* wire = attachWire(item);
    CloningMap map;
    std::unique_ptr<AbstractComponent> copy = item->clone(map, scene());
    std::unique_ptr<AbstractComponent> wireCopy = wire->clone(map, scene());
    // Mapping comes after both clones: the terminal finds the wire's copy only once that copy is
    // in the map.
    copy->mapPointers(map);
    EXPECT_EQ(static_cast<InputAddress*>(copy.get())->wire(), wireCopy.get());
}

TEST_F(AddressItemTest, DisconnectLeavesTheAttachedWireWhateverItIsGiven)
{
    auto* item = add<InputAddress>(0, 0);
    HorWire* wire = attachWire(item);
    HorWire* other = addHorWire(scene(), 0);
    // The argument does not select the wire: passing an unrelated one still detaches the attached
    // wire, on the terminal's side and on the wire's.
    item->disconnect(other);
    EXPECT_EQ(item->wire(), nullptr);
    EXPECT_TRUE(wire->pins().isEmpty());
}

TEST_F(AddressItemTest, SearchLooksAtTheDisplayedText)
{
    auto* item = add<InputAddress>(0, 0);
    item->fillFromDb(10);
    EXPECT_TRUE(item->matchesText("вх", Qt::CaseInsensitive));
    EXPECT_FALSE(item->matchesText("вх", Qt::CaseSensitive));
    // The displayed text is the Russian name, so neither the stored English name nor the address
    // is found.
    EXPECT_FALSE(item->matchesText("DI1", Qt::CaseInsensitive));
    EXPECT_FALSE(item->matchesText("100", Qt::CaseInsensitive));
}

TEST_F(AddressItemTest, ValidityFollowsTheStoredIdentity)
{
    auto* item = add<InputAddress>(0, 0);
    // The same formula cell is read again after the item changes, without being rebuilt, so it
    // must notice changes of the stored fields by itself.
    Cells::FormulaCell<QColor> colour([item] { return item->fillColor(); });
    EXPECT_EQ(colour.get(), missingRecordFill);
    item->fillFromDb(10);
    EXPECT_EQ(colour.get(), validTerminalFill);
    item->setShortNameEn("XX");
    EXPECT_EQ(colour.get(), missingRecordFill);
}

} // namespace
