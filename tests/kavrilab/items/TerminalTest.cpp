/*
 * Supplies the fixture and the drawing checks that terminal tests share. SetUp fills a small
 * SQLite file, opens it and makes it the target database of the items; the helpers then send
 * events, list menu entries and answer dialogs. The free functions paint one item into an image
 * and count or sample pixels, converting item coordinates with the same scale and origin as the
 * rendering, so both calls must be given equal values.
 */
#include "TerminalTest.h"

#include "SqliteFixture.h"

#include "commands/MoveState.h"
#include "dialogs/ConstSelectingDialog.h"
#include "dialogs/RegisterConstantChooser.h"
#include "items/AbstractComponent.h"
#include "items/AbstractDbItem.h"
#include "items/AbstractPin.h"
#include "items/AbstractPinComponent.h"
#include "items/HorWire.h"
#include "settings/Settings.h"

#include <QAction>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Two groups, 1 for addresses and 2 for numbers, with their rows tied to them by ParentID. Tests
// rely on these ids and values: choosing row 10 must give 100 and row 12 must give 300. Row 12 has
// no Russian name.
QStringList const databaseStatements = {
    "CREATE TABLE targets (id, Name_ru, Name_en, KVX_version, RecNum, Img)",
    "INSERT INTO targets VALUES (1, 'Контроллер', 'Controller', 1, 1, NULL)",
    "CREATE TABLE target1 (ID, ParentID, IsGroup, IsAddress, Name_ru, Name_en, ShortName_ru, "
    "ShortName_en, Value, RO, BIT, PERM, RecNum)",
    "INSERT INTO target1 VALUES (1, 0, 1, 1, 'Входы', 'Inputs', '', '', 0, 0, 0, 0, 1)",
    "INSERT INTO target1 VALUES (10, 1, 0, 1, 'Дискретный вход 1', 'Digital input 1', 'ВХ1', 'DI1', 100, "
    "1, 1, 0, 2)",
    "INSERT INTO target1 VALUES (11, 1, 0, 1, 'Постоянный регистр', 'Fixed register', 'КОНСТ', 'PR', 200, "
    "1, 0, 1, 3)",
    "INSERT INTO target1 VALUES (12, 1, 0, 1, '', 'English only', '', 'EO', 300, 0, 0, 0, 4)",
    "INSERT INTO target1 VALUES (2, 0, 1, 0, 'Числа', 'Numbers', '', '', 0, 0, 0, 0, 5)",
    "INSERT INTO target1 VALUES (20, 2, 0, 0, 'Число пи', 'Pi number', 'ПИ', 'PI', 7, 0, 0, 0, 6)",
    "INSERT INTO target1 VALUES (21, 2, 0, 0, 'Число е', 'E number', 'Е', 'E', 3, 0, 0, 0, 7)",
};

QRect pixelRect(QImage const& image, double scale, QPoint const& origin, QRectF const& itemArea)
{
    return QRectF(origin.x() + itemArea.left() * scale, origin.y() + itemArea.top() * scale,
                  itemArea.width() * scale, itemArea.height() * scale)
        .toAlignedRect()
        .intersected(image.rect());
}

// Pixels of the image inside the item rectangle whose colour passes the test.
int countPixels(QImage const& image, double scale, QPoint const& origin, QRectF const& itemArea,
                std::function<bool(QColor const&)> const& counts)
{
    // An area wholly outside the image gives an empty rectangle, and the loops count 0.
    QRect const px = pixelRect(image, scale, origin, itemArea);
    int count = 0;
    for (int y = px.top(); y <= px.bottom(); ++y) {
        for (int x = px.left(); x <= px.right(); ++x) {
            if (counts(image.pixelColor(x, y)))
                ++count;
        }
    }
    return count;
}

} // namespace

void TerminalTest::SetUp()
{
    EditorTest::SetUp();
    QString const path = dir.filePath("main.sqlite");
    // The file must be filled before the connection opens it and before items may look names up in
    // it.
    runSqlite(path, databaseStatements);
    database = std::make_unique<Database>(path, uniqueConnectionName());
    AbstractDbItem::setTargetDatabase(database.get());
    setLanguage("ru");
}

// Takes things down in the order of their dependence. The window lets go of the chooser before it
// is deleted, and the chooser goes before the diagram, window and database it was built on. The
// database outlives the base teardown, and the static pointer to it is cleared before it is
// destroyed.
void TerminalTest::TearDown()
{
    if (chooser) {
        window->chooser = nullptr;
        chooser.reset();
    }
    EditorTest::TearDown();
    AbstractDbItem::setTargetDatabase(nullptr);
    database.reset();
}

HorWire* TerminalTest::attachWire(AbstractPin* pin)
{
    // Made at the pin's own height and in the pin's scene, so that the two meet when connected.
    HorWire* wire = addHorWire(pin->component()->graphicsScene(), pin->pinY());
    pin->connect(wire);
    return wire;
}

// Settings is one object for the whole process, so a change lasts beyond the test; SetUp puts "ru"
// back for the next one.
void TerminalTest::setLanguage(QString const& code)
{
    Settings::instance()->Application.Locale.set(code);
}

void TerminalTest::useChooser()
{
    chooser = std::make_unique<RegisterConstantChooser>(diagram.get(), window.get(), database.get());
    // The window gets a plain pointer; the fixture stays the owner.
    window->chooser = chooser.get();
}

void TerminalTest::doubleClick(QGraphicsItem* item, Qt::KeyboardModifiers modifiers, QPointF const& offset)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
    event.setWidget(window->view()->viewport());
    event.setButton(Qt::LeftButton);
    event.setButtons(Qt::LeftButton);
    event.setModifiers(modifiers);
    event.setPos(offset);
    // Adding the offset suits items that are neither scaled nor rotated, where one item unit is
    // one scene unit.
    event.setScenePos(item->scenePos() + offset);
    item->scene()->sendEvent(item, &event);
    // The base handling presses the item again, which may begin a drag; no release follows.
    diagram->moveCommandHolder()->cancel();
}

QStringList TerminalTest::entries(QMenu const& menu)
{
    QStringList texts;
    for (QAction* a : menu.actions())
        texts << (a->isSeparator() ? QString("-") : a->text());
    return texts;
}

// Returns the entries an item adds before the common edit actions. It fills one menu with the edit
// actions alone and one with everything, checks that the second ends with the first, and cuts that
// tail off: 8 entries with a tail of 6 leave the first 2. If the tail does not match, it records a
// failure and returns the whole list.
QStringList TerminalTest::ownMenuEntries(AbstractPinComponent* item)
{
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setWidget(window->view()->viewport());
    QMenu common;
    item->appendEditActions(&common, &event);
    QMenu menu;
    item->fillEditingMenu(&menu, &event);
    QStringList const all = entries(menu);
    QStringList const tail = entries(common);
    int const own = all.size() - tail.size();
    if (own < 0 || all.mid(own) != tail) {
        ADD_FAILURE() << "the menu " << all.join(", ").toStdString() << " does not end with the edit actions "
                      << tail.join(", ").toStdString();
        return all;
    }
    return all.mid(0, own);
}

Answer<unsigned int> TerminalTest::chooseInNextDialog(unsigned int id)
{
    return answerNextModal([id](QWidget* modal) {
        auto* dialog = qobject_cast<ConstSelectingDialog*>(modal);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return 0u;
        // Read before selectValue overwrites it; this is what the answer carries back to the test.
        unsigned int const preselected = dialog->currentValue();
        dialog->selectValue(id);
        dialog->accept();
        return preselected;
    });
}

TextMeasures measure(QString const& text, bool italic)
{
    QFont font("Arial");
    font.setPixelSize(16);
    font.setItalic(italic);
    QFontMetrics const metrics(font);
    int const th = metrics.height();
    // The divisions cut to whole units: with a height of 19, 5 * 19 / 18 gives 5 and -(19 / 2)
    // gives -9.
    return {metrics.horizontalAdvance(text), th, 5 * th / 18, -(th / 2)};
}

QImage renderItem(QGraphicsItem* item, double scale, QPoint const& origin, QSize const& size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the colour checks count on white wherever the item
    // paints nothing.
    image.fill(Qt::white);
    QPainter p(&image);
    // The shift goes into the window, so that the world transform is the plain scale and the
    // item measures exactly that level of detail.
    p.setWindow(-origin.x(), -origin.y(), size.width(), size.height());
    p.setWorldTransform(QTransform::fromScale(scale, scale));
    QStyleOptionGraphicsItem option;
    // Calling paint directly leaves out the item's position and its children: the item's own (0,
    // 0) lands at the origin.
    item->paint(&p, &option, nullptr);
    return image;
}

// The sum of the channels decides. The outline colour (15, 97, 58) gives 170 and is dark, white
// gives 765 and is light; sums from 250 to 450 count as neither, which leaves out many blended
// edge pixels.
int darkPixels(QImage const& image, double scale, QPoint const& origin, QRectF const& itemArea)
{
    return countPixels(image, scale, origin, itemArea,
                       [](QColor const& c) { return c.red() + c.green() + c.blue() < 250; });
}

int lightPixels(QImage const& image, double scale, QPoint const& origin, QRectF const& itemArea)
{
    return countPixels(image, scale, origin, itemArea,
                       [](QColor const& c) { return c.red() + c.green() + c.blue() > 450; });
}

// Wants the exact colour, so a pixel blended with its surroundings by antialiasing does not count.
int pixelsOfColor(QImage const& image, double scale, QPoint const& origin, QRectF const& itemArea,
                  QColor const& color)
{
    return countPixels(image, scale, origin, itemArea, [&color](QColor const& c) { return c == color; });
}

QColor pixelAt(QImage const& image, double scale, QPoint const& origin, QPointF const& itemPoint)
{
    QPointF const p = QPointF(origin) + itemPoint * scale;
    // Rounded down, so a point belongs to the pixel that covers it: origin 20 and x = 13 at scale
    // 0.3 give 23.9, pixel 23. The point must lie inside the image.
    return image.pixelColor(int(std::floor(p.x())), int(std::floor(p.y())));
}

QPointF insideTopRight(QRectF const& body, double scale)
{
    // The inset is at least 1.5 units and at least 1.2 pixels, so that the sample stays clear of
    // the edge when zoomed out. At scale 0.3 it is 1.2 / 0.3 = 4 units, at scale 1 it is 1.5.
    double const in = std::max(1.5, 1.2 / scale);
    return QPointF(body.right() - in, body.top() + in);
}

void PrintTo(KindMenuCase const& c, std::ostream* os)
{
    *os << c.name;
}

void PrintTo(DetailCase const& c, std::ostream* os)
{
    *os << "scale " << c.scale;
}

// The scales sit in close pairs around the points where the drawing changes, 0.51 with 0.505 and
// 0.36 with 0.355: text is expected at 0.36 and gone at 0.355. An empty value means that
// expectRightBoxDetail skips that check at this scale.
std::vector<DetailCase> detailCases()
{
    return {DetailCase{1.0, true, false, {}},     DetailCase{0.51, true, {}, false},
            DetailCase{0.505, true, {}, true},    DetailCase{0.36, true, {}, {}},
            DetailCase{0.355, false, true, true}, DetailCase{0.3, false, true, {}}};
}

void expectRightBoxDetail(QGraphicsItem* item, QString const& text, QRectF const& body, DetailCase const& c)
{
    TextMeasures const m = measure(text);
    int const l = 13;
    QPoint const origin(20, 60);
    QImage const image = renderItem(item, c.scale, origin, QSize(200, 120));
    // Drawn in from the measured text by 2 units on the left and 3 at the top and bottom, since an
    // outline pixel would count as dark too.
    QRectF const textArea(l + m.p + 2, m.b + 3, m.tw - 2, m.th - 6);
    EXPECT_EQ(darkPixels(image, c.scale, origin, textArea) > 0, c.text);
    if (c.cornerFilled) {
        // The top right corner of the body rectangle, outside the point or the rounded end.
        QPointF const corner = insideTopRight(body, c.scale);
        EXPECT_EQ(pixelAt(image, c.scale, origin, corner) != QColor(Qt::white), *c.cornerFilled);
    }
    if (c.thinStub) {
        // Ends at x = 11, short of the 13 units where the box begins, so the outline of the box
        // cannot be taken for the stub.
        QRectF const stubArea(2, -2, 9, 4);
        EXPECT_EQ(pixelsOfColor(image, c.scale, origin, stubArea, QColor(15, 97, 58)) > 0, *c.thinStub);
    }
}
