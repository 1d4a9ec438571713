// The body writer against the hand-written golden bytes, and the rules of numbering and order
// that a reader relies on.

#include "KfdGoldenBodies.h"

#include "FakeItems.h"

#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "items/AbstractCompositePin.h"
#include "items/CommentLabel.h"
#include "items/Composite.h"
#include "items/CompositeSideIn.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"
#include "kfd/KfdFileIO.h"
#include "kfd/KfdWriter.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One message of a body as the byte layout frames it.
struct WriterMessage {
    int id;
    QByteArray payload;
};

// Reads at any offset, aligned or not, but checks no bounds: the caller must know that four bytes
// stand at `offset`.
qint32 writerInt32At(QByteArray const& bytes, int offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

// The messages before the end message; a body that does not end with exactly the end message fails.
QVector<WriterMessage> writerMessagesOf(QByteArray const& body)
{
    QVector<WriterMessage> messages;
    int offset = 0;
    // A header takes 8 bytes, the id and then the payload length, so a shorter remainder ends the
    // loop and shows up in the check of `offset` below.
    while (offset + 8 <= body.size()) {
        int const id = writerInt32At(body, offset);
        int const length = writerInt32At(body, offset + 4);
        offset += 8;
        // The end message is a header alone. `offset` has already passed it, so bytes that follow
        // it leave `offset` short of the size of the body.
        if (id == 0) {
            EXPECT_EQ(length, 0);
            break;
        }
        // `mid` cuts a payload silently at the end of the body. A length that runs too far is
        // noticed only because `offset` still moves by the full length.
        messages.append({id, body.mid(offset, length)});
        offset += length;
    }
    EXPECT_EQ(offset, body.size()) << "the body does not end with the end message";
    return messages;
}

// Keeps the order of the body, on which the tests rely when they index the result. It is empty
// when no message has the id, so callers assert the size first.
QVector<WriterMessage> writerMessagesWithId(QVector<WriterMessage> const& messages, int id)
{
    QVector<WriterMessage> found;
    for (WriterMessage const& message : messages) {
        if (message.id == id)
            found.append(message);
    }
    return found;
}

// The `unique_ptr` holds the element until `addToScene` has returned and then lets go. Callers use
// the returned pointer to wire pins and never delete it.
Element* writerAddElement(GraphicsScene* scene, unsigned short type, int inputs, int outputs, int width,
                          BlockIdNumber id, int x, int y)
{
    auto element = std::make_unique<Element>(type, inputs, outputs, width, scene);
    element->setIdNumber(id);
    element->setPosition(x, y);
    element->addToScene();
    return element.release();
}

// A null `wire` leaves the terminal unattached, as the `InputAddress` of the nested diagram is.
template <class Terminal>
Terminal* writerAddTerminal(GraphicsScene* scene, int x, int y, HorWire* wire)
{
    Terminal* terminal = addFake<Terminal>(scene, x, y);
    if (wire)
        terminal->connect(wire);
    return terminal;
}

template <class Terminal>
Terminal* writerAddDbItem(GraphicsScene* scene, unsigned int dbId, unsigned short value, int x, int y,
                            HorWire* wire)
{
    Terminal* terminal = writerAddTerminal<Terminal>(scene, x, y, wire);
    terminal->setDbId(dbId);
    terminal->setValue(value);
    return terminal;
}

template <class Terminal>
Terminal* writerAddInternalPin(GraphicsScene* scene, QString const& name, int x, int y, HorWire* wire)
{
    Terminal* terminal = writerAddTerminal<Terminal>(scene, x, y, wire);
    terminal->setName(name);
    return terminal;
}

// The index is not checked. The nested builders call `setPinNames` on a side before they ask for
// one of its pins.
AbstractCompositePin* writerCompositeInput(Composite* composite, int index)
{
    return composite->inputSide()->compositePins()[index];
}

AbstractCompositePin* writerCompositeOutput(Composite* composite, int index)
{
    return composite->outputSide()->compositePins()[index];
}

// Each test that compares whole scene records sets the frame itself, since its size is part of the
// golden bytes.
void writerSetFrame(GraphicsScene* scene, unsigned short width, unsigned short height)
{
    scene->setFrameWidth(width);
    scene->setFrameHeight(height);
}

// Only the alignment varies; the other values are fixed for the golden body. The outline is on and
// the fill off, and the three colours differ, so values written in each other's place would change
// the bytes.
CommentLabel* writerAddComment(GraphicsScene* scene, Qt::Alignment alignment)
{
    CommentLabel* comment = addFake<CommentLabel>(scene, 650, 520);
    comment->setWidth(260);
    comment->setHeight(78);
    CommentLabelProperties properties;
    properties.text = QStringLiteral("Note\nline 2");
    properties.fontFamily = QStringLiteral("Arial");
    properties.fontPixelSize = 13;
    properties.textColor = 0xFF000000;
    properties.outlineColor = 0xFF0000FF;
    properties.fillColor = 0x80FFFFE0;
    properties.outline = true;
    properties.fill = false;
    properties.alignment = alignment;
    comment->setProperties(properties);
    return comment;
}

// The top level of `KfdGoldenBodies::nestedBody`, built with the real items.
void writerBuildNestedRoot(GraphicsScene* root, Composite*& c1)
{
    // The horizontal wires are h1, h2 and h3 from the top. With wires numbered as the numbering
    // test below expects, they become 1 to 3, and the vertical wires made next become 4 and 5.
    writerSetFrame(root, 1300, 910);
    HorWire* h1 = addHorWire(root, 130);
    HorWire* h2 = addHorWire(root, 156);
    HorWire* h3 = addHorWire(root, 260);
    addVerWire(root, 390, {h2, h3});
    VerWire* v2 = addVerWire(root, 416, {h2});
    addHorWireLabel(root, h1, 65, 117, QStringLiteral("START"));
    addVerWireLabel(root, v2, 416, 208, QStringLiteral("TAP"));

    Element* e1 = writerAddElement(root, 5, 2, 1, 104, BlockIdNumber(1), 130, 104);
    e1->inputs().typedPins()[0]->connect(h1);
    // This input is inverted but has no wire, while the first has a wire and is not inverted, so
    // the element's record holds both kinds of reference.
    e1->inputs().typedPins()[1]->setInverted(true);
    e1->outputs().typedPins()[0]->connect(h2);

    writerAddDbItem<Constant>(root, 0xFFFFFFFF, 0x8000, 52, 117, h1);
    auto* ia = writerAddDbItem<InputAddress>(root, 0x12345678, 0x7FFF, 26, 247, nullptr);
    // The two flags are given opposite values so that an exchange of them would show in the bytes.
    ia->setPermFlag(true);
    ia->setBitFlag(false);
    ia->setShortNameEn(QStringLiteral("DI1"));
    writerAddDbItem<OutputAddress>(root, 0x12345679, 0xFFFF, 780, 247, h3);
    writerAddComment(root, Qt::AlignHCenter | Qt::AlignBottom);

    // Hands the composite back through `c1`, because its inner scene is filled by
    // `writerBuildNestedInsides`, which therefore has to run second.
    c1 = addComposite(root, 520, 130, QStringLiteral("Насос"), BlockIdNumber(2));
    c1->setWidth(130);
    // The EN pin has to be added before `pinEn()` is used to connect it below.
    c1->addPinEn();
    setPinNames(c1->inputSide(), {QStringLiteral("IN1")});
    setPinNames(c1->outputSide(), {QStringLiteral("OUT1"), QStringLiteral("OUT2")});
    c1->pinEn()->connect(h2);
    writerCompositeInput(c1, 0)->setInverted(true);
    writerCompositeInput(c1, 0)->connect(h1);
    // OUT2 gets no wire, so the composite has one attached and one unattached output.
    writerCompositeOutput(c1, 0)->connect(h3);
}

// The inner levels of `KfdGoldenBodies::nestedBody`.
void writerBuildNestedInsides(Composite* c1)
{
    GraphicsScene* s2 = c1->innerScene();
    writerSetFrame(s2, 650, 390);
    HorWire* h4 = addHorWire(s2, 65);
    HorWire* h5 = addHorWire(s2, 182);
    // The inner pins carry the names given to the sides of `c1`; OUT2 has no inner pin here.
    writerAddInternalPin<InternalInput>(s2, QStringLiteral("IN1"), 26, 52, h4);
    writerAddInternalPin<InternalOutput>(s2, QStringLiteral("OUT1"), 494, 169, h5);
    // Block number 1 is used again: the root, this scene and the innermost one each have a block
    // with it. A block number alone therefore does not identify a block across this diagram.
    Composite* c2 = addComposite(s2, 130, 156, QStringLiteral("Inner"), BlockIdNumber(1));
    c2->setWidth(78);
    // `c1` is left as it was made, so only this composite is explicitly locked.
    c2->setLocked(true);
    setPinNames(c2->outputSide(), {QStringLiteral("Q")});
    writerCompositeOutput(c2, 0)->connect(h5);

    GraphicsScene* s3 = c2->innerScene();
    writerSetFrame(s3, 390, 260);
    HorWire* h6 = addHorWire(s3, 65);
    // An element without inputs, so its single output is the only pin it has.
    Element* e2 = writerAddElement(s3, 3, 0, 1, 78, BlockIdNumber(1), 52, 52);
    e2->outputs().typedPins()[0]->connect(h6);
    writerAddInternalPin<InternalOutput>(s3, QStringLiteral("Q"), 260, 52, h6);
}

// Googletest makes a new fixture, and with it a new `Diagram`, for each test. `body()` and
// `messages()` run the writer again on every call and show the diagram as it is at that moment, so
// build or change the items first.
class KfdWriterTest : public ::testing::Test {
protected:
    GraphicsScene* root() const { return diagram.scene(); }
    QByteArray body() const { return KfdWriter::write(&diagram); }
    QVector<WriterMessage> messages() const { return writerMessagesOf(body()); }

    void buildNestedDiagram()
    {
        // Stands before `root()` is asked for, so that the items go into the scene the diagram
        // holds after the reset.
        diagram.newFile(10);
        Composite* c1 = nullptr;
        writerBuildNestedRoot(root(), c1);
        writerBuildNestedInsides(c1);
    }

    Diagram diagram;
};

// Checks the hand-written bytes themselves, so that a slip in them is not taken for a fault of the
// writer. The 76 bytes are 18 for the first message with its header, 8 + 42 for the root scene
// record and 8 for the end message. The name takes 4 bytes of length, then five Cyrillic letters
// of two bytes each and a zero byte, which makes 11.
TEST(KfdGoldenBodies, HoldTheSizesOfTheLayout)
{
    EXPECT_EQ(KfdGoldenBodies::smallestBody().size(), 76);
    EXPECT_EQ(KfdGoldenBodies::rootSceneRecord().size(), 42);
    EXPECT_EQ(KfdGoldenBodies::rootSceneRecordLargestFrame().size(), 42);
    EXPECT_EQ(KfdGoldenBodies::endMessage(), QByteArray(8, '\0'));
    EXPECT_EQ(KfdGoldenBodies::nonAsciiString().size(), 4 + 11);
    QVector<WriterMessage> const scenes = writerMessagesWithId(writerMessagesOf(KfdGoldenBodies::nestedBody()), 3);
    ASSERT_EQ(scenes.size(), 3);
    EXPECT_EQ(scenes[1].payload.mid(29, 15), KfdGoldenBodies::nonAsciiString());
}

TEST_F(KfdWriterTest, EmptyDiagramIsTheSmallestBodyWithTheFrameSize)
{
    writerSetFrame(root(), 1300, 910);
    EXPECT_EQ(body(), KfdGoldenBodies::smallestBody());

    // 65535 is the largest value an `unsigned short` holds, so a field that narrowed or
    // sign-extended the size would show here.
    writerSetFrame(root(), 65535, 65535);
    QVector<WriterMessage> const written = messages();
    // Two messages: the one with id 2 and the root scene record. The end message is not in the
    // list.
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[1].payload, KfdGoldenBodies::rootSceneRecordLargestFrame());
}

TEST_F(KfdWriterTest, NestedDiagramIsTheGoldenBody)
{
    buildNestedDiagram();
    EXPECT_EQ(body(), KfdGoldenBodies::nestedBody());
}

// Fails if anything carries over from one write to the next, such as a wire counter that goes on
// instead of starting again at 1.
TEST_F(KfdWriterTest, SameDiagramTwiceGivesTheSameBytes)
{
    buildNestedDiagram();
    EXPECT_EQ(body(), body());
}

TEST_F(KfdWriterTest, NestedScenesAreNumberedInPreOrderEachFollowedByItsItems)
{
    buildNestedDiagram();
    QVector<WriterMessage> written = messages();
    // The message with id 2 precedes the scenes and belongs to none, so it is taken off before the
    // loop, which expects a scene record first.
    ASSERT_EQ(written.takeFirst().id, 2);
    struct SceneSeen {
        int parent;
        int index;
    };
    QVector<SceneSeen> scenes;
    for (WriterMessage const& message : written) {
        if (message.id == 3) {
            // In a scene record the parent's number stands at byte 0 and the scene's own at byte
            // 16.
            scenes.append({writerInt32At(message.payload, 0), writerInt32At(message.payload, 16)});
            continue;
        }
        ASSERT_FALSE(scenes.isEmpty()) << "a record before the first scene record";
        // Every item record names the scene record that came last.
        if (message.id != 10) {
            EXPECT_EQ(writerInt32At(message.payload, 0), scenes.last().index) << "message " << message.id;
        }
    }
    ASSERT_EQ(scenes.size(), 3);
    // The three scenes form a chain, root, `c1`, `c2`, which gives the pairs (0, 1), (1, 2) and
    // (2, 3). Parent 0 means that there is none.
    EXPECT_EQ(scenes[0].parent, 0);
    EXPECT_EQ(scenes[0].index, 1);
    EXPECT_EQ(scenes[1].parent, 1);
    EXPECT_EQ(scenes[1].index, 2);
    EXPECT_EQ(scenes[2].parent, 2);
    EXPECT_EQ(scenes[2].index, 3);
}

// The horizontal wires get 1 and 2, the vertical ones 3 and 4. The last wire is given its
// crossings as {second, first}, yet the links come sorted by horizontal wire and then by vertical:
// (1, 4), (2, 3), (2, 4).
TEST_F(KfdWriterTest, LinksNameTheHorizontalWireFirstInItsOrder)
{
    HorWire* first = addHorWire(root(), 130);
    HorWire* second = addHorWire(root(), 260);
    addVerWire(root(), 390, {second});
    addVerWire(root(), 520, {second, first});
    QVector<WriterMessage> const links = writerMessagesWithId(messages(), 10);
    ASSERT_EQ(links.size(), 3);
    EXPECT_EQ(links[0].payload, QByteArray::fromHex("01000000 04000000"));
    EXPECT_EQ(links[1].payload, QByteArray::fromHex("02000000 03000000"));
    EXPECT_EQ(links[2].payload, QByteArray::fromHex("02000000 04000000"));
}

// Numbers run through the root first, horizontal wires 1 to 3 and then the vertical wire 4,
// although that one was made second. The count goes on into the inner scene, whose wire gets 5.
TEST_F(KfdWriterTest, WiresAreNumberedHorizontalThenVerticalAcrossScenes)
{
    HorWire* h1 = addHorWire(root(), 130);
    addVerWire(root(), 390, {h1});
    addHorWire(root(), 156);
    HorWire* h3 = addHorWire(root(), 260);
    Composite* composite = addComposite(root(), 520, 130, QStringLiteral("C"), BlockIdNumber(1));
    HorWire* inner = addHorWire(composite->innerScene(), 65);
    Element* element = writerAddElement(root(), 5, 1, 0, 104, BlockIdNumber(1), 130, 104);
    element->inputs().typedPins()[0]->connect(h3);
    writerAddInternalPin<InternalOutput>(composite->innerScene(), QStringLiteral("OUT1"), 26, 52, inner);

    QVector<WriterMessage> const written = messages();
    QVector<int> wireIndices;
    // Ids 8 and 9 are the horizontal and the vertical wires. Collecting all of one kind before the
    // other puts the inner wire's 5 ahead of the root's 4.
    for (int id : {8, 9}) {
        for (WriterMessage const& wire : writerMessagesWithId(written, id))
            wireIndices.append(writerInt32At(wire.payload, 4));
    }
    EXPECT_EQ(wireIndices, (QVector<int>{1, 2, 3, 5, 4}));
    QVector<WriterMessage> const elements = writerMessagesWithId(written, 4);
    ASSERT_EQ(elements.size(), 1);
    // From byte 20 on stand the pin references, here one: an inversion byte and the wire number in
    // four bytes. `mid` runs to the end, so nothing may follow it.
    EXPECT_EQ(elements[0].payload.mid(20), QByteArray::fromHex("00 03000000"));
    QVector<WriterMessage> const terminals = writerMessagesWithId(written, 13);
    ASSERT_EQ(terminals.size(), 1);
    EXPECT_EQ(writerInt32At(terminals[0].payload, 12), 5);
}

TEST_F(KfdWriterTest, PinReferencesCarryInversionAndWire)
{
    // Seven wires are made only so that the last one gets number 7, the one in the golden
    // references.
    HorWire* wire7 = nullptr;
    for (int i = 1; i <= 7; ++i)
        wire7 = addHorWire(root(), 13 * i);
    Element* element = writerAddElement(root(), 5, 2, 1, 104, BlockIdNumber(1), 130, 104);
    element->inputs().typedPins()[0]->connect(wire7);
    element->inputs().typedPins()[1]->connect(wire7);
    element->inputs().typedPins()[1]->setInverted(true);
    element->outputs().typedPins()[0]->setInverted(true);

    QVector<WriterMessage> const elements = writerMessagesWithId(messages(), 4);
    ASSERT_EQ(elements.size(), 1);
    // Inputs come before outputs, each in pin order. Both inputs share a wire, so only the
    // inversion byte tells them apart.
    EXPECT_EQ(elements[0].payload.mid(20), KfdGoldenBodies::pinOnWire7() + KfdGoldenBodies::invertedPinOnWire7()
                                               + KfdGoldenBodies::invertedUnattachedPin());
}

// `title` becomes part of the test's name, where googletest allows no spaces or punctuation.
// `encoded` is the whole string as written, its length included.
struct WriterNameCase {
    char const* title;
    QString name;
    QByteArray encoded;
};

// `KfdWriterTest` already derives from `::testing::Test`, so the parameter comes from
// `WithParamInterface`; `TestWithParam` would bring in a second `Test` base.
class KfdWriterCompositeNameTest : public KfdWriterTest, public ::testing::WithParamInterface<WriterNameCase> {
};

TEST_P(KfdWriterCompositeNameTest, NameStands29BytesIntoTheSceneRecord)
{
    addComposite(root(), 520, 130, GetParam().name, BlockIdNumber(1));
    QVector<WriterMessage> const scenes = writerMessagesWithId(messages(), 3);
    // The root's record comes first, so index 1 is the scene of the composite.
    ASSERT_EQ(scenes.size(), 2);
    EXPECT_EQ(scenes[1].payload.mid(29, GetParam().encoded.size()), GetParam().encoded);
    // No EN flag, no inputs, no outputs.
    EXPECT_EQ(scenes[1].payload.mid(29 + GetParam().encoded.size()), QByteArray(9, '\0'));
}

// In the last row the zero character is joined in at run time, giving a name of five characters of
// which the writer is expected to keep only "ab". The second row uses a null `QString`, which must
// be written like an empty one.
INSTANTIATE_TEST_SUITE_P(
    Names, KfdWriterCompositeNameTest,
    ::testing::Values(
        WriterNameCase{"NonAsciiAsUtf8", QStringLiteral("Насос"), KfdGoldenBodies::nonAsciiString()},
        WriterNameCase{"EmptyWithItsZeroByte", QString(), KfdGoldenBodies::emptyString()},
        WriterNameCase{"CutAtTheFirstZeroCharacter", QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"),
                       KfdGoldenBodies::stringCutAtZero()}),
    [](::testing::TestParamInfo<WriterNameCase> const& info) { return std::string(info.param.title); });

// The expected codes are 1 for left or top, 2 for centre and 3 for right or bottom.
struct WriterAlignmentCase {
    char const* title;
    Qt::Alignment alignment;
    int horizontal;
    int vertical;
};

class KfdWriterAlignmentTest : public KfdWriterTest, public ::testing::WithParamInterface<WriterAlignmentCase> {
};

TEST_P(KfdWriterAlignmentTest, CodesTestLeftCentreRightInThatOrder)
{
    writerAddComment(root(), GetParam().alignment);
    QVector<WriterMessage> const comments = writerMessagesWithId(messages(), 11);
    ASSERT_EQ(comments.size(), 1);
    // The two codes are single bytes, next to each other in the record. The cast makes a failure
    // print numbers instead of characters.
    EXPECT_EQ(int(comments[0].payload.at(38)), GetParam().horizontal);
    EXPECT_EQ(int(comments[0].payload.at(39)), GetParam().vertical);
}

// With conflicting flags the first one tested wins: left and right together give 1, centre and
// right give 2. A direction in which none of the known flags is set falls back to 1, as for
// justify with baseline, or the vertical code where only horizontal flags are given.
INSTANTIATE_TEST_SUITE_P(
    Alignments, KfdWriterAlignmentTest,
    ::testing::Values(WriterAlignmentCase{"LeftTop", Qt::AlignLeft | Qt::AlignTop, 1, 1},
                      WriterAlignmentCase{"CentredCentred", Qt::AlignHCenter | Qt::AlignVCenter, 2, 2},
                      WriterAlignmentCase{"RightBottom", Qt::AlignRight | Qt::AlignBottom, 3, 3},
                      WriterAlignmentCase{"NoneSet", Qt::Alignment(), 1, 1},
                      WriterAlignmentCase{"JustifyIsNoneOfThem", Qt::AlignJustify | Qt::AlignBaseline, 1, 1},
                      WriterAlignmentCase{"LeftBeforeRight", Qt::AlignLeft | Qt::AlignRight, 1, 1},
                      WriterAlignmentCase{"CentreBeforeRight", Qt::AlignHCenter | Qt::AlignRight, 2, 1},
                      WriterAlignmentCase{"TopBeforeBottom", Qt::AlignTop | Qt::AlignBottom, 1, 1},
                      WriterAlignmentCase{"CentreBeforeBottom", Qt::AlignVCenter | Qt::AlignBottom, 1, 2}),
    [](::testing::TestParamInfo<WriterAlignmentCase> const& info) { return std::string(info.param.title); });

// Each raw block is framed as id 1, its length and its bytes, 12 and 11 bytes here. The different
// contents and lengths make a change of their order visible.
TEST_F(KfdWriterTest, KeptRawBlocksFollowTheScenesInReadOrder)
{
    QByteArray const first = QByteArray::fromHex("deadbeef");
    QByteArray const second = QByteArray::fromHex("00ff00");
    QByteArray const rawBlocks = QByteArray::fromHex("01000000 04000000") + first
        + QByteArray::fromHex("01000000 03000000") + second;
    QByteArray body = KfdGoldenBodies::smallestBody();
    // Before the root scene record: the writer puts them back after all scenes.
    body.insert(18, rawBlocks);
    // `file` has to stay alive until the load is done, as a `QTemporaryFile` by default removes
    // its file when destroyed.
    std::unique_ptr<QTemporaryFile> file = KfdFileIO::writeTemporary(body);
    diagram.load(file->fileName());
    // Gives the root the frame size that `smallestBody` holds, so that the comparison turns on the
    // raw blocks.
    writerSetFrame(root(), 1300, 910);

    QByteArray expected = KfdGoldenBodies::smallestBody();
    // The last 8 bytes are the end message. The blocks were read from byte 18 and are expected at
    // byte 68, right after the root scene record.
    expected.insert(expected.size() - 8, rawBlocks);
    EXPECT_EQ(KfdWriter::write(&diagram), expected);
}

} // namespace
