#include "LegacyFixtures.h"
#include "TestBytes.h"
#include "V9BodyBuilder.h"

#include "lgcykfd/LegacyKfd.h"
#include "lgcykfd/model/CommentLabel.h"
#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/Constant.h"
#include "lgcykfd/model/Diagram.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/KfdReader.h"
#include "lgcykfd/model/VerWire.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

using namespace LegacyKfd;

namespace {

using Label = V9BodyBuilder::Label;

// A body without its end record, so that records can follow it.
QByteArray withoutEnd(QByteArray body)
{
    body.chop(8);
    return body;
}

QByteArray ended(QByteArray body)
{
    return body + TestBytes().i32(0).i32(0).bytes();
}

// A body that opens as every writer opens one, with its header and its sheet size.
V9BodyBuilder headed()
{
    V9BodyBuilder body;
    body.header(1, 0, 0).sheet(10, 10);
    return body;
}

V9BodyBuilder::Comment comment(std::int8_t horizontal, std::int8_t vertical)
{
    return V9BodyBuilder::Comment{40, 50, 300, 120, 14, 0xff101010u, 0xff202020u, 0xff303030u, true, false,
        horizontal, vertical, QStringLiteral("Привет"), QStringLiteral("Arial")};
}

// Every record kind, with wire ids out of order and a kept block at the end.
QByteArray everyKind()
{
    V9BodyBuilder body;
    body.header(0x0103, 1, 15).sheet(1300, 910);
    body.element(3, 260, 1, 208, 91, {{false, 7}, {true, 0}}, {{true, 3}});
    body.constant(-2, 0x1234, 195, 130, 7);
    body.inputAddress(78, 0x21, 650, 130, 3);
    body.outputAddress(77, 0xFA, 936, 130, 3);
    body.horWire(3, 130, {{338, 117, QStringLiteral("IN1")}});
    body.horWire(7, 260);
    body.verWire(5, 400, {{400, 200, QString()}});
    body.junction(3, 5).junction(7, 5);
    body.comment(comment(2, 3));
    return ended(withoutEnd(body.end()) + TestBytes().i32(1).u32(3).raw("abc").bytes());
}

// The same diagram as written back: the wires numbered by first mention, the records in the
// writer's order, the junctions from each horizontal wire.
QByteArray everyKindWritten()
{
    V9BodyBuilder body;
    body.header(0x0103, 1, 15).sheet(1300, 910);
    body.element(3, 260, 1, 208, 91, {{false, 1}, {true, 0}}, {{true, 2}});
    body.constant(-2, 0x1234, 195, 130, 1);
    body.inputAddress(78, 0x21, 650, 130, 2);
    body.outputAddress(77, 0xFA, 936, 130, 2);
    body.horWire(1, 260);
    body.horWire(2, 130, {{338, 117, QStringLiteral("IN1")}});
    body.verWire(1, 400, {{400, 200, QString()}});
    body.comment(comment(2, 3));
    body.junction(1, 1).junction(2, 1);
    return ended(withoutEnd(body.end()) + TestBytes().i32(1).u32(3).raw("abc").bytes());
}

TEST(LegacyBody, EmptyDiagramIsTheFortySixByteBody)
{
    Diagram diagram;
    QByteArray const expected = V9BodyBuilder().header(1, 0, 0).sheet(3000, 2000).end();
    EXPECT_EQ(expected.size(), 46);
    EXPECT_EQ(diagram.toByteArray().toHex().toStdString(), expected.toHex().toStdString());
}

TEST(LegacyBody, EveryKindIsReadIntoTheModel)
{
    Diagram diagram;
    diagram.load(everyKind());
    Composite* const sheet = diagram.composite();
    EXPECT_EQ(diagram.deviceType(), 0x0103);
    EXPECT_EQ(diagram.headerValue1(), 1);
    EXPECT_EQ(diagram.headerValue2(), 15);
    EXPECT_EQ(sheet->width(), 1300);
    EXPECT_EQ(sheet->height(), 910);
    EXPECT_EQ(diagram.unknownBlocks(), QList<QByteArray>{QByteArray("abc")});

    ASSERT_EQ(sheet->elements().size(), 1);
    Element* const element = sheet->elements().first();
    EXPECT_EQ(element->type(), 3);
    EXPECT_EQ(element->width(), 260);
    EXPECT_EQ(element->idNumber(), 1);
    EXPECT_EQ(element->x(), 208);
    EXPECT_EQ(element->y(), 91);
    EXPECT_TRUE(element->inputs().last()->isInverted());
    EXPECT_EQ(element->inputs().last()->wire(), nullptr);

    ASSERT_EQ(sheet->horWires().size(), 2);
    HorWire* const first = sheet->horWires().first();
    HorWire* const second = sheet->horWires().last();
    EXPECT_EQ(element->inputs().first()->wire(), first);
    EXPECT_EQ(first->y(), 260);
    EXPECT_EQ(second->y(), 130);
    EXPECT_EQ(first->constants(), (List<Constant*>{sheet->constants().first()}));
    EXPECT_EQ(second->labels().first()->text(), QStringLiteral("IN1"));
    EXPECT_EQ(second->labels().first()->wire(), second);

    ASSERT_EQ(sheet->verWires().size(), 1);
    VerWire* const vertical = sheet->verWires().first();
    EXPECT_EQ(vertical->horWires(), (List<HorWire*>{second, first}));
    EXPECT_EQ(sheet->verWireLabels().size(), 1);

    Constant* const constant = sheet->constants().first();
    EXPECT_EQ(constant->dbId(), 0xFFFFFFFEu);
    EXPECT_EQ(constant->kind(), 1);
    EXPECT_EQ(constant->value(), 0x1234);

    CommentLabelProperties const properties = sheet->commentLabels().first()->properties();
    EXPECT_EQ(properties.alignment, int(Qt::AlignHCenter | Qt::AlignBottom));
    EXPECT_EQ(properties.text, QStringLiteral("Привет"));
    EXPECT_FALSE(properties.fill);
    EXPECT_EQ(properties.fillColor, 0xff303030u);
}

TEST(LegacyBody, WritingRenumbersTheWiresAndKeepsTheBlocks)
{
    Diagram diagram;
    diagram.load(everyKind());
    EXPECT_EQ(diagram.toByteArray().toHex().toStdString(), everyKindWritten().toHex().toStdString());
}

struct ReaderCase {
    char const* name;
    QByteArray body;
    int elements;
    int horWires;
    int verWires;
    bool unknownRecords;
};

class LegacyBodyReader : public testing::TestWithParam<ReaderCase> {};

TEST_P(LegacyBodyReader, CreatesTheItemsOfTheBody)
{
    Composite sheet(nullptr);
    KfdReader::Result result = KfdReader::read(GetParam().body, &sheet);
    EXPECT_EQ(result.items.elements.size(), GetParam().elements);
    EXPECT_EQ(result.items.horWires.size(), GetParam().horWires);
    EXPECT_EQ(result.items.verWires.size(), GetParam().verWires);
    EXPECT_EQ(result.unknownRecords, GetParam().unknownRecords);
    EXPECT_TRUE(result.keptBlocks.isEmpty());
    attachItems(result.items);
}

INSTANTIATE_TEST_SUITE_P(Records, LegacyBodyReader,
    testing::Values(ReaderCase{"HeaderAndSheetOnly", headed().end(), 0, 0, 0, false},
        ReaderCase{"ElementWithoutPins", headed().element(5, 40, 1, 0, 0, {}, {}).end(), 1, 0, 0, false},
        ReaderCase{"PinWithoutWire", headed().element(3, 40, 1, 0, 0, {{false, 0}}, {}).end(), 1, 0, 0, false},
        ReaderCase{"WireRecordWithIdZero", headed().horWire(0, 10).end(), 0, 1, 0, false},
        ReaderCase{"TwoPinsOneWire", headed().element(3, 40, 1, 0, 0, {{false, 4}, {false, 4}}, {}).end(), 1, 1, 0,
            false},
        ReaderCase{"JunctionOfUndeclaredWires", headed().junction(8, 9).end(), 0, 1, 1, false},
        ReaderCase{"UnknownRecordSkipped",
            ended(withoutEnd(headed().end()) + TestBytes().i32(12).u32(2).raw("zz").bytes()
                + withoutEnd(V9BodyBuilder().horWire(1, 5).end())),
            0, 1, 0, true},
        ReaderCase{"SheetBeforeHeader", V9BodyBuilder().sheet(10, 10).horWire(1, 5).header(1, 0, 0).end(), 0, 1, 0,
            false}),
    [](testing::TestParamInfo<ReaderCase> const& info) { return std::string(info.param.name); });

TEST(LegacyBody, ReaderDetailsOfPinsLabelsAndTerminals)
{
    QByteArray const terminal = TestBytes().i32(1).i32(9).u16(7).i8(-5).i32(1).i32(2).i32(0).bytes();
    QByteArray const body = ended(withoutEnd(headed().end()) + TestBytes().i32(5).u32(23).raw(terminal).bytes()
        + withoutEnd(V9BodyBuilder().horWire(1, 5, {{1, 2, QString()}}).comment(comment(0, 7)).end()));
    Diagram diagram;
    diagram.load(body);
    Constant* const constant = diagram.composite()->constants().first();
    EXPECT_EQ(constant->extra, -5);
    EXPECT_EQ(constant->wire(), nullptr);
    EXPECT_TRUE(diagram.composite()->horWireLabels().first()->text().isEmpty());
    EXPECT_EQ(diagram.composite()->commentLabels().first()->properties().alignment, int(Qt::AlignLeft | Qt::AlignTop));
    // The flag byte goes back as it came.
    EXPECT_TRUE(diagram.toByteArray().contains(terminal));
}

TEST(LegacyBody, WriterCodesAndJunctions)
{
    Diagram diagram;
    Composite* const sheet = diagram.composite();
    CommentLabel* const label = sheet->newCommentLabel();
    CommentLabelProperties properties;
    properties.alignment = Qt::AlignLeft | Qt::AlignRight | Qt::AlignVCenter;
    label->setProperties(properties);
    label->addToComposite();
    HorWire* const wire = sheet->newHorWire();
    wire->addToComposite();
    for (int x : {10, 20}) {
        VerWire* const vertical = sheet->newVerWire();
        vertical->setX(x);
        vertical->addToComposite();
        wire->connectWire(vertical);
    }
    Element* const element = sheet->newElement(3, 1, 0, 40);
    element->addToComposite();
    // A pin on a wire outside the sheet's lists gets the id 0.
    HorWire* const unlisted = sheet->newHorWire();
    element->inputs().first()->setWire(unlisted);

    V9BodyBuilder expected;
    expected.header(1, 0, 0).sheet(3000, 2000).element(3, 40, 0, 0, 0, {{false, 0}}, {});
    expected.horWire(1, 0).verWire(1, 10).verWire(2, 20);
    V9BodyBuilder::Comment c{0, 0, 260, 195, 16, 0xff3f3f3fu, 0xffff5500u, 0xffffffdfu, true, true, 1, 2,
        QString::fromUtf8("Текст"), QString()};
    expected.comment(c).junction(1, 1).junction(1, 2);
    EXPECT_EQ(diagram.toByteArray().toHex().toStdString(), expected.end().toHex().toStdString());
    delete unlisted;
}

// A pair named by two junction records is joined once, and written back once.
TEST(LegacyBody, RepeatedJunctionJoinsThePairOnce)
{
    auto body = [](bool repeated) {
        V9BodyBuilder builder;
        builder.header(1, 0, 0).sheet(10, 10).horWire(1, 52).verWire(1, 104).verWire(2, 208).junction(1, 1);
        if (repeated)
            builder.junction(1, 1);
        return builder.junction(1, 2).end();
    };
    Diagram diagram;
    diagram.load(body(true));
    HorWire* const wire = diagram.composite()->horWires().first();
    List<VerWire*> const verticals = diagram.composite()->verWires();
    ASSERT_EQ(verticals.size(), 2);
    EXPECT_TRUE(wire->verWires() == verticals);
    EXPECT_TRUE(verticals.first()->horWires() == List<HorWire*>{wire});
    EXPECT_EQ(diagram.toByteArray().toHex().toStdString(), body(false).toHex().toStdString());
}

TEST(LegacyBody, ZeroLengthKeptBlockIsWrittenBack)
{
    QByteArray const body = ended(withoutEnd(V9BodyBuilder().header(1, 0, 0).sheet(10, 10).end())
        + TestBytes().i32(1).u32(0).bytes());
    Diagram diagram;
    diagram.load(body);
    EXPECT_EQ(diagram.unknownBlocks(), QList<QByteArray>{QByteArray()});
    EXPECT_EQ(diagram.toByteArray(), body);
}

// A cut body would open as a part of the diagram, and saving it would lose the rest: every cut is
// refused, between two records as well as inside one, and so are a body without its header or its
// sheet size, and one of the end record alone.
TEST(LegacyBodyDamage, EveryCutThrowsAndKeepsTheLoadedDiagram)
{
    QByteArray const body = everyKind();
    Diagram diagram;
    diagram.load(body);
    QByteArray const loaded = diagram.toByteArray();
    for (int size = 0; size < body.size() - 4; ++size)
        EXPECT_THROW(diagram.load(body.left(size)), LegacyKfd::Exception) << "cut at " << size;
    EXPECT_THROW(diagram.load(withoutEnd(body)), LegacyKfd::ExceptionTruncatedBody);
    for (QByteArray const& headless : {V9BodyBuilder().end(), V9BodyBuilder().header(1, 0, 0).end(),
             V9BodyBuilder().sheet(10, 10).horWire(1, 5).end()})
        EXPECT_THROW(diagram.load(headless), LegacyKfd::ExceptionMalformedBody) << headless.toHex().constData();
    EXPECT_EQ(diagram.toByteArray(), loaded);
}

TEST(LegacyBodyDamage, LabelCountsNoBodyCanHoldAreRefused)
{
    for (qint32 count : {-1, qint32(0x7FFFFFFF), 2}) {
        QByteArray const payload = TestBytes().i32(1).i32(1).i32(0).i32(count).i32(0).i32(0).u32(1).raw(QByteArray(1, '\0')).bytes();
        QByteArray const body
            = ended(withoutEnd(headed().end()) + TestBytes().i32(8).u32(payload.size()).raw(payload).bytes());
        Diagram diagram;
        EXPECT_THROW(diagram.load(body), LegacyKfd::Exception) << count;
        EXPECT_TRUE(diagram.composite()->horWires().isEmpty());
    }
}

// A transfer element is one input passed on to one output: no writer made one of other pin counts,
// and neither the pass, which joins its first input to its first output, nor version 10, which has
// no transfer element, could keep what its other pins meant.
TEST(LegacyBodyDamage, TransferElementOfOtherPinCountsIsRefused)
{
    using Pins = std::vector<V9BodyBuilder::Pin>;
    Pins const one{{false, 1}};
    Pins const two{{false, 1}, {false, 2}};
    for (auto const& pins : {std::make_pair(Pins{}, Pins{}), std::make_pair(Pins{}, one), std::make_pair(one, Pins{}),
             std::make_pair(two, one), std::make_pair(one, two)}) {
        Diagram diagram;
        EXPECT_THROW(diagram.load(headed().element(43, 260, 1, 0, 0, pins.first, pins.second).end()),
            LegacyKfd::ExceptionMalformedBody)
            << pins.first.size() << " " << pins.second.size();
        EXPECT_TRUE(diagram.composite()->horWires().isEmpty());
    }
    Diagram diagram;
    diagram.load(headed().element(43, 260, 1, 0, 0, one, {{false, 2}}).end());
    EXPECT_EQ(diagram.composite()->elements().size(), 1);
}

TEST(LegacyBodyDamage, KeptBlockRunningPastTheEndIsRefused)
{
    QByteArray const body = TestBytes().i32(1).u32(100).raw("abc").bytes();
    Diagram diagram;
    EXPECT_THROW(diagram.load(body), LegacyKfd::ExceptionTruncatedBody);
}

// A record whose fields end before or after its length would put every later record out of step:
// a version-10 body passed off as version 9 is refused, not read as an empty sheet.
TEST(LegacyBodyDamage, RecordWhoseFieldsDoNotFillItsLengthIsRefused)
{
    QByteArray const header = TestBytes().u16(1).i32(2).i32(5).bytes();
    for (QByteArray const& payload : {header + QByteArray(1, '\0'), header.left(9),
             TestBytes().raw(QByteArray(16, '\0')).i32(1).i32(1300).i32(910).raw(QByteArray(14, '\0')).bytes()}) {
        qint32 const id = payload.size() == 42 ? 3 : 2;
        QByteArray const body
            = ended(withoutEnd(headed().end()) + TestBytes().i32(id).u32(payload.size()).raw(payload).bytes());
        Diagram diagram;
        EXPECT_THROW(diagram.load(body), LegacyKfd::ExceptionMalformedBody) << payload.toHex().constData();
    }
}

struct DeviceTypeCase {
    char const* name;
    QByteArray body;
    unsigned short deviceType;
};

class LegacyBodyDeviceType : public testing::TestWithParam<DeviceTypeCase> {};

TEST_P(LegacyBodyDeviceType, IsReadFromTheHeaderAlone)
{
    EXPECT_EQ(KfdReader::readDeviceType(GetParam().body), GetParam().deviceType);
}

QByteArray headerRecord(QByteArray const& payload)
{
    return TestBytes().i32(2).u32(payload.size()).raw(payload).bytes();
}

INSTANTIATE_TEST_SUITE_P(Bodies, LegacyBodyDeviceType,
    testing::Values(DeviceTypeCase{"EveryKind", everyKind(), 0x0103},
        DeviceTypeCase{"EndRecordOnly", V9BodyBuilder().end(), 0}, DeviceTypeCase{"Empty", QByteArray(), 0},
        DeviceTypeCase{"NoHeader", V9BodyBuilder().sheet(130, 91).end(), 0},
        DeviceTypeCase{"AfterKeptAndUnknownRecords",
            V9BodyBuilder().raw(1, "abc").raw(12, QByteArray(5, 'x')).header(0xFFFF, 0, 0).end(), 0xFFFF},
        DeviceTypeCase{"LaterHeaderWins", V9BodyBuilder().header(5, 0, 0).header(7, 0, 0).end(), 7},
        // A header longer than its fields is read; one too short gives what fits and ends the
        // reading, as a header with less than the device type gives nothing.
        DeviceTypeCase{"LongHeader",
            ended(headerRecord(TestBytes().u16(9).i32(1).i32(2).i32(3).bytes()) + headerRecord(TestBytes().u16(11).i32(1).i32(2).bytes())),
            11},
        DeviceTypeCase{"ShortHeaderEndsTheReading",
            ended(headerRecord(TestBytes().u16(0x0203).u16(0).bytes()) + headerRecord(TestBytes().u16(4).i32(1).i32(2).bytes())),
            0x0203},
        DeviceTypeCase{"HeaderWithoutDeviceType", ended(headerRecord(QByteArray(1, '\x05'))), 0},
        DeviceTypeCase{"DamageAfterTheHeader",
            withoutEnd(V9BodyBuilder().header(0x0102, 0, 0).end()) + TestBytes().i32(1).u32(100).raw("abc").bytes(),
            0x0102}),
    [](testing::TestParamInfo<DeviceTypeCase> const& info) { return std::string(info.param.name); });

// Every cut of a body answers without throwing: nothing before the header record is complete, the
// header's device type from then on.
TEST(LegacyBodyDeviceTypeCuts, EveryCutAnswersWhatWasReadBeforeIt)
{
    QByteArray const body = everyKind();
    int const headerEnd = 8 + 10;
    for (int size = 0; size < body.size(); ++size) {
        unsigned short deviceType = 1;
        EXPECT_NO_THROW(deviceType = KfdReader::readDeviceType(body.left(size)));
        EXPECT_EQ(deviceType, size < headerEnd ? 0 : 0x0103) << "cut at " << size;
    }
}

// A body with one position field set to `value`, around a header and a sheet size.
struct PositionField {
    char const* name;
    void (*add)(V9BodyBuilder& body, qint32 value);
};

PositionField const positionFields[] = {
    {"element x", [](V9BodyBuilder& b, qint32 v) { b.element(3, 40, 1, v, 0, {}, {}); }},
    {"element y", [](V9BodyBuilder& b, qint32 v) { b.element(3, 40, 1, 0, v, {}, {}); }},
    {"constant x", [](V9BodyBuilder& b, qint32 v) { b.constant(9, 1, v, 0, 0); }},
    {"input address y", [](V9BodyBuilder& b, qint32 v) { b.inputAddress(9, 1, 0, v, 0); }},
    {"output address x", [](V9BodyBuilder& b, qint32 v) { b.outputAddress(9, 1, v, 0, 0); }},
    {"horizontal wire", [](V9BodyBuilder& b, qint32 v) { b.horWire(1, v); }},
    {"vertical wire", [](V9BodyBuilder& b, qint32 v) { b.verWire(1, v); }},
    {"horizontal label x", [](V9BodyBuilder& b, qint32 v) { b.horWire(1, 0, {{v, 0, QStringLiteral("A")}}); }},
    {"vertical label y", [](V9BodyBuilder& b, qint32 v) { b.verWire(1, 0, {{0, v, QStringLiteral("A")}}); }},
    {"comment x",
        [](V9BodyBuilder& b, qint32 v) {
            V9BodyBuilder::Comment c = comment(1, 1);
            c.x = v;
            b.comment(c);
        }},
    {"comment y",
        [](V9BodyBuilder& b, qint32 v) {
            V9BodyBuilder::Comment c = comment(1, 1);
            c.y = v;
            b.comment(c);
        }},
};

QByteArray positionBody(PositionField const& field, qint32 value)
{
    V9BodyBuilder body;
    body.header(1, 0, 0).sheet(10, 10);
    field.add(body, value);
    return body.end();
}

// Positions up to the limit either way read and write back exactly; one unit beyond, and the ends
// of the int range, are refused with nothing made and the loaded diagram kept.
TEST(LegacyBodyDamage, PositionsBeyondTheLimitAreRefused)
{
    qint32 const limit = KfdReader::coordinateLimit;
    for (PositionField const& field : positionFields) {
        for (qint32 value : {limit, -limit}) {
            QByteArray const body = positionBody(field, value);
            Diagram diagram;
            diagram.load(body);
            EXPECT_EQ(diagram.toByteArray().toHex().toStdString(), body.toHex().toStdString())
                << field.name << " " << value;
        }
        for (qint32 value : {limit + 1, -limit - 1, qint32(INT32_MAX), qint32(INT32_MIN)}) {
            Diagram diagram;
            diagram.load(positionBody(field, 0));
            QByteArray const loaded = diagram.toByteArray();
            EXPECT_THROW(diagram.load(positionBody(field, value)), LegacyKfd::ExceptionMalformedBody)
                << field.name << " " << value;
            EXPECT_EQ(diagram.toByteArray(), loaded) << field.name << " " << value;
        }
    }
}

class LegacyBodyRoundTrip : public testing::TestWithParam<LegacyFixture> {};

// The first writing renumbers the wires; from then on reading and writing give the same bytes.
TEST_P(LegacyBodyRoundTrip, IsStableAfterTheFirstRenumbering)
{
    QByteArray const v9 = LegacyKfd::convertToV9(GetParam().body, GetParam().version);
    Diagram first;
    first.load(v9);
    QByteArray const written = first.toByteArray();
    Diagram second;
    second.load(written);
    EXPECT_EQ(second.toByteArray().toHex().toStdString(), written.toHex().toStdString());
    EXPECT_EQ(second.composite()->elements().size(), first.composite()->elements().size());
}

// Every cut of a converted body is refused whole, and the diagram keeps nothing of it.
TEST_P(LegacyBodyRoundTrip, EveryCutIsRefused)
{
    QByteArray const v9 = LegacyKfd::convertToV9(GetParam().body, GetParam().version);
    for (int size = 0; size < v9.size() - 4; ++size) {
        Diagram diagram;
        EXPECT_THROW(diagram.load(v9.left(size)), LegacyKfd::Exception) << "cut at " << size;
        EXPECT_TRUE(diagram.composite()->elements().isEmpty());
    }
}

// The road of the conversion to version 10: load, the pass, write; the written body reads back to
// the same bytes.
TEST_P(LegacyBodyRoundTrip, PassedDiagramReadsBackToTheSameBytes)
{
    Diagram passed;
    passed.load(LegacyKfd::convertToV9(GetParam().body, GetParam().version));
    passed.removePassThroughElements();
    QByteArray const written = passed.toByteArray();
    Diagram again;
    again.load(written);
    EXPECT_EQ(again.toByteArray().toHex().toStdString(), written.toHex().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LegacyBodyRoundTrip, testing::ValuesIn(legacyFixtures()),
    [](testing::TestParamInfo<LegacyFixture> const& info) { return std::string(info.param.name); });

} // namespace
