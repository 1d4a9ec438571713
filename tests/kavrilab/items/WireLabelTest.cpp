/*
 * Checks a wire label from its box and painting through its links, copies, hash and text search to
 * its mouse and menu handling. Horizontal and vertical labels share one local box, and a rotation
 * turns the vertical one along its wire. A label's pointer to its wire is separate from its
 * membership in that wire's label list: setWire sets the first, attach and detach edit the second.
 * Tests that open a dialog or menu arrange the answer before sending the event, and those that
 * start a simulation stop it again at the end.
 */
#include "EditorTest.h"

#include "items/CloningMap.h"
#include "items/HorWireLabel.h"
#include "items/VerWireLabel.h"

#include "commands/MoveState.h"

#include <QCryptographicHash>
#include <QFontMetrics>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QMenu>
#include <QPainter>

#include <ostream>
#include <string>

namespace {

// The expected text colours: green for a label whose wire is unselected or absent, blue once its
// wire is selected.
QColor const wireGreen(15, 97, 58);
QColor const selectedBlue(64, 64, 255);

// The text's box in the item font, as the label measures it.
QSize textSize(QString const& text)
{
    // Measuring with the running system's font keeps the expected boxes free of fixed pixel sizes,
    // which would differ between machines.
    return QFontMetrics(GraphicsItem::normalFont()).boundingRect(text).size();
}

class WireLabelTest : public EditorTest {
protected:
    // Paints the label alone, under the transform, into a transparent image whose origin is the
    // top left corner of the label's box.
    static QImage render(WireLabel* label, qreal scale)
    {
        // The local box starts at (0, -h), so it must be shifted down by h to land in the image.
        // The scale is set before the shift, which therefore counts in label units. Two spare
        // pixels in each direction leave room for rounding at fractional scales.
        QRectF const box = label->boundingRect();
        QImage image((box.size() * scale).toSize() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(scale, scale);
        painter.translate(-box.topLeft());
        label->paint(&painter, nullptr, nullptr);
        return image;
    }

    // The most opaque pixel of the image.
    static QColor strongestPixel(QImage const& image)
    {
        // Edge pixels of antialiased text are only partly covered, and premultiplied storage
        // rounds their colour. The most opaque pixel gives the most exact text colour. A fully
        // transparent image yields alpha 0.
        QColor best(0, 0, 0, 0);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                QColor const c = image.pixelColor(x, y);
                if (c.alpha() > best.alpha())
                    best = c;
            }
        }
        return best;
    }

    // Leaves only red, green and blue to compare, with alpha set to 255 as in QColor::rgb().
    static QRgb opaque(QColor const& c) { return c.rgb() | 0xFF000000u; }

    // Separators appear as "-", so that a comparison covers the grouping of the entries as well as
    // their texts and order.
    static QStringList entries(QMenu const& menu)
    {
        QStringList texts;
        for (QAction* a : menu.actions())
            texts << (a->isSeparator() ? QString("-") : a->text());
        return texts;
    }

    void setUpMenuEvent(QGraphicsSceneContextMenuEvent& event) const
    {
        event.setWidget(window->view()->viewport());
        event.setScenePos(QPointF(110, 190));
        event.setScreenPos(window->view()->viewport()->mapToGlobal(QPoint(10, 10)));
    }

    // The two positions agree for a horizontal label anchored at (100, 200): 10 right and 10 up
    // gives (110, 190). Tests with a label elsewhere can still use them, because sendEvent
    // delivers to the given item without looking up what lies at the position.
    static void setUpClick(QGraphicsSceneMouseEvent& click)
    {
        click.setButton(Qt::LeftButton);
        click.setButtons(Qt::LeftButton);
        click.setScenePos(QPointF(110, 190));
        click.setPos(QPointF(10, -10));
    }
};

// Geometry

struct GeometryCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores. The text itself may be empty, Cyrillic or contain spaces, so it can't serve for
    // that.
    char const* name;
    QString text;
};

void PrintTo(GeometryCase const& c, std::ostream* os)
{
    *os << '"' << c.text.toStdString() << '"';
}

class WireLabelGeometry : public WireLabelTest, public ::testing::WithParamInterface<GeometryCase> {};

// The margin adds 4 to both text dimensions. A text of 20 by 12 gives w 24 and h 16, so the scene
// box covers x 100 to 124 and y 184 to 200, and the centre along the wire is 112.
TEST_P(WireLabelGeometry, HorizontalBoxStandsAboveTheWireRightOfTheAnchor)
{
    QSize const text = textSize(GetParam().text);
    int const w = text.width() + 4;
    int const h = text.height() + 4;
    HorWireLabel* label = addHorWireLabel(scene(), nullptr, 100, 200, GetParam().text);
    EXPECT_EQ(label->boundingRect(), QRectF(0, -h, w, h));
    EXPECT_EQ(label->sceneBoundingRect(), QRectF(100, 200 - h, w, h));
    EXPECT_EQ(label->textWidth(), w);
    EXPECT_EQ(label->centerAlongWire(), 100 + w / 2);
}

// The local box equals the horizontal one; only the scene box differs. Rotation maps a local (x,
// y) to (y, -x), so width runs upwards and height to the left. With w 24 and h 16 the scene box
// covers x 84 to 100 and y 176 to 200, and the centre is at y 188.
TEST_P(WireLabelGeometry, VerticalBoxStandsLeftOfTheWireUpwardsFromTheAnchor)
{
    QSize const text = textSize(GetParam().text);
    int const w = text.width() + 4;
    int const h = text.height() + 4;
    VerWireLabel* label = addVerWireLabel(scene(), nullptr, 100, 200, GetParam().text);
    EXPECT_EQ(label->boundingRect(), QRectF(0, -h, w, h));
    EXPECT_EQ(label->sceneBoundingRect(), QRectF(100 - h, 200 - w, h, w));
    EXPECT_EQ(label->textWidth(), w);
    EXPECT_EQ(label->centerAlongWire(), 200 - w / 2);
}

INSTANTIATE_TEST_SUITE_P(Texts, WireLabelGeometry,
                         ::testing::Values(GeometryCase{"Empty", ""}, GeometryCase{"OneLetter", "A"},
                                           GeometryCase{"Word", "net"},
                                           GeometryCase{"Cyrillic", QString::fromUtf8("Сеть_1")},
                                           GeometryCase{"Long", "a rather long net name 12345"}),
                         [](::testing::TestParamInfo<GeometryCase> const& info) {
                             return std::string(info.param.name);
                         });

// With no text only the margin of 4 remains, and the centre is 13 + 4 / 2 = 15. An unnamed label
// thus still has a box that is not empty.
TEST_F(WireLabelTest, EmptyTextGivesAFourByFourBox)
{
    HorWireLabel* label = addHorWireLabel(scene(), nullptr, 13, 26);
    EXPECT_EQ(label->boundingRect(), QRectF(0, -4, 4, 4));
    EXPECT_EQ(label->textWidth(), 4);
    EXPECT_EQ(label->centerAlongWire(), 15);
}

// The centre is an integer, so half of an odd width has to be rounded. For w 15 the half is 7,
// which puts the centres at 107 and 193: both labels round towards their anchor.
TEST_F(WireLabelTest, OddTextWidthIsHalvedDownwards)
{
    QString odd;
    // Text widths depend on the font, so the test searches for a text with an odd width instead of
    // relying on a fixed one. The margin of 4 keeps the box width odd too.
    for (QString candidate : {"A", "AB", "ABC", "x", "xy", "ij", "W", "WW", "1", "11", "111", "net", "nets"}) {
        if (textSize(candidate).width() % 2 == 1) {
            odd = candidate;
            break;
        }
    }
    ASSERT_FALSE(odd.isEmpty()) << "no candidate text has an odd width";
    HorWireLabel* hor = addHorWireLabel(scene(), nullptr, 100, 200, odd);
    VerWireLabel* ver = addVerWireLabel(scene(), nullptr, 100, 200, odd);
    int const w = hor->textWidth();
    ASSERT_EQ(w % 2, 1);
    EXPECT_EQ(hor->centerAlongWire(), 100 + (w - 1) / 2);
    EXPECT_EQ(ver->centerAlongWire(), 200 - (w - 1) / 2);
}

TEST_F(WireLabelTest, NewTextChangesTheGeometryAndRepaintsByItself)
{
    HorWireLabel* label = addHorWireLabel(scene(), nullptr, 100, 200, "a");
    // Flushes the repaint caused by adding the label. Otherwise that pending update could be
    // collected below and be mistaken for the one setText causes.
    pumpUpdatePass();
    QList<QRectF> changed;
    QObject::connect(scene(), &QGraphicsScene::changed,
                     [&changed](QList<QRectF> const& rects) { changed += rects; });
    label->setText("a much longer net name");
    QSize const text = textSize("a much longer net name");
    EXPECT_EQ(label->boundingRect(), QRectF(0, -(text.height() + 4), text.width() + 4, text.height() + 4));
    pumpUpdatePass();
    // The scene may report the change in several rectangles, so their union is compared with the
    // new box. The new text is longer than the old one, so repainting just the old box would not
    // be enough.
    QRectF touched;
    for (QRectF const& r : changed)
        touched |= r;
    EXPECT_TRUE(touched.contains(label->sceneBoundingRect()));
}

// The type numbers are QGraphicsItem::UserType, 65536, plus 7 and 8. Code that casts by type()
// relies on the two kinds having different numbers. The matrix is the quarter turn that makes a
// vertical label read upwards.
TEST_F(WireLabelTest, KindsAndStackingOrder)
{
    HorWireLabel* hor = addHorWireLabel(scene(), nullptr, 0, 0);
    VerWireLabel* ver = addVerWireLabel(scene(), nullptr, 0, 0);
    EXPECT_EQ(hor->type(), 65543);
    EXPECT_EQ(ver->type(), 65544);
    EXPECT_EQ(hor->zValue(), 890);
    EXPECT_EQ(ver->zValue(), 890);
    EXPECT_TRUE(hor->transform().isIdentity());
    EXPECT_EQ(ver->transform(), QTransform(0, -1, 1, 0, 0, 0));
}

// Painting

TEST_F(WireLabelTest, TextIsPaintedInTheWireColourWithoutFrameOrBackground)
{
    // The upright strokes of "HIH" are meant to cover at least one pixel fully, so that its colour
    // can be compared exactly.
    HorWireLabel* label = addHorWireLabel(scene(), nullptr, 100, 200, "HIH");
    QImage const image = render(label, 1);
    QColor const strongest = strongestPixel(image);
    EXPECT_EQ(strongest.alpha(), 255);
    EXPECT_EQ(opaque(strongest), wireGreen.rgb());
    // The corners of the box stay empty.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    // The last column of the box is textWidth() - 1; the image goes on for two spare columns
    // beyond it. A frame or background would colour these corners.
    EXPECT_EQ(image.pixelColor(label->textWidth() - 1, 0).alpha(), 0);
}

// Only the wire's selection state is changed here, so the label has to take its colour from the
// wire. The painted pixels are checked as well as textColor().
TEST_F(WireLabelTest, TextFollowsTheSelectionColourOfItsWire)
{
    HorWire* h = addHorWire(scene(), 200);
    HorWireLabel* label = addHorWireLabel(scene(), h, 100, 200, "HIH");
    EXPECT_EQ(label->textColor(), wireGreen);
    h->setSelectionState(true);
    EXPECT_EQ(label->textColor(), h->lineColor());
    EXPECT_EQ(label->textColor(), selectedBlue);
    EXPECT_EQ(opaque(strongestPixel(render(label, 1))), selectedBlue.rgb());
}

TEST_F(WireLabelTest, LabelWithoutWireIsGreen)
{
    HorWireLabel* label = addHorWireLabel(scene(), nullptr, 100, 200, "net");
    // The qualified call runs the base class's version directly, without virtual dispatch. The
    // label's own selection must not turn its text blue when there is no wire to take a colour
    // from.
    label->AbstractComponent::setSelectionState(true);
    EXPECT_EQ(label->textColor(), wireGreen);
}

struct DetailCase {
    char const* name;
    // The painter's scale, which decides between text and box. The cases pin the switch between
    // 0.35, still a box, and 0.36, already text.
    qreal scale;
    // True when the text itself is expected, false for the box that replaces it.
    bool text;
};

void PrintTo(DetailCase const& c, std::ostream* os)
{
    *os << "scale " << c.scale;
}

class WireLabelDetail : public WireLabelTest, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(WireLabelDetail, ZoomedFarOutTheTextBecomesATranslucentBox)
{
    HorWireLabel* label = addHorWireLabel(scene(), nullptr, 0, 0, "HIH HIH HIH");
    QImage const image = render(label, GetParam().scale);
    QColor const strongest = strongestPixel(image);
    if (GetParam().text) {
        // Text only has to be more opaque than the box would be, because small glyphs may not
        // cover any pixel completely.
        EXPECT_GT(strongest.alpha(), 63);
        return;
    }
    EXPECT_EQ(strongest.alpha(), 63);
    QRectF const box = label->boundingRect();
    // The middle is found in label units and then scaled into the image. It must be filled here,
    // whereas between glyphs it could be empty.
    QColor const middle = image.pixelColor(QPointF(box.width() / 2, box.height() / 2).toPoint() * GetParam().scale);
    EXPECT_EQ(middle.alpha(), 63);
    // At alpha 63 the premultiplied channels are coarse. Red 15 is stored as about 4 and reads
    // back as about 16, hence the tolerance of 3.
    EXPECT_NEAR(middle.red(), wireGreen.red(), 3);
    EXPECT_NEAR(middle.green(), wireGreen.green(), 3);
    EXPECT_NEAR(middle.blue(), wireGreen.blue(), 3);
}

INSTANTIATE_TEST_SUITE_P(Zoom, WireLabelDetail,
                         ::testing::Values(DetailCase{"Full", 1.0, true}, DetailCase{"JustAbove", 0.36, true},
                                           DetailCase{"JustBelow", 0.35, false},
                                           DetailCase{"FarOut", 0.2, false}),
                         [](::testing::TestParamInfo<DetailCase> const& info) {
                             return std::string(info.param.name);
                         });

TEST_F(WireLabelTest, VerticalLabelIsPaintedLeftOfTheWireInTheScene)
{
    // The area contains the anchor (100, 200) and room to its left and above. The image has the
    // same size as the area, so one pixel stands for one scene unit.
    QRect const source(40, 120, 80, 100);
    auto const renderSource = [this, &source] {
        QImage image(source.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        scene()->render(&painter, QRectF(image.rect()), source);
        return image;
    };
    // The scene's background grid is there without the label.
    QImage const background = renderSource();
    VerWireLabel* label = addVerWireLabel(scene(), nullptr, 100, 200, "HIH");
    QRectF const expected = label->sceneBoundingRect();
    QImage const image = renderSource();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Pixels equal to the background are skipped, which leaves those the label changed,
            // whatever the grid looks like.
            if (image.pixel(x, y) == background.pixel(x, y))
                continue;
            ++inked;
            // Takes the pixel's centre: pixel (0, 0) stands for (40.5, 120.5). Centres avoid
            // doubtful results on the edges of the box.
            QPointF const scenePoint(source.x() + x + 0.5, source.y() + y + 0.5);
            EXPECT_TRUE(expected.contains(scenePoint)) << x << "," << y;
        }
    }
    // Without this check the test would pass if the label painted nothing at all.
    EXPECT_GT(inked, 0);
}

// Links

TEST_F(WireLabelTest, AttachAndDetachEditOnlyTheWiresList)
{
    HorWire* h = addHorWire(scene(), 26);
    VerWire* v = addVerWire(scene(), 39, {h});
    HorWireLabel hor(scene());
    VerWireLabel ver(scene());
    hor.setWire(h);
    ver.setWire(v);
    EXPECT_TRUE(h->labels().isEmpty());
    hor.attach();
    ver.attach();
    EXPECT_EQ(h->labels(), QVector<HorWireLabel*>{&hor});
    EXPECT_EQ(v->labels(), QVector<VerWireLabel*>{&ver});
    hor.detach();
    ver.detach();
    EXPECT_TRUE(h->labels().isEmpty());
    EXPECT_TRUE(v->labels().isEmpty());
    EXPECT_EQ(hor.wire(), h);
    EXPECT_EQ(ver.wire(), v);
    EXPECT_EQ(hor.sharedWire(), h);
}

TEST_F(WireLabelTest, WithoutWireAttachAndDetachDoNothing)
{
    HorWireLabel label(scene());
    label.attach();
    label.detach();
    EXPECT_EQ(label.wire(), nullptr);
    EXPECT_EQ(label.sharedWire(), nullptr);
}

// unlinkIf reports the places the label held in the lists it left, here index 0 of the wire's
// list. relinkIf takes these places to put it back. If the predicate rejects the wire, both calls
// leave the list alone, and the label's wire pointer survives either way.
TEST_F(WireLabelTest, UnlinkAndRelinkFollowThePredicateOnTheWire)
{
    HorWire* h = addHorWire(scene(), 26);
    HorWireLabel* label = addHorWireLabel(scene(), h, 0, 26, "n");
    auto const none = [](AbstractComponent*) { return false; };
    auto const theWire = [h](AbstractComponent* c) { return c == h; };
    EXPECT_TRUE(label->unlinkIf(none).isEmpty());
    EXPECT_EQ(h->labels(), QVector<HorWireLabel*>{label});
    AbstractComponent::LinkPlaces const places = label->unlinkIf(theWire);
    EXPECT_EQ(places, AbstractComponent::LinkPlaces{0});
    EXPECT_TRUE(h->labels().isEmpty());
    EXPECT_EQ(label->wire(), h);
    label->relinkIf(none, places);
    EXPECT_TRUE(h->labels().isEmpty());
    label->relinkIf(theWire, places);
    EXPECT_EQ(h->labels(), QVector<HorWireLabel*>{label});
}

// The vertical wire at x 39 joins h1 and h2 into one group. Selecting the label on h1 reaches both
// wires, the joining wire and its label. Deselecting through the other label clears the same set,
// so any label of the group can serve as the starting point.
TEST_F(WireLabelTest, SelectingALabelSelectsItsConnectedGroupOnly)
{
    HorWire* h1 = addHorWire(scene(), 26);
    HorWire* h2 = addHorWire(scene(), 78);
    VerWire* v = addVerWire(scene(), 39, {h1, h2});
    HorWireLabel* onH1 = addHorWireLabel(scene(), h1, 52, 26, "n");
    VerWireLabel* onV = addVerWireLabel(scene(), v, 39, 65, "n");
    // Same net by name, another connected group.
    HorWire* other = addHorWire(scene(), 130);
    HorWireLabel* onOther = addHorWireLabel(scene(), other, 52, 130, "n");

    onH1->setSelectionState(true);
    for (AbstractComponent* c : QVector<AbstractComponent*>{h1, h2, v, onH1, onV})
        EXPECT_TRUE(c->selectionState());
    EXPECT_FALSE(other->selectionState());
    EXPECT_FALSE(onOther->selectionState());

    onV->setSelectionState(false);
    for (AbstractComponent* c : QVector<AbstractComponent*>{h1, h2, v, onH1, onV})
        EXPECT_FALSE(c->selectionState());
}

// Copies

TEST_F(WireLabelTest, CloneCopiesPositionTextAndWireButNoMembership)
{
    HorWire* h = addHorWire(scene(), 26);
    VerWire* v = addVerWire(scene(), 39, {h});
    HorWireLabel* hor = addHorWireLabel(scene(), h, 52, 26, "net");
    VerWireLabel* ver = addVerWireLabel(scene(), v, 39, 65, "up");
    GraphicsScene* target = scene();
    CloningMap map;

    std::unique_ptr<AbstractComponent> horCopy = hor->clone(map, target);
    std::unique_ptr<AbstractComponent> verCopy = ver->clone(map, target);
    ASSERT_EQ(horCopy->type(), HorWireLabel::Type);
    ASSERT_EQ(verCopy->type(), VerWireLabel::Type);
    auto* hc = static_cast<HorWireLabel*>(horCopy.get());
    auto* vc = static_cast<VerWireLabel*>(verCopy.get());
    EXPECT_EQ(hc->positionX(), 52);
    EXPECT_EQ(hc->positionY(), 26);
    EXPECT_EQ(hc->pos(), QPointF(52, 26));
    EXPECT_EQ(hc->text(), QString("net"));
    EXPECT_EQ(hc->wire(), h);
    EXPECT_EQ(vc->positionX(), 39);
    EXPECT_EQ(vc->positionY(), 65);
    EXPECT_EQ(vc->text(), QString("up"));
    EXPECT_EQ(vc->wire(), v);
    EXPECT_EQ(vc->transform(), QTransform(0, -1, 1, 0, 0, 0));
    EXPECT_EQ(hc->graphicsScene(), target);
    EXPECT_EQ(map.lookup<AbstractComponent>(hor), hc);
    EXPECT_EQ(map.lookup<AbstractComponent>(ver), vc);
    EXPECT_EQ(h->labels(), QVector<HorWireLabel*>{hor});
    EXPECT_EQ(v->labels(), QVector<VerWireLabel*>{ver});
    EXPECT_EQ(scene()->wireLabels(), (QVector<AbstractWireLabel*>{hor, ver}));
}

// mapPointers replaces the wire by its recorded copy. If the wire was not copied along, the
// pointer becomes null, so that the copy does not stay tied to the original wire. A label that had
// no wire keeps none.
TEST_F(WireLabelTest, MapPointersFindsTheCopyOfTheWireOrDropsIt)
{
    HorWire* h = addHorWire(scene(), 26);
    HorWire* hCopy = addHorWire(scene(), 52);
    HorWireLabel* label = addHorWireLabel(scene(), h, 52, 26, "net");
    HorWireLabel* lonely = addHorWireLabel(scene(), nullptr, 0, 0, "x");

    CloningMap withWire;
    // Recorded under AbstractComponent, the same type by which the clone test looks up copies.
    withWire.record<AbstractComponent>(h, hCopy);
    std::unique_ptr<AbstractComponent> mapped = label->clone(withWire, scene());
    mapped->mapPointers(withWire);
    EXPECT_EQ(static_cast<HorWireLabel*>(mapped.get())->wire(), hCopy);

    CloningMap withoutWire;
    std::unique_ptr<AbstractComponent> dropped = label->clone(withoutWire, scene());
    dropped->mapPointers(withoutWire);
    EXPECT_EQ(static_cast<HorWireLabel*>(dropped.get())->wire(), nullptr);

    std::unique_ptr<AbstractComponent> alone = lonely->clone(withWire, scene());
    alone->mapPointers(withWire);
    EXPECT_EQ(static_cast<HorWireLabel*>(alone.get())->wire(), nullptr);
}

TEST_F(WireLabelTest, VerticalMapPointersFindsTheCopyOfTheWire)
{
    VerWire* v = addVerWire(scene(), 39);
    VerWire* vCopy = addVerWire(scene(), 78);
    VerWireLabel* label = addVerWireLabel(scene(), v, 39, 65, "up");
    CloningMap map;
    map.record<AbstractComponent>(v, vCopy);
    std::unique_ptr<AbstractComponent> copy = label->clone(map, scene());
    copy->mapPointers(map);
    EXPECT_EQ(static_cast<VerWireLabel*>(copy.get())->wire(), vCopy);
}

// Hash and search

TEST_F(WireLabelTest, HashIsTheDigestOfPositionAndText)
{
    HorWireLabel* label = addHorWireLabel(scene(), nullptr, 100, 200, QString::fromUtf8("nét"));
    // Both coordinates are hashed as 32-bit little-endian integers: 100 is 0x64 and 200 is 0xc8.
    // The text follows in UTF-8, where "é" takes the two bytes c3 a9.
    QByteArray const bytes = QByteArray::fromHex("64000000" "c8000000") + QByteArray::fromHex("6ec3a974");
    EXPECT_EQ(label->hash(), QCryptographicHash::hash(bytes, QCryptographicHash::Md5));

    // Covers sign and byte order: -1 gives four ff bytes, and 65536, or 0x10000, sets only the
    // third byte. The empty text adds no bytes, so eight are hashed in all.
    VerWireLabel* negative = addVerWireLabel(scene(), nullptr, -1, 65536, "");
    EXPECT_EQ(negative->hash(),
              QCryptographicHash::hash(QByteArray::fromHex("ffffffff" "00000100"), QCryptographicHash::Md5));
}

TEST_F(WireLabelTest, HashIgnoresTheWireButNotPositionOrText)
{
    HorWire* h1 = addHorWire(scene(), 26);
    HorWire* h2 = addHorWire(scene(), 52);
    HorWireLabel* a = addHorWireLabel(scene(), h1, 13, 26, "net");
    HorWireLabel* b = addHorWireLabel(scene(), h2, 13, 26, "net");
    EXPECT_EQ(a->hash(), b->hash());
    QByteArray const same = a->hash();
    // Each step differs from the original label in one property: first x, then y, then, with the
    // position restored, the letter case of the text.
    b->setPosition(14, 26);
    EXPECT_NE(b->hash(), same);
    b->setPosition(13, 27);
    EXPECT_NE(b->hash(), same);
    b->setPosition(13, 26);
    b->setText("Net");
    EXPECT_NE(b->hash(), same);
}

struct LabelMatchCase {
    char const* name;
    QString text;
    QString what;
    Qt::CaseSensitivity cs;
    bool matches;
};

void PrintTo(LabelMatchCase const& c, std::ostream* os)
{
    *os << '"' << c.what.toStdString() << "\" in \"" << c.text.toStdString() << '"';
}

class WireLabelMatch : public WireLabelTest, public ::testing::WithParamInterface<LabelMatchCase> {};

// An empty search text matches any label, even one without text. A search text longer than the
// label's never matches.
TEST_P(WireLabelMatch, SearchesTheText)
{
    HorWireLabel* label = addHorWireLabel(scene(), nullptr, 0, 0, GetParam().text);
    EXPECT_EQ(label->matchesText(GetParam().what, GetParam().cs), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WireLabelMatch,
    ::testing::Values(LabelMatchCase{"EmptyInEmpty", "", "", Qt::CaseSensitive, true},
                      LabelMatchCase{"EmptyInAny", "Net1", "", Qt::CaseSensitive, true},
                      LabelMatchCase{"Inside", "Net1", "et", Qt::CaseSensitive, true},
                      LabelMatchCase{"OtherCaseSensitive", "Net1", "net", Qt::CaseSensitive, false},
                      LabelMatchCase{"OtherCaseInsensitive", "Net1", "net", Qt::CaseInsensitive, true},
                      LabelMatchCase{"Longer", "Net1", "Net12", Qt::CaseInsensitive, false},
                      LabelMatchCase{"InEmpty", "", "N", Qt::CaseInsensitive, false}),
    [](::testing::TestParamInfo<LabelMatchCase> const& info) { return std::string(info.param.name); });

// Mouse and menu

// A wire at y 26 with the label "net" anchored at (52, 26).
class WireLabelOnWireTest : public WireLabelTest {
protected:
    // The base fixture has to be set up first, because it provides the scene the wire and label
    // are added to.
    void SetUp() override
    {
        WireLabelTest::SetUp();
        h = addHorWire(scene(), 26);
        label = addHorWireLabel(scene(), h, 52, 26, "net");
    }

    // Starts a drag at (60, 20) on the label; the diagram's move state.
    MoveState* startLabelDrag()
    {
        label->startMove(QPoint(60, 20));
        return diagram->moveCommandHolder();
    }

    HorWire* h = nullptr;
    HorWireLabel* label = nullptr;
};

TEST_F(WireLabelOnWireTest, DraggingALabelAloneMovesOnlyTheLabel)
{
    label->setSelectionState(true);
    // Selecting the label also selects its wire, yet this must not count as a selection to move.
    // Otherwise the drag would take the wire along.
    ASSERT_FALSE(scene()->selectionForMove());
    MoveState* move = startLabelDrag();
    ASSERT_TRUE(move->isActive());
    // Moves the pointer 26 to the right, from 60 to 86, so the label goes from 52 to 78 while the
    // wire stays at y 26. Cancelling puts the label back.
    move->moveTo(60 + 26, 20);
    EXPECT_EQ(label->positionX(), 52 + 26);
    EXPECT_EQ(h->coordinate(), 26);
    move->cancel();
    EXPECT_EQ(label->positionX(), 52);
}

// One selected element besides the label's group turns the drag into a move of the selection. The
// element follows by the same 26, from 260 to 286, and cancelling restores it.
TEST_F(WireLabelOnWireTest, DraggingALabelWithOtherSelectedItemsMovesTheSelection)
{
    auto* element = addFake<FakeElement>(scene(), 260, 260);
    label->setSelectionState(true);
    element->setSelectionState(true);
    ASSERT_TRUE(scene()->selectionForMove());
    MoveState* move = startLabelDrag();
    ASSERT_TRUE(move->isActive());
    move->moveTo(60 + 26, 20);
    EXPECT_EQ(element->positionX(), 260 + 26);
    move->cancel();
    EXPECT_EQ(element->positionX(), 260);
}

// The press carries Ctrl. It selects the label together with its wire and leaves no move active.
TEST_F(WireLabelOnWireTest, PressWhileIdleSelectsTheLabelWithItsGroup)
{
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    setUpClick(press);
    press.setModifiers(Qt::ControlModifier);
    scene()->sendEvent(label, &press);
    EXPECT_TRUE(label->selectionState());
    EXPECT_TRUE(h->selectionState());
    EXPECT_FALSE(diagram->moveCommandHolder()->isActive());
}

// While a simulation runs, a plain press must neither select nor start a move.
TEST_F(WireLabelOnWireTest, PressDuringASimulationLeavesTheSelection)
{
    simulation->running.set(true);
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    setUpClick(press);
    scene()->sendEvent(label, &press);
    EXPECT_FALSE(label->selectionState());
    EXPECT_FALSE(diagram->moveCommandHolder()->isActive());
    simulation->running.set(false);
}

TEST_F(WireLabelOnWireTest, DoubleClickWhileIdleAsksForANameAndStartsNoDrag)
{
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
    setUpClick(click);
    click.setWidget(window->view()->viewport());
    // Must come before the event, since the dialog opens while the double click is being handled
    // and would otherwise wait for an answer.
    rejectNextDialog();
    scene()->sendEvent(label, &click);
    EXPECT_FALSE(label->selectionState());
    EXPECT_FALSE(diagram->moveCommandHolder()->isActive());
}

TEST_F(WireLabelOnWireTest, MenuWhileIdleOffersRemovalRenameAndTheEditActions)
{
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    setUpMenuEvent(event);
    QMenu common;
    label->appendEditActions(&common, &event);
    // The common actions are collected with the same event, so the expectation follows them if
    // they change. The wire's net has no other group, so there is no entry for the whole net.
    QStringList const expected = QStringList{"Убрать название", "Переименовать"} + entries(common);
    Answer<QStringList> const shown = answerNextPopupMenu();
    scene()->sendEvent(label, &event);
    ASSERT_TRUE(shown->came());
    EXPECT_EQ(shown->value(), expected);
}

// appendEditingActions supplies only the label's own entries, and inside a locked composite it
// adds none. The common actions come from appendEditActions, which is not called here.
TEST_F(WireLabelTest, LockedCompositeOffersOnlyTheEditActions)
{
    auto* composite = addComposite(scene(), 0, 0, QString("c"));
    composite->setLocked(true);
    HorWire* h = addHorWire(composite->innerScene(), 26);
    HorWireLabel* label = addHorWireLabel(composite->innerScene(), h, 52, 26, "net");
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    setUpMenuEvent(event);
    QMenu menu;
    label->appendEditingActions(&menu, &event);
    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST_F(WireLabelOnWireTest, RemovalTakesTheLabelOffItsWireUndoably)
{
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    setUpMenuEvent(event);
    QMenu menu;
    label->appendEditingActions(&menu, &event);
    // value(0) gives an empty string for an empty menu, so the assertion stops the test before
    // actions()[0] would read past the end.
    ASSERT_EQ(entries(menu).value(0), QString("Убрать название"));
    menu.actions()[0]->trigger();
    EXPECT_TRUE(h->labels().isEmpty());
    EXPECT_TRUE(scene()->wireLabels().isEmpty());
    // The removed label stays alive and keeps its wire pointer, so undo can put the same object
    // back into the lists of the wire and the scene.
    EXPECT_EQ(label->wire(), h);
    undoStack()->undo();
    EXPECT_EQ(h->labels(), QVector<HorWireLabel*>{label});
    EXPECT_EQ(scene()->wireLabels(), QVector<AbstractWireLabel*>{label});
    undoStack()->redo();
    EXPECT_TRUE(h->labels().isEmpty());
}

TEST_F(WireLabelOnWireTest, NoMenuDuringASimulation)
{
    simulation->running.set(true);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    setUpMenuEvent(event);
    // The event is sent inside the callback so that a popup appearing while it is handled is
    // noticed.
    expectNoPopupDuring([&] { scene()->sendEvent(label, &event); });
    simulation->running.set(false);
}

} // namespace
