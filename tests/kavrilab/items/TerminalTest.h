#pragma once

#include "EditorTest.h"

#include "device/Database.h"
#include "dialogs/RegisterConstantChooser.h"
#include "items/AbstractPinComponent.h"

#include <QColor>
#include <QMenu>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

class AbstractPin;
class HorWire;
class QGraphicsItem;
class QImage;
struct KindMenuCase;

// The fill colours of the terminals: a register or inner terminal that is valid, a constant, and
// any terminal whose record is missing.
QColor const validTerminalFill(102, 196, 169);
QColor const constantFill(111, 161, 138);
QColor const missingRecordFill(255, 0, 0, 192);

// Terminals of a diagram of device type 1 whose target database is a small one made here:
//   registers  10 "ВХ1"/"DI1" "Дискретный вход 1", address 100, BIT;
//              11 "КОНСТ"/"PR" "Постоянный регистр", address 200, PERM;
//              12 without Russian name (absent from the Russian table);
//   constants  20 "ПИ"/"PI" "Число пи", value 7;  21 "Е"/"E" "Число е", value 3.
// The user-interface language is Russian unless a test switches it.
class TerminalTest : public EditorTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new scene item of kind T at (x, y), entered into the scene, which owns it.
    template <class T>
    T* add(int x, int y, GraphicsScene* in = nullptr)
    {
        return addFake<T>(in ? in : scene(), x, y);
    }
    // A wire in the scene on the pin's line, with the pin attached on both sides.
    HorWire* attachWire(AbstractPin* pin);
    void setLanguage(QString const& code);
    // Gives the window a register and constant chooser on the test database.
    void useChooser();

    // A left double click at `offset` from the item's position, sent in the window's view.
    void doubleClick(QGraphicsItem* item, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     QPointF const& offset = QPointF(0, 40));

    static QStringList entries(QMenu const& menu);
    // The entries the terminal puts into its editing menu before the edit actions, which must end
    // the menu.
    QStringList ownMenuEntries(AbstractPinComponent* item);
    // The same for a new terminal of the case's kind at (0, y), inside the composite or at the top
    // level as the case says, the composite locked and the terminal wired as it says.
    template <class Input, class Output>
    QStringList kindMenuEntries(KindMenuCase const& c, Composite* composite, int y);

    // Picks the record in the next chooser dialog and accepts it; the answer keeps the record
    // preselected in the dialog.
    static Answer<unsigned int> chooseInNextDialog(unsigned int id);

    QTemporaryDir dir;
    std::unique_ptr<Database> database;
    std::unique_ptr<RegisterConstantChooser> chooser;
};

// The measures of a terminal text in the items' font (Arial 16 px), taken from the font metrics as
// the terminals take them: text width and height, end width (5/18 of the height) and box top.
struct TextMeasures {
    int tw;
    int th;
    int p;
    int b;
};
TextMeasures measure(QString const& text, bool italic = false);

// Renders the item alone at a scale into a white image; the connection point maps to `origin`.
QImage renderItem(QGraphicsItem* item, double scale, QPoint const& origin, QSize const& size);
// Pixels of the image that are dark (black or the item colour), inside the item rectangle.
int darkPixels(QImage const& image, double scale, QPoint const& origin, QRectF const& itemArea);
// A point of the body rectangle near its top right corner: 1.5 units in, and at least 1.2 pixels
// in at small scales, so that its pixel lies inside the rectangle.
QPointF insideTopRight(QRectF const& body, double scale);
// The pixel that holds the item point.
QColor pixelAt(QImage const& image, double scale, QPoint const& origin, QPointF const& itemPoint);
// Pixels clearly lighter than a constant's fill, inside the item rectangle.
int lightPixels(QImage const& image, double scale, QPoint const& origin, QRectF const& itemArea);
// Pixels of that colour inside the item rectangle.
int pixelsOfColor(QImage const& image, double scale, QPoint const& origin, QRectF const& itemArea,
                  QColor const& color);

// The entries of the editing menu of an input or output terminal in a place and state, before the
// edit actions.
struct KindMenuCase {
    char const* name;
    bool output;
    bool inComposite;
    bool locked;
    bool wired;
    QStringList own;
};
void PrintTo(KindMenuCase const& c, std::ostream* os);

// What a terminal's picture shows at a scale around the two thresholds of its level of detail.
struct DetailCase {
    double scale;
    bool text;
    // Whether the body rectangle is filled outside the outline; not checked when empty.
    std::optional<bool> cornerFilled;
    // Whether the stub is a one-pixel line in the exact item colour; not checked when empty.
    std::optional<bool> thinStub;
};
void PrintTo(DetailCase const& c, std::ostream* os);
// The scales just above and at both thresholds, and one beyond each side.
std::vector<DetailCase> detailCases();
// For a terminal whose box follows its stub of one grid step right of the point, with black
// `text`: renders it at the case's scale and checks text, corner and stub as the case says.
void expectRightBoxDetail(QGraphicsItem* item, QString const& text, QRectF const& body, DetailCase const& c);

template <class Input, class Output>
QStringList TerminalTest::kindMenuEntries(KindMenuCase const& c, Composite* composite, int y)
{
    composite->setLocked(c.locked);
    GraphicsScene* in = c.inComposite ? composite->innerScene() : scene();
    AbstractPinComponent* item =
        c.output ? static_cast<AbstractPinComponent*>(add<Output>(0, y, in)) : add<Input>(0, y, in);
    if (c.wired)
        attachWire(item);
    return ownMenuEntries(item);
}
