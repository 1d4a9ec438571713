/*
 * Checks how KfdReader turns the bytes of a body into diagram items, and what it reports about the
 * header, the frame and data it does not know. A test builds a body with KfdBodyBuilder or takes
 * one from KfdGoldenBodies, passes it through the fixture's load(), then compares the returned
 * result with the target scene's collections. Parameterized fixtures write one record by hand and
 * vary a single kind of field in it. The query tests call the static readers on raw bytes and need
 * no diagram. The nested fixture loads a three-level body before each of its tests, which then
 * follow pins, wires and inner scenes.
 */
#include "KfdBodyBuilder.h"
#include "KfdGoldenBodies.h"

#include "CaseName.h"

#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/CommentLabel.h"
#include "items/Composite.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"
#include "kfd/KfdMessageId.h"
#include "kfd/KfdReader.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Reads bodies as loading does: the items of the target scene go into it, so that the diagram
// deletes them with everything else.
class KfdReaderTest : public ::testing::Test {
protected:
    // Read and add are two steps because read() leaves the target's items out of the scene's
    // collections. Without the loop, scene()->horWireItems() and the like would not show them, and
    // tests that look items up through the scene would fail.
    KfdReader::Result load(QByteArray const& body)
    {
        KfdReader::Result result = KfdReader::read(body, scene());
        for (AbstractComponent* item : result.items)
            item->addToScene();
        // The pointers in the returned list stay usable for the rest of the test, but they belong
        // to the diagram by now and must not be deleted through the result.
        return result;
    }

    // The only item of the scene's collection, or null when it holds another number of items.
    template <class T>
    static T* kfdReaderOnly(QVector<T*> const& items)
    {
        // Giving null for two items as well as for none lets a single null check in the test also
        // prove the count.
        return items.size() == 1 ? items.first() : nullptr;
    }

    GraphicsScene* scene() const { return diagram.scene(); }

    // Lives as long as the fixture, so item pointers taken in a test body hold until that test
    // ends. GoogleTest makes a new fixture for each test, so no items carry over.
    Diagram diagram;
};

// The two empty lists and the clear flag show that the header and the root scene record are
// consumed without being reported as items or as unknown data.
TEST_F(KfdReaderTest, SmallestBodyGivesHeaderAndFrameOnly)
{
    KfdReader::Result const result = load(KfdGoldenBodies::smallestBody());

    EXPECT_EQ(result.deviceType, 1);
    EXPECT_EQ(result.frameWidth, 1300);
    EXPECT_EQ(result.frameHeight, 910);
    EXPECT_TRUE(result.items.isEmpty());
    EXPECT_TRUE(result.unknownBlocks.isEmpty());
    EXPECT_FALSE(result.unknownDataSkipped);
}

// 65535 is the top of the unsigned 16-bit range. The same 16 bits taken as signed would give -1,
// so this fails if a sign slips in on the way to the result.
TEST_F(KfdReaderTest, LargestFrameReadsAsUnsigned)
{
    QByteArray const body =
        KfdBodyBuilder().message(MessageScene).bytes(KfdGoldenBodies::rootSceneRecordLargestFrame()).body();

    KfdReader::Result const result = load(body);

    EXPECT_EQ(result.frameWidth, 65535);
    EXPECT_EQ(result.frameHeight, 65535);
}

// The frame of the root is handed back in the result, and applying it is up to the caller. The
// rectangle is taken before loading, so the test does not depend on what a new scene starts with.
// Inner scenes differ: the nested tests find their frames already set.
TEST_F(KfdReaderTest, FrameOfTheRootIsNotSetOnTheTarget)
{
    QRect const before = scene()->frameRect();

    load(KfdBodyBuilder().rootScene(1, 26, 39).body());

    EXPECT_EQ(scene()->frameRect(), before);
}

// Scene numbers only link records within a body. Here the root calls itself 5 and the constant
// names scene 5, so the constant lands in the target scene although 5 appears nowhere in the
// diagram.
TEST_F(KfdReaderTest, RootSceneIndexMayBeAnyNumber)
{
    KfdReader::Result const result = load(KfdBodyBuilder().header(7).rootScene(5).constant(5, 0).body());

    ASSERT_EQ(result.items.size(), 1);
    EXPECT_EQ(result.items.first()->type(), Constant::Type);
    EXPECT_EQ(result.items.first()->graphicsScene(), scene());
}

// The element record names wire 3 for its input before any record describes that wire. The reader
// must therefore create the wire at the first mention and fill in coordinate 260 when its own
// record arrives, keeping one object for both. The 0 given for the output means no wire.
TEST_F(KfdReaderTest, PinBeforeItsWireRecordIsAttachedToThatWire)
{
    QByteArray const body = KfdBodyBuilder().rootScene(1).element(1, 5, 3, 0).horWire(1, 3, 260).body();

    KfdReader::Result const result = load(body);

    ASSERT_EQ(result.items.size(), 2);
    auto* element = dynamic_cast<Element*>(result.items.at(0));
    auto* wire = dynamic_cast<HorWire*>(result.items.at(1));
    ASSERT_TRUE(element && wire);
    EXPECT_EQ(element->inputs().typedPins().first()->wire(), wire);
    EXPECT_EQ(element->outputs().typedPins().first()->wire(), nullptr);
    // The link has to hold from both ends: the pin knows its wire, and the wire lists that pin and
    // no other.
    EXPECT_EQ(wire->pins(), QVector<AbstractPin*>{element->inputs().typedPins().first()});
    EXPECT_EQ(wire->coordinate(), 260);
    EXPECT_EQ(kfdReaderOnly(scene()->horWireItems()), wire);
}

// Six bytes under message number 42 stand between two known records. The constant after them must
// still be read, so an unknown message may cost its own content but not the rest of the body. It
// is reported through the flag and not kept as a block.
TEST_F(KfdReaderTest, UnknownMessageIsSkippedAndFlagged)
{
    QByteArray const body = KfdBodyBuilder()
                                .rootScene(1)
                                .message(42)
                                .bytes(QByteArray::fromHex("010203040506"))
                                .constant(1, 0)
                                .body();

    KfdReader::Result const result = load(body);

    EXPECT_TRUE(result.unknownDataSkipped);
    EXPECT_TRUE(result.unknownBlocks.isEmpty());
    ASSERT_EQ(result.items.size(), 1);
    EXPECT_EQ(result.items.first()->type(), Constant::Type);
}

// Raw blocks are a known message, so they are collected and leave the flag clear. One stands ahead
// of the root scene, which shows that they do not depend on a scene being open.
TEST_F(KfdReaderTest, RawBlocksAreKeptInBodyOrderWithoutTheFlag)
{
    // The second raw block is given no bytes and must still take its own place in the list. The
    // last one starts with a zero byte, so its length of 3 is passed explicitly; a plain C string
    // would end at once.
    QByteArray const body = KfdBodyBuilder()
                                .message(MessageRawBlock)
                                .bytes("first")
                                .rootScene(1)
                                .message(MessageRawBlock)
                                .message(MessageRawBlock)
                                .bytes(QByteArray("\0\1\2", 3))
                                .body();

    KfdReader::Result const result = load(body);

    EXPECT_EQ(result.unknownBlocks, (QList<QByteArray>{"first", "", QByteArray("\0\1\2", 3)}));
    EXPECT_FALSE(result.unknownDataSkipped);
}

// Calls read() directly, because load() would hide the point: the items already name the target as
// their scene, yet the scene does not list them until addToScene() is called.
TEST_F(KfdReaderTest, ItemsOfTheTargetAreLeftToTheCaller)
{
    QByteArray const body = KfdBodyBuilder().rootScene(1).element(1, 5, 2, 0).horWire(1, 2, 130).body();

    KfdReader::Result const result = KfdReader::read(body, scene());

    EXPECT_TRUE(scene()->components().isEmpty());
    ASSERT_EQ(result.items.size(), 2);
    for (AbstractComponent* item : result.items) {
        EXPECT_EQ(item->graphicsScene(), scene());
        // Adding the items here hands them to the diagram, which deletes them at the end of the
        // test.
        item->addToScene();
    }
}

// The target scene has depth 0 and each composite adds one, so 256 composites inside one another
// end at a scene of depth 256.
TEST_F(KfdReaderTest, CompositesNestedToTheDeepestLevelRead)
{
    KfdReader::Result const result = load(KfdBodyBuilder().rootScene(1).nestedComposites(1, 256).body());

    ASSERT_EQ(result.items.size(), 1);
    GraphicsScene* deepest = scene();
    // Steps into the single composite of each level and stops at the first scene where there is
    // none. A level with two composites would stop it as well, and the depth check would then
    // fail.
    while (Composite* inner = kfdReaderOnly(deepest->compositeItems()))
        deepest = inner->innerScene();
    EXPECT_EQ(deepest->depth(), 256);
}

struct KfdReaderStringCase {
    // Labels the case in the test's name. GoogleTest does not accept two equal names in one
    // instantiation, so each case needs its own.
    char const* name;
    // The whole field as it stands in the body, length prefix included, so that a case can hold
    // lengths and zero bytes that a normal string writer might not produce.
    QByteArray field;
    QString text;
};

class KfdReaderStringTest : public KfdReaderTest,
                            public ::testing::WithParamInterface<KfdReaderStringCase> {};

// A constant serves as the carrier because its name is the last field of its record. The earlier
// fields are written one by one so that the raw bytes of the case can follow them unchanged.
TEST_P(KfdReaderStringTest, ConstantNameReadsAsText)
{
    QByteArray const body = KfdBodyBuilder()
                                .rootScene(1)
                                .message(MessageConstant)
                                .int32(1)
                                .int32(0xFFFFFFFF)
                                .int16(0)
                                .int32(0)
                                .int32(0)
                                .int32(0)
                                .bytes(GetParam().field)
                                .body();

    KfdReader::Result const result = load(body);

    ASSERT_EQ(result.items.size(), 1);
    auto* constant = dynamic_cast<Constant*>(result.items.first());
    ASSERT_TRUE(constant);
    // Qt compares a null QString equal to an empty one, so the cases expecting QString() accept
    // either from the reader.
    EXPECT_EQ(constant->name(), GetParam().text);
}

// The length is four bytes, lowest first, and text ends at the first zero byte or at the length,
// whichever comes first. For 05000000 6162 00 6364 the length is 5, but the zero after "ab" drops
// "cd". For 02000000 6162 there is no zero, and the length of 2 ends the text. fromHex() skips the
// spaces, which only group the digits.
INSTANTIATE_TEST_SUITE_P(
    GoldenStrings, KfdReaderStringTest,
    ::testing::Values(KfdReaderStringCase{"empty", KfdGoldenBodies::emptyString(), QString()},
                      KfdReaderStringCase{"null", KfdGoldenBodies::nullString(), QString()},
                      KfdReaderStringCase{"non-ASCII", KfdGoldenBodies::nonAsciiString(),
                                          QString::fromUtf8("\xD0\x9D\xD0\xB0\xD1\x81\xD0\xBE\xD1\x81")},
                      KfdReaderStringCase{"cut at zero", KfdGoldenBodies::stringCutAtZero(), "ab"},
                      KfdReaderStringCase{"zero inside the field",
                                          QByteArray::fromHex("05000000 6162 00 6364"), "ab"},
                      KfdReaderStringCase{"no zero byte", QByteArray::fromHex("02000000 6162"), "ab"}),
    ByCaseName());

// The element has two inputs and one output, so three pin references follow its fixed fields,
// inputs first. Inversion and attachment are independent: the second input is inverted without a
// wire, while the output is inverted and on wire 7.
TEST_F(KfdReaderTest, GoldenPinReferencesSetInversionAndWire)
{
    QByteArray const body = KfdBodyBuilder()
                                .rootScene(1)
                                .message(MessageElement)
                                .int32(1)
                                .int16(5)
                                .int8(2)
                                .int8(1)
                                .int16(104)
                                .int16(1)
                                .int32(130)
                                .int32(104)
                                .bytes(KfdGoldenBodies::pinOnWire7())
                                .bytes(KfdGoldenBodies::invertedUnattachedPin())
                                .bytes(KfdGoldenBodies::invertedPinOnWire7())
                                .horWire(1, 7, 130)
                                .body();

    load(body);

    Element* element = kfdReaderOnly(scene()->elementItems());
    HorWire* wire = kfdReaderOnly(scene()->horWireItems());
    ASSERT_TRUE(element && wire);
    QVector<ElementIn*> const inputs = element->inputs().typedPins();
    ElementOut* output = element->outputs().typedPins().first();
    EXPECT_FALSE(inputs.at(0)->isInverted());
    EXPECT_EQ(inputs.at(0)->wire(), wire);
    EXPECT_TRUE(inputs.at(1)->isInverted());
    EXPECT_EQ(inputs.at(1)->wire(), nullptr);
    EXPECT_TRUE(output->isInverted());
    EXPECT_EQ(output->wire(), wire);
    // The unattached input must not appear, and the attached pins keep the order of their
    // references.
    EXPECT_EQ(wire->pins(), (QVector<AbstractPin*>{inputs.at(0), output}));
}

struct KfdReaderFlagCase {
    char const* name;
    int code;
    // An empty optional means that the flag is not known, which is a different answer from false
    // and compares unequal to it.
    std::optional<bool> flag;
};

class KfdReaderFlagTest : public KfdReaderTest, public ::testing::WithParamInterface<KfdReaderFlagCase> {};

// Both flags get the same code, so this test would not notice them being swapped. The nested test
// covers that with an input address whose two flags differ.
TEST_P(KfdReaderFlagTest, RegisterFlagsReadAsTriState)
{
    QByteArray const body = KfdBodyBuilder()
                                .rootScene(1)
                                .message(MessageInputAddress)
                                .int32(1)
                                .int32(77)
                                .int16(0x1234)
                                .int32(26)
                                .int32(52)
                                .int32(0)
                                .int8(GetParam().code)
                                .int8(GetParam().code)
                                .string("DI1")
                                .body();

    load(body);

    // addressItems() holds input and output addresses under a common type, so the cast also checks
    // that the record made an input. A null from either step ends in the assertion below.
    auto* terminal = dynamic_cast<InputAddress*>(kfdReaderOnly(scene()->addressItems()));
    ASSERT_TRUE(terminal);
    EXPECT_EQ(terminal->permFlag(), GetParam().flag);
    EXPECT_EQ(terminal->bitFlag(), GetParam().flag);
    EXPECT_EQ(terminal->dbId(), 77u);
    EXPECT_EQ(terminal->value(), 0x1234);
    EXPECT_EQ(terminal->shortNameEn(), "DI1");
}

// Code 0 gives no value and 1 gives false; 2 and the other codes tried, 7 and -1, give true. An
// unfamiliar code is therefore read as a set flag and does not make the record fail.
INSTANTIATE_TEST_SUITE_P(Codes, KfdReaderFlagTest,
                         ::testing::Values(KfdReaderFlagCase{"not known", 0, std::nullopt},
                                           KfdReaderFlagCase{"false", 1, false},
                                           KfdReaderFlagCase{"true", 2, true},
                                           KfdReaderFlagCase{"other code", 7, true},
                                           KfdReaderFlagCase{"negative code", -1, true}),
                         ByCaseName());

struct KfdReaderAlignmentCase {
    char const* name;
    int horizontal;
    int vertical;
    Qt::Alignment alignment;
};

class KfdReaderAlignmentTest : public KfdReaderTest,
                               public ::testing::WithParamInterface<KfdReaderAlignmentCase> {};

// The two alignment codes sit after the colours and the outline and fill switches, and before the
// two strings. A field added or dropped ahead of them would shift the codes and break these cases.
TEST_P(KfdReaderAlignmentTest, CommentAlignmentCodesMapBack)
{
    QByteArray const body = KfdBodyBuilder()
                                .rootScene(1)
                                .message(MessageCommentLabel)
                                .int32(1)
                                .int32(650)
                                .int32(520)
                                .int32(260)
                                .int32(78)
                                .int32(13)
                                .int32(0xFF000000)
                                .int32(0xFF0000FF)
                                .int32(0x80FFFFE0)
                                .int8(1)
                                .int8(0)
                                .int8(GetParam().horizontal)
                                .int8(GetParam().vertical)
                                .string("Note")
                                .string("Arial")
                                .body();

    KfdReader::Result const result = load(body);

    ASSERT_EQ(result.items.size(), 1);
    auto* comment = dynamic_cast<CommentLabel*>(result.items.first());
    ASSERT_TRUE(comment);
    EXPECT_EQ(comment->properties().alignment, GetParam().alignment);
}

// Codes 1, 2 and 3 run left, centre, right across and top, centre, bottom down. Outside that range
// the reader falls back to left and top, as with 0 and 9 here, so a comment always gets a usable
// alignment.
INSTANTIATE_TEST_SUITE_P(
    Codes, KfdReaderAlignmentTest,
    ::testing::Values(KfdReaderAlignmentCase{"left top", 1, 1, Qt::AlignLeft | Qt::AlignTop},
                      KfdReaderAlignmentCase{"centred", 2, 2, Qt::AlignHCenter | Qt::AlignVCenter},
                      KfdReaderAlignmentCase{"right bottom", 3, 3, Qt::AlignRight | Qt::AlignBottom},
                      KfdReaderAlignmentCase{"unknown codes", 0, 9, Qt::AlignLeft | Qt::AlignTop}),
    ByCaseName());

struct KfdReaderQueryCase {
    char const* name;
    QByteArray body;
    QString compositeName;
    unsigned short deviceType;
    // The number of composite levels below the root: 0 for a body with no composites, 2 for a
    // composite within a composite.
    int nestingDepth;
};

// Has no diagram, unlike the other fixtures, because the three queries take only the bytes and
// create no items.
class KfdReaderQueryTest : public ::testing::TestWithParam<KfdReaderQueryCase> {};

// All three queries run on each body, so a damaged body is checked for what can still be learned
// from it as well as for what is lost.
TEST_P(KfdReaderQueryTest, CompositeNameDeviceTypeAndNestingDepth)
{
    EXPECT_EQ(KfdReader::readCompositeName(GetParam().body), GetParam().compositeName);
    EXPECT_EQ(KfdReader::readDeviceType(GetParam().body), GetParam().deviceType);
    EXPECT_EQ(KfdReader::readNestingDepth(GetParam().body), GetParam().nestingDepth);
}

// The title of the outer composite in the golden nested body, with the same text as the non-ASCII
// string case. It is spelled as UTF-8 bytes, so it does not depend on the encoding the compiler
// assumes for the source.
QString const kfdReaderTestPump = QString::fromUtf8("\xD0\x9D\xD0\xB0\xD1\x81\xD0\xBE\xD1\x81");

// The name comes from body order and not from depth: "Inner" beats "Later" although it lies one
// level deeper. Depth follows the scene numbers: scene 1 holds 2 and 2 holds 3, which gives 2,
// while scene 4 directly under 1 adds nothing. A composite in scene 9, which no record introduces,
// is not counted. Without a header the device type is 0, and a header at the end still counts. A
// name claiming 100 bytes is dropped, yet the header after it is read. Chopping a chain of 3
// leaves 2, and a chain of 300 is measured in full.
INSTANTIATE_TEST_SUITE_P(
    Bodies, KfdReaderQueryTest,
    ::testing::Values(
        KfdReaderQueryCase{"smallest body", KfdGoldenBodies::smallestBody(), "", 1, 0},
        KfdReaderQueryCase{"nested body", KfdGoldenBodies::nestedBody(), kfdReaderTestPump, 10, 2},
        KfdReaderQueryCase{"one composite",
                           KfdBodyBuilder().header(7).rootScene(1).compositeScene(1, 2, "Pump").body(),
                           "Pump", 7, 1},
        KfdReaderQueryCase{"first non-empty name",
                           KfdBodyBuilder()
                               .rootScene(1)
                               .compositeScene(1, 2, "")
                               .compositeScene(2, 3, "Inner")
                               .compositeScene(1, 4, "Later")
                               .header(3)
                               .body(),
                           "Inner", 3, 2},
        KfdReaderQueryCase{"no header", KfdBodyBuilder().rootScene(1).body(), "", 0, 0},
        KfdReaderQueryCase{"empty body", QByteArray(), "", 0, 0},
        KfdReaderQueryCase{"name cut off",
                           KfdBodyBuilder().header(4).compositeScene(1, 2, "Pump").messages().chopped(4), "",
                           4, 0},
        KfdReaderQueryCase{"name longer than its record",
                           KfdBodyBuilder()
                               .message(MessageScene)
                               .int32(1)
                               .bytes(QByteArray(25, '\0'))
                               .stringField(100, "Pump")
                               .header(5)
                               .body(),
                           "", 5, 0},
        KfdReaderQueryCase{"deep chain", KfdBodyBuilder().rootScene(1).nestedComposites(1, 300).body(), "C", 0,
                           300},
        KfdReaderQueryCase{"composite of an unknown scene",
                           KfdBodyBuilder().rootScene(1).compositeScene(1, 2, "A").compositeScene(9, 3, "B").body(),
                           "A", 0, 1},
        KfdReaderQueryCase{"chain cut off",
                           KfdBodyBuilder().rootScene(1).nestedComposites(1, 3).messages().chopped(4), "C", 0, 2}),
    ByCaseName());

// The golden three-level diagram, loaded as a file is: the top-level items in the target scene,
// everything inside the composites in their own scenes.
class KfdReaderNestedTest : public KfdReaderTest {
protected:
    // Runs before each test body, so the tests may use the result and the scene at once without
    // affecting one another.
    void SetUp() override { result = load(KfdGoldenBodies::nestedBody()); }

    // The top-level wire of the golden wire index (1 to 3 horizontal, 4 and 5 vertical).
    HorWire* horWire(int index) const { return scene()->horWireItems().value(index - 1); }
    // wires() lists the horizontal wires first, then the vertical ones. With 3 horizontal wires,
    // golden index 4 becomes 3 + 4 - 4 = 3, the first vertical one, and 5 becomes 4. A position
    // out of range or a wire of the other kind gives null.
    VerWire* verWire(int index) const
    {
        return dynamic_cast<VerWire*>(scene()->wires().value(scene()->horWireItems().size() + index - 4));
    }
    // Null unless the top level holds exactly one composite, so tests assert it before going
    // inside.
    Composite* outerComposite() const { return kfdReaderOnly(scene()->compositeItems()); }

    KfdReader::Result result;
};

// Other tests pick items by their place in this list: the constant is at 3, the input and output
// addresses at 4 and 5, and the comment at 11. A change in the golden body that moves them must be
// followed there.
TEST_F(KfdReaderNestedTest, TopLevelItemsComeInCreationOrder)
{
    QVector<int> types;
    for (AbstractComponent* item : result.items)
        types.append(item->type());

    // A wire takes its place where the body first names it: E1 names H1 and H2, OA names H3.
    EXPECT_EQ(types,
              (QVector<int>{Element::Type, HorWire::Type, HorWire::Type, Constant::Type, InputAddress::Type,
                            OutputAddress::Type, HorWire::Type, HorWireLabel::Type, VerWire::Type,
                            VerWire::Type, VerWireLabel::Type, CommentLabel::Type, Composite::Type}));
    EXPECT_EQ(result.deviceType, 10);
    EXPECT_EQ(result.frameWidth, 1300);
    EXPECT_EQ(result.frameHeight, 910);
    EXPECT_FALSE(result.unknownDataSkipped);
}

TEST_F(KfdReaderNestedTest, WiresLabelsAndJunctions)
{
    // The wire helpers give null for a missing wire, and the lines below use them without
    // checking, so the counts have to stop the test first.
    ASSERT_EQ(scene()->horWireItems().size(), 3);
    ASSERT_EQ(scene()->wires().size(), 5);
    EXPECT_EQ(horWire(1)->coordinate(), 130);
    EXPECT_EQ(horWire(2)->coordinate(), 156);
    EXPECT_EQ(horWire(3)->coordinate(), 260);
    EXPECT_EQ(verWire(4)->coordinate(), 390);
    EXPECT_EQ(verWire(5)->coordinate(), 416);
    // Junctions are checked from both sides. Vertical wire 4 joins horizontal wires 2 and 3 and so
    // has two nodes, while wire 5 meets only wire 2 and appears just in that wire's list.
    EXPECT_EQ(horWire(2)->verWires(), (QVector<VerWire*>{verWire(4), verWire(5)}));
    EXPECT_EQ(horWire(3)->verWires(), QVector<VerWire*>{verWire(4)});
    EXPECT_EQ(verWire(4)->horWires(), (QVector<HorWire*>{horWire(2), horWire(3)}));
    EXPECT_EQ(verWire(4)->nodes().size(), 2);

    ASSERT_EQ(horWire(1)->labels().size(), 1);
    HorWireLabel* start = horWire(1)->labels().first();
    EXPECT_EQ(start->text(), "START");
    EXPECT_EQ(start->positionX(), 65);
    EXPECT_EQ(start->positionY(), 117);
    EXPECT_EQ(start->wire(), horWire(1));
    ASSERT_EQ(verWire(5)->labels().size(), 1);
    EXPECT_EQ(verWire(5)->labels().first()->text(), "TAP");
    EXPECT_EQ(scene()->wireLabels().size(), 2);
}

// The values lie at the edges of their ranges on purpose of the check: 0x8000 and 0xFFFF would
// turn negative as signed 16-bit numbers, as would 0xFFFFFFFF in 32 bits.
TEST_F(KfdReaderNestedTest, ElementAndTerminals)
{
    Element* element = kfdReaderOnly(scene()->elementItems());
    ASSERT_TRUE(element);
    EXPECT_EQ(element->elementType(), 5);
    EXPECT_EQ(element->width(), 104);
    EXPECT_EQ(element->idNumber(), BlockIdNumber(1));
    EXPECT_EQ(QPoint(element->positionX(), element->positionY()), QPoint(130, 104));
    ASSERT_EQ(element->inputs().typedPins().size(), 2);
    EXPECT_EQ(element->inputs().typedPins().at(0)->wire(), horWire(1));
    EXPECT_TRUE(element->inputs().typedPins().at(1)->isInverted());
    EXPECT_EQ(element->inputs().typedPins().at(1)->wire(), nullptr);
    EXPECT_EQ(element->outputs().typedPins().first()->wire(), horWire(2));

    auto* constant = dynamic_cast<Constant*>(result.items.at(3));
    ASSERT_TRUE(constant);
    EXPECT_EQ(constant->dbId(), 0xFFFFFFFFu);
    EXPECT_EQ(constant->value(), 0x8000);
    EXPECT_EQ(constant->wire(), horWire(1));
    EXPECT_EQ(constant->name(), QString());

    auto* input = dynamic_cast<InputAddress*>(result.items.at(4));
    auto* output = dynamic_cast<OutputAddress*>(result.items.at(5));
    ASSERT_TRUE(input && output);
    EXPECT_EQ(input->dbId(), 0x12345678u);
    EXPECT_EQ(input->value(), 0x7FFF);
    EXPECT_EQ(input->wire(), nullptr);
    // Comparing an optional with true succeeds only if it holds a value and that value is true, so
    // an unknown flag would fail here.
    EXPECT_EQ(input->permFlag(), true);
    EXPECT_EQ(input->bitFlag(), false);
    EXPECT_EQ(input->shortNameEn(), "DI1");
    EXPECT_EQ(output->value(), 0xFFFF);
    EXPECT_EQ(output->wire(), horWire(3));
    EXPECT_EQ(output->permFlag(), std::nullopt);
    EXPECT_EQ(output->shortNameEn(), QString());
}

TEST_F(KfdReaderNestedTest, Comment)
{
    auto* comment = dynamic_cast<CommentLabel*>(result.items.at(11));
    ASSERT_TRUE(comment);
    EXPECT_EQ(QPoint(comment->positionX(), comment->positionY()), QPoint(650, 520));
    EXPECT_EQ(comment->width(), 260u);
    EXPECT_EQ(comment->height(), 78u);
    CommentLabelProperties const p = comment->properties();
    EXPECT_EQ(p.text, "Note\nline 2");
    EXPECT_EQ(p.fontFamily, "Arial");
    EXPECT_EQ(p.fontPixelSize, 13);
    EXPECT_EQ(p.textColor, 0xFF000000u);
    EXPECT_EQ(p.outlineColor, 0xFF0000FFu);
    EXPECT_EQ(p.fillColor, 0x80FFFFE0u);
    EXPECT_TRUE(p.outline);
    EXPECT_FALSE(p.fill);
    // The codes differ between the two axes here. In the alignment cases with known codes they are
    // equal, so swapped axes would go unnoticed there and show up in this check.
    EXPECT_EQ(p.alignment, Qt::AlignHCenter | Qt::AlignBottom);
}

// The outer pins need not mirror the inside: the composite has outputs OUT1 and OUT2, although its
// inner scene holds a single internal output, OUT1.
TEST_F(KfdReaderNestedTest, OuterCompositeAndItsPins)
{
    Composite* composite = outerComposite();
    ASSERT_TRUE(composite);
    EXPECT_EQ(composite->titleText(), kfdReaderTestPump);
    EXPECT_EQ(composite->idNumber(), BlockIdNumber(2));
    EXPECT_EQ(composite->width(), 130);
    EXPECT_EQ(QPoint(composite->positionX(), composite->positionY()), QPoint(520, 130));
    EXPECT_FALSE(composite->isLocked());
    EXPECT_EQ(composite->innerScene()->frameRect(), QRect(0, 0, 650, 390));
    ASSERT_TRUE(composite->pinEn());
    EXPECT_EQ(composite->pinEn()->wire(), horWire(2));

    QVector<CompositeIn*> const inputs = composite->inputSide()->typedPins();
    QVector<CompositeOut*> const outputs = composite->outputSide()->typedPins();
    ASSERT_EQ(inputs.size(), 1);
    ASSERT_EQ(outputs.size(), 2);
    EXPECT_EQ(inputs.at(0)->name(), "IN1");
    EXPECT_TRUE(inputs.at(0)->isInverted());
    EXPECT_EQ(inputs.at(0)->wire(), horWire(1));
    EXPECT_EQ(outputs.at(0)->name(), "OUT1");
    EXPECT_EQ(outputs.at(0)->wire(), horWire(3));
    EXPECT_EQ(outputs.at(1)->name(), "OUT2");
    EXPECT_EQ(outputs.at(1)->wire(), nullptr);
    // The two pins on this wire are the output of the element and the enable pin of the composite,
    // so the enable pin is registered with its wire like an ordinary one.
    EXPECT_EQ(horWire(2)->pins().size(), 2);
}

// Wires inside a composite belong to its inner scene, so h4 and h5 are looked up there. The output
// Q of the inner composite and the internal output OUT1 meet on h5, which joins the two levels.
TEST_F(KfdReaderNestedTest, InsideTheOuterComposite)
{
    ASSERT_TRUE(outerComposite());
    GraphicsScene* inside = outerComposite()->innerScene();
    ASSERT_EQ(inside->horWireItems().size(), 2);
    HorWire* h4 = inside->horWireItems().at(0);
    HorWire* h5 = inside->horWireItems().at(1);
    EXPECT_EQ(h4->coordinate(), 65);
    EXPECT_EQ(h5->coordinate(), 182);

    InternalInput* in = kfdReaderOnly(inside->internalInputItems());
    InternalOutput* out = kfdReaderOnly(inside->internalOutputItems());
    ASSERT_TRUE(in && out);
    EXPECT_EQ(in->name(), "IN1");
    EXPECT_EQ(QPoint(in->positionX(), in->positionY()), QPoint(26, 52));
    EXPECT_EQ(in->wire(), h4);
    EXPECT_EQ(out->name(), "OUT1");
    EXPECT_EQ(out->wire(), h5);

    Composite* inner = kfdReaderOnly(inside->compositeItems());
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->titleText(), "Inner");
    EXPECT_TRUE(inner->isLocked());
    // A composite may come without an enable pin, and pinEn() is then null, so callers have to
    // check it.
    EXPECT_FALSE(inner->pinEn());
    EXPECT_TRUE(inner->inputSide()->typedPins().isEmpty());
    ASSERT_EQ(inner->outputSide()->typedPins().size(), 1);
    EXPECT_EQ(inner->outputSide()->typedPins().first()->name(), "Q");
    EXPECT_EQ(inner->outputSide()->typedPins().first()->wire(), h5);
    // Two wires, the internal input, the internal output and the inner composite. What the inner
    // composite holds is not counted, because it belongs to the scene one level down.
    EXPECT_EQ(inside->components().size(), 5);
}

TEST_F(KfdReaderNestedTest, InsideTheInnerComposite)
{
    ASSERT_TRUE(outerComposite());
    Composite* inner = kfdReaderOnly(outerComposite()->innerScene()->compositeItems());
    ASSERT_TRUE(inner);
    GraphicsScene* inside = inner->innerScene();
    EXPECT_EQ(inside->frameRect(), QRect(0, 0, 390, 260));
    // The parent is the scene that holds the composite, not the top-level scene, so the chain of
    // scenes climbs one level at a time.
    EXPECT_EQ(inside->parentScene(), outerComposite()->innerScene());

    HorWire* h6 = kfdReaderOnly(inside->horWireItems());
    Element* element = kfdReaderOnly(inside->elementItems());
    InternalOutput* out = kfdReaderOnly(inside->internalOutputItems());
    ASSERT_TRUE(h6 && element && out);
    EXPECT_EQ(element->elementType(), 3);
    EXPECT_TRUE(element->inputs().typedPins().isEmpty());
    EXPECT_EQ(element->outputs().typedPins().first()->wire(), h6);
    EXPECT_EQ(out->name(), "Q");
    // Order matters in this comparison: the internal output comes before the element's output on
    // the wire. The internal output is itself the pin, so it stands in the list directly.
    EXPECT_EQ(h6->pins(), (QVector<AbstractPin*>{out, element->outputs().typedPins().first()}));
    EXPECT_EQ(inside->components().size(), 3);
}

} // namespace
