/*
 * Feeds damaged or contradictory diagram bodies to KfdReader::read and checks that they are
 * refused without a trace in the scene. Helper functions build a valid beginning and leave the
 * last record open, and a case then adds the fields that break it. The tables group the cases by
 * kind of fault, and one parameterised test runs them all against a scene that already holds an
 * element. A second test probes the longest permitted side of composite pins from both sides of
 * the limit, and there the accepted bodies are also added to the scene and counted.
 */
#include "KfdBodyBuilder.h"
#include "KfdGoldenBodies.h"

#include "CaseName.h"

#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/Composite.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/VerWire.h"
#include "kfd/Kfd.h"
#include "kfd/KfdMessageId.h"
#include "kfd/KfdReader.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A body with header and root scene 1, to which a case adds what makes it unreadable.
KfdBodyBuilder kfdHardeningRoot()
{
    // The builder is returned by value, so each case extends a copy of its own and cannot disturb
    // another.
    KfdBodyBuilder builder;
    builder.header(1).rootScene(1);
    return builder;
}

// Root and element records up to the element's pin references.
KfdBodyBuilder kfdHardeningElementHead(int inputs, int outputs)
{
    // The fixed fields take 20 bytes: 4 + 2 + 1 + 1 + 2 + 2 + 4 + 4. The element message stays
    // open, so pin references chained on by a case still belong to it. For one input and one
    // output the record needs two references of 5 bytes, 30 bytes in all.
    KfdBodyBuilder builder = kfdHardeningRoot();
    builder.message(MessageElement)
        .int32(1)
        .int16(5)
        .int8(inputs)
        .int8(outputs)
        .int16(104)
        .int16(1)
        .int32(0)
        .int32(0);
    return builder;
}

// Root and composite records up to the composite's has-EN flag, which is `hasPinEn`.
KfdBodyBuilder kfdHardeningCompositeHead(int hasPinEn)
{
    KfdBodyBuilder builder = kfdHardeningRoot();
    builder.message(MessageScene)
        .int32(1)
        .int16(130)
        .int16(1)
        .int32(0)
        .int32(0)
        .int32(2)
        .int32(650)
        .int32(390);
    // With a flag of 1 the reference of the EN pin has to come next; with 0 the input and output
    // counts follow directly. Those counts are signed 32-bit values, so two of 0x7FFFFFFF add up
    // to 4294967294, which no longer fits an int32 and must not slip past a size check by wrapping
    // around.
    builder.int8(0).string("C").int8(hasPinEn);
    return builder;
}

// Root and horizontal wire records up to the label count, which is `labels`.
KfdBodyBuilder kfdHardeningWireHead(qint64 labels)
{
    KfdBodyBuilder builder = kfdHardeningRoot();
    // The wire is in scene 1, has index 1 and lies at coordinate 0. Each label would follow as a
    // position and a text. The parameter is a qint64 so that a case can hand over a value from
    // outside the sensible range, such as -1 or 0x7FFFFFFF.
    builder.message(MessageHorWire).int32(1).int32(1).int32(0).int32(labels);
    return builder;
}

// Root and internal input records up to the input's name.
KfdBodyBuilder kfdHardeningInternalInputHead()
{
    KfdBodyBuilder builder = kfdHardeningRoot();
    // Scene 1, position (0, 0) and wire 0, which means unattached, so that the name appended by a
    // case is the one thing wrong with the record.
    builder.message(MessageInternalInput).int32(1).int32(0).int32(0).int32(0);
    return builder;
}

// The golden nested diagram without its end message: a case appends a fault after items were
// made in three scenes, with pins on wires, labels and junctions.
QByteArray kfdHardeningNestedMessages()
{
    QByteArray const body = KfdGoldenBodies::nestedBody();
    // Cuts off the 8 bytes of the end message. A record appended to the full body would stand
    // behind the end and not among the messages to be read.
    return body.left(body.size() - KfdGoldenBodies::endMessage().size());
}

// One row of the tables: `name` says what is wrong and serves as the test's name through
// ByCaseName, and `body` holds the complete bytes given to the reader.
struct KfdHardeningCase {
    char const* name;
    QByteArray body;
};

// Every body is refused as corrupted, and the target scene, which already holds an element, is
// left as it was; the items made before the fault are deleted again (the leak check of the
// sanitizer build sees every other item kind).
class KfdReaderHardeningTest : public ::testing::TestWithParam<KfdHardeningCase> {
protected:
    void SetUp() override
    {
        // The unique_ptr deletes the element if addToScene() throws. After that call the scene
        // owns it, so release() must follow or the element would be deleted twice.
        auto element = std::make_unique<Element>(5, scene());
        element->addToScene();
        element.release();
        // 260 differs from the 1300 in the golden root record, so a reader that applied the frame
        // before it met the fault would be noticed.
        scene()->setFrameWidth(260);
    }

    GraphicsScene* scene() const { return diagram.scene(); }

    Diagram diagram;
};

TEST_P(KfdReaderHardeningTest, BodyIsRefusedAndNothingRemains)
{
    // The list holds pointers, so the later comparison demands the same objects in the same order,
    // not just as many of them.
    QVector<AbstractComponent*> const before = scene()->components();
    // The counts are taken beforehand and compared as differences, as wires may be alive elsewhere
    // in the process. They also reveal a wire that the reader made and forgot without ever adding
    // it to the scene, which the component list cannot show.
    int const horWires = HorWire::liveCount();
    int const verWires = VerWire::liveCount();

    EXPECT_THROW(KfdReader::read(GetParam().body, scene()), Kfd::ExceptionFileCorrupted);

    EXPECT_EQ(scene()->components(), before);
    EXPECT_EQ(scene()->frameRect().width(), 260);
    EXPECT_EQ(HorWire::liveCount(), horWires);
    EXPECT_EQ(VerWire::liveCount(), verWires);
}

// Bodies that end too early, from no bytes at all to a body whose records are whole but which
// lacks the end message. Two stray zero bytes are half an id and must not pass for the end
// message, although its id is zero. In the last three cases the declared length reaches past the
// data: 0xFFFFFFFF would be -1 if it were taken as signed, and a record with an unknown id has to
// fit into the body as well, even though its content means nothing to the reader.
INSTANTIATE_TEST_SUITE_P(
    Truncated, KfdReaderHardeningTest,
    ::testing::Values(
        KfdHardeningCase{"empty body", QByteArray()},
        KfdHardeningCase{"cut in a message id", kfdHardeningRoot().messages() + QByteArray(2, '\0')},
        KfdHardeningCase{"cut before the length",
                         kfdHardeningRoot().messages() + QByteArray::fromHex("04000000")},
        KfdHardeningCase{"no end message", kfdHardeningRoot().messages()},
        KfdHardeningCase{"cut inside an element record",
                         kfdHardeningRoot().element(1, 5, 0, 0).messages().chopped(3)},
        KfdHardeningCase{"cut inside a nested diagram", KfdGoldenBodies::nestedBody().left(700)},
        KfdHardeningCase{"length beyond the body",
                         kfdHardeningRoot().message(MessageHorWire).declaredLength(100).int32(1).body()},
        KfdHardeningCase{"raw block beyond the body",
                         kfdHardeningRoot().message(MessageRawBlock).declaredLength(0xFFFFFFFF).body()},
        KfdHardeningCase{"unknown message beyond the body",
                         kfdHardeningRoot().message(42).declaredLength(0x7FFFFFFF).body()}),
    ByCaseName());

// Here the record's own fields need more bytes than its message has. The short header holds 6 of
// its 10 bytes, the root record 41 of 42, and the element with one reference 25 of 30. In the last
// case the composite's fields before the name take 29 bytes and the name's length field 4 more, so
// a declared length of 35 leaves 2 of the 5 bytes of "Pump" and its zero byte.
INSTANTIATE_TEST_SUITE_P(
    RecordsLongerThanTheirMessage, KfdReaderHardeningTest,
    ::testing::Values(
        KfdHardeningCase{"short header", KfdBodyBuilder().message(MessageHeader).int16(1).int32(2).body()},
        KfdHardeningCase{
            "root record of 41 bytes",
            KfdBodyBuilder().message(MessageScene).bytes(KfdGoldenBodies::rootSceneRecord().left(41)).body()},
        KfdHardeningCase{"element without its pin references", kfdHardeningElementHead(1, 1).body()},
        KfdHardeningCase{"one pin reference short",
                         kfdHardeningElementHead(1, 1).pinReference(false, 0).body()},
        KfdHardeningCase{"wire link of 4 bytes", kfdHardeningRoot().message(MessageWireLink).int32(1).body()},
        KfdHardeningCase{"string longer than its record",
                         kfdHardeningInternalInputHead().stringField(1000, "ab").body()},
        KfdHardeningCase{"string of 4 GiB",
                         kfdHardeningInternalInputHead().stringField(0xFFFFFFFF, "").body()},
        KfdHardeningCase{"composite name cut",
                         kfdHardeningRoot().compositeScene(1, 2, "Pump").declaredLength(35).body()}),
    ByCaseName());

// An element's counts are bytes; a composite's and a wire's label count are int32.
INSTANTIATE_TEST_SUITE_P(
    CountsBeyondTheRecord, KfdReaderHardeningTest,
    ::testing::Values(
        KfdHardeningCase{"element of 255 and 255 pins without references",
                         kfdHardeningElementHead(255, 255).body()},
        KfdHardeningCase{"composite of 2^31 - 1 inputs",
                         kfdHardeningCompositeHead(0).int32(0x7FFFFFFF).int32(0).body()},
        KfdHardeningCase{"composite counts summing beyond int32",
                         kfdHardeningCompositeHead(0).int32(0x7FFFFFFF).int32(0x7FFFFFFF).body()},
        KfdHardeningCase{"composite of -1 outputs", kfdHardeningCompositeHead(0).int32(0).int32(-1).body()},
        KfdHardeningCase{"composite pin name of a garbage length", kfdHardeningCompositeHead(1)
                                                                       .pinReference(false, 0)
                                                                       .int32(2)
                                                                       .int32(0)
                                                                       .pinReference(false, 0)
                                                                       .pinReference(false, 0)
                                                                       .bytes("abcdefgh")
                                                                       .body()},
        KfdHardeningCase{"wire of 2^31 - 1 labels",
                         kfdHardeningWireHead(0x7FFFFFFF).int32(0).int32(0).string("").body()},
        KfdHardeningCase{"wire of -1 labels", kfdHardeningWireHead(-1).body()}),
    ByCaseName());

// A scene index has to be introduced by a scene record before an item may use it, so order
// matters: the constant placed ahead of the root record is refused although the root follows. An
// index may be introduced once, and a body has one root. The 257 nested composites are refused for
// their depth alone. In the last case the golden scenes 1 to 3 have been read when the constant
// names scene 9, so items of three scenes have to be cleaned up.
INSTANTIATE_TEST_SUITE_P(
    UnregisteredScenes, KfdReaderHardeningTest,
    ::testing::Values(
        KfdHardeningCase{"item of an unregistered scene", kfdHardeningRoot().constant(2, 0).body()},
        KfdHardeningCase{"item before the root record",
                         KfdBodyBuilder().header(1).constant(1, 0).rootScene(1).body()},
        KfdHardeningCase{"wire of an unregistered scene", kfdHardeningRoot().horWire(3, 1, 0).body()},
        KfdHardeningCase{"composite in an unregistered scene",
                         kfdHardeningRoot().compositeScene(7, 2, "Pump").body()},
        KfdHardeningCase{"composite reusing the root's index",
                         kfdHardeningRoot().compositeScene(1, 1, "Pump").body()},
        KfdHardeningCase{"two composites of one index",
                         kfdHardeningRoot().compositeScene(1, 2, "A").compositeScene(1, 2, "B").body()},
        KfdHardeningCase{"second root", kfdHardeningRoot().rootScene(2).body()},
        KfdHardeningCase{"composites nested 257 levels deep",
                         kfdHardeningRoot().nestedComposites(1, 257).body()},
        KfdHardeningCase{"fault after a nested diagram",
                         kfdHardeningNestedMessages() + KfdBodyBuilder().constant(9, 0).body()}),
    ByCaseName());

// A pin may name a wire whose record comes later, so a missing wire shows only after further
// records have been read. Wire indices are shared by all scenes, which means that finding the
// index is not enough: the wire must also belong to the scene of the pin or of the junction's
// other wire. The last case links wire 1, which the golden body has, to wire 99, which it lacks,
// after labels and junctions were already made.
INSTANTIATE_TEST_SUITE_P(
    WiresAcrossScenesOrWithoutRecord, KfdReaderHardeningTest,
    ::testing::Values(
        KfdHardeningCase{"pin on a wire without record", kfdHardeningRoot().element(1, 5, 4, 0).body()},
        KfdHardeningCase{"junction of wires without record", kfdHardeningRoot().wireLink(1, 2).body()},
        KfdHardeningCase{"junction to a vertical wire without record",
                         kfdHardeningRoot().horWire(1, 1, 0).wireLink(1, 2).body()},
        KfdHardeningCase{
            "pin on a wire of the scene inside",
            kfdHardeningRoot().element(1, 5, 5, 0).compositeScene(1, 2, "Pump").horWire(2, 5, 65).body()},
        KfdHardeningCase{"internal pin on a wire of the scene outside", kfdHardeningRoot()
                                                                            .horWire(1, 5, 65)
                                                                            .compositeScene(1, 2, "Pump")
                                                                            .message(MessageInternalInput)
                                                                            .int32(2)
                                                                            .int32(0)
                                                                            .int32(0)
                                                                            .int32(5)
                                                                            .string("IN1")
                                                                            .body()},
        KfdHardeningCase{"junction across scenes", kfdHardeningRoot()
                                                       .horWire(1, 1, 0)
                                                       .compositeScene(1, 2, "Pump")
                                                       .verWire(2, 2, 0)
                                                       .wireLink(1, 2)
                                                       .body()},
        KfdHardeningCase{"second record of a wire",
                         kfdHardeningRoot().horWire(1, 1, 0).horWire(1, 1, 13).body()},
        KfdHardeningCase{
            "junction listed twice",
            kfdHardeningRoot().horWire(1, 1, 0).verWire(1, 2, 0).wireLink(1, 2).wireLink(1, 2).body()},
        KfdHardeningCase{"fault after labels and junctions",
                         kfdHardeningNestedMessages() + KfdBodyBuilder().wireLink(1, 99).body()}),
    ByCaseName());

// A side of pins reaches as far as an item may be long (4194304 units, 26 to a pin) and no
// further: a composite with a side of exactly 161319 pins is read, one pin more is refused as
// corrupted. Every pin is readable (an unattached reference and an empty name).
struct KfdPinBoundCase {
    char const* name;
    qint32 inputs;
    qint32 outputs;
    // True if the body must be read, false if it must be refused as corrupted.
    bool read;
};

// Google Test finds this overload by the argument's namespace and prints the case's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(KfdPinBoundCase const& row, std::ostream* os)
{
    *os << row.name;
}

// Starts with an empty scene, unlike the fixture above, so a refused body must leave no components
// at all.
class KfdCompositePinBound : public ::testing::TestWithParam<KfdPinBoundCase> {
protected:
    Diagram diagram;
};

TEST_P(KfdCompositePinBound, SidesUpToTheLongestItemAreRead)
{
    KfdPinBoundCase const& row = GetParam();
    // Nine zero bytes make one whole pin: 5 for a reference that is neither inverted nor attached
    // and 4 for a string of length 0. The record for 161319 pins therefore really holds 1451871
    // bytes of them, and a refusal cannot come from missing data.
    QByteArray const body = kfdHardeningCompositeHead(0)
                                .int32(row.inputs)
                                .int32(row.outputs)
                                .bytes(QByteArray((row.inputs + row.outputs) * 9, '\0'))
                                .body();
    if (!row.read) {
        EXPECT_THROW(KfdReader::read(body, diagram.scene()), Kfd::ExceptionFileCorrupted);
        EXPECT_TRUE(diagram.scene()->components().isEmpty());
        return;
    }
    KfdReader::Result const result = KfdReader::read(body, diagram.scene());
    // read() hands the items back without putting them into the scene, so the composite can be
    // looked up in the scene only after this loop.
    for (AbstractComponent* item : result.items)
        item->addToScene();
    // Fatal on purpose: first() below must not be called on an empty list.
    ASSERT_EQ(diagram.scene()->compositeItems().size(), 1);
    Composite const* composite = diagram.scene()->compositeItems().first();
    EXPECT_EQ(composite->inputSide()->compositePinCount(), row.inputs);
    EXPECT_EQ(composite->outputSide()->compositePinCount(), row.outputs);
}

// 161319 pins of 26 units take 4194294 units, within the limit of 4194304; one more gives 4194320
// and exceeds it. The output cases add one input to show that the sides are measured separately: 1
// + 161319 pins are accepted, while the same total of 161320 on one side is not.
INSTANTIATE_TEST_SUITE_P(CompositeSides, KfdCompositePinBound,
                         ::testing::Values(KfdPinBoundCase{"InputsAsLongAsAnItemMayBe", 161319, 0, true},
                                           KfdPinBoundCase{"InputsLongerThanAnItemMayBe", 161320, 0, false},
                                           KfdPinBoundCase{"OutputsAsLongAsAnItemMayBe", 1, 161319, true},
                                           KfdPinBoundCase{"OutputsLongerThanAnItemMayBe", 1, 161320, false}),
                         ByCaseName());

} // namespace
