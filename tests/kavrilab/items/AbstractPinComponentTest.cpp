/*
 * Tests InternalOutput as a component that is its own pin: how it lets go of a wire and takes it
 * back, and how presses and double clicks on it are told apart. Presses act on two state holders
 * of the diagram, one for wiring and one for moving, so a gesture that was begun is cancelled
 * before the next press or the end of the test. A second group checks that ConstantGeometry
 * derives font, width, height and tip from its text and style, and follows when they change.
 */
#include "TerminalTest.h"

#include "items/ConstantGeometry.h"
#include "items/HorWire.h"
#include "items/InternalOutput.h"

#include "cells/FormulaCell.h"
#include "commands/MoveState.h"
#include "commands/WiringState.h"

#include <QFontMetrics>
#include <QGraphicsSceneMouseEvent>

namespace {

using AbstractPinComponentTest = TerminalTest;

TEST_F(AbstractPinComponentTest, TheTerminalIsItsOwnPin)
{
    auto* item = add<InternalOutput>(39, 52);
    AbstractPin* pin = item;
    EXPECT_EQ(item->pins(), QVector<AbstractPin*>{pin});
    EXPECT_EQ(pin->component(), item);
    EXPECT_TRUE(pin->isPinComponent());
    EXPECT_EQ(pin->pinKey(), item->hash());
    EXPECT_EQ(pin->pinX(), 39);
    EXPECT_EQ(pin->pinY(), 52);
}

// The counter stays at 0 because there is no wire to ask about, and relinking accepts an empty
// list of places.
TEST_F(AbstractPinComponentTest, WithoutWireThePredicateIsNotAsked)
{
    auto* item = add<InternalOutput>(0, 0);
    int asked = 0;
    auto pred = [&asked](AbstractComponent*) {
        ++asked;
        return true;
    };
    EXPECT_TRUE(item->unlinkIf(pred).isEmpty());
    item->relinkIf(pred, {});
    EXPECT_EQ(asked, 0);
}

TEST_F(AbstractPinComponentTest, UnlinkAndRelinkFollowThePredicate)
{
    auto* item = add<InternalOutput>(0, 26);
    HorWire* wire = attachWire(item);
    QVector<AbstractPin*> const attached{item};
    item->unlinkIf([](AbstractComponent*) { return false; });
    EXPECT_EQ(wire->pins(), attached);
    AbstractComponent* seen = nullptr;
    AbstractComponent::LinkPlaces const places = item->unlinkIf([&seen](AbstractComponent* c) {
        seen = c;
        return true;
    });
    EXPECT_EQ(seen, wire);
    // The place is the pin's index in the wire's list: the list held only item, hence 0.
    EXPECT_EQ(places, AbstractComponent::LinkPlaces{0});
    EXPECT_TRUE(wire->pins().isEmpty());
    // Unlinking is one-sided: the wire drops the pin but the pin keeps its wire, which is how
    // relinkIf, given only a predicate and places, can find it again.
    EXPECT_EQ(item->wire(), wire);
    item->relinkIf([](AbstractComponent*) { return true; }, places);
    EXPECT_EQ(wire->pins(), attached);
}

void press(QGraphicsItem* item, QPointF const& scenePos)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
    event.setButton(Qt::LeftButton);
    event.setButtons(Qt::LeftButton);
    event.setScenePos(scenePos);
    // sendEvent delivers the event as it is, so the item's own coordinates have to be filled in
    // here beside the scene ones.
    event.setPos(item->mapFromScene(scenePos));
    item->scene()->sendEvent(item, &event);
}

TEST_F(AbstractPinComponentTest, PressOnTheMarkStartsAWireElseSelects)
{
    auto* item = add<InternalOutput>(130, 130);
    WiringState* wiring = diagram->wiringCommandHolder();
    // The item is at (130, 130): this point is 6 off in each direction and hits the mark, while
    // (160, 130) below is 30 away and misses it.
    press(item, QPointF(136, 124));
    EXPECT_TRUE(wiring->isActive());
    EXPECT_FALSE(item->selectionState());
    wiring->cancel();
    press(item, QPointF(160, 130));
    EXPECT_FALSE(wiring->isActive());
    EXPECT_TRUE(item->selectionState());
    // The press that selects can also begin a move; it is cancelled here so that none is left open
    // at the end.
    diagram->moveCommandHolder()->cancel();
}

struct TerminalDoubleClickCase {
    char const* name;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    bool locked;
    bool edits;
};

void PrintTo(TerminalDoubleClickCase const& c, std::ostream* os)
{
    *os << c.name;
}

class EditDoubleClickTest : public TerminalTest, public ::testing::WithParamInterface<TerminalDoubleClickCase> {};

TEST_P(EditDoubleClickTest, OnlyAPlainOrCtrlLeftClickInAnEditableSceneEdits)
{
    TerminalDoubleClickCase const& c = GetParam();
    auto* composite = addComposite(scene(), 0, 0, QString("c"));
    composite->setLocked(c.locked);
    auto* item = add<InternalOutput>(0, 0, composite->innerScene());
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
    event.setButton(c.button);
    event.setButtons(c.buttons);
    event.setModifiers(c.modifiers);
    EXPECT_EQ(item->isEditDoubleClick(&event), c.edits);
}

// Ctrl alone edits but Ctrl with Shift does not, so Shift has to rule an edit out, not merely fail
// to ask for one.
INSTANTIATE_TEST_SUITE_P(
    Clicks, EditDoubleClickTest,
    ::testing::Values(
        TerminalDoubleClickCase{"plain", Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, false, true},
        TerminalDoubleClickCase{"ctrl", Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier, false, true},
        TerminalDoubleClickCase{"shift", Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier, false, false},
        TerminalDoubleClickCase{"ctrl shift", Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier,
                        false, false},
        TerminalDoubleClickCase{"right", Qt::RightButton, Qt::RightButton, Qt::NoModifier, false, false},
        TerminalDoubleClickCase{"two buttons", Qt::LeftButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier,
                        false, false},
        TerminalDoubleClickCase{"locked scene", Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, true, false}));

TEST_F(AbstractPinComponentTest, OnlyTheTopLevelSceneIsTopLevel)
{
    auto* composite = addComposite(scene(), 0, 0, QString("c"));
    EXPECT_TRUE(add<InternalOutput>(0, 0)->isInTopLevelScene());
    EXPECT_FALSE(add<InternalOutput>(0, 0, composite->innerScene())->isInTopLevelScene());
}

// A text geometry whose text and style the test sets.
class Geometry : public ConstantGeometry {
public:
    // Cells instead of plain fields, so that a formula which has measured the geometry learns of a
    // change.
    Cells::ValueCell<QString> shown;
    Cells::ValueCell<bool> italic{false};

protected:
    bool isItalic() const override { return italic.get(); }
    QString displayText() const override { return shown.get(); }
    int boxLeft() const override { return 0; }
};

TEST(ConstantGeometryTest, AnEmptyTextKeepsTheLineHeight)
{
    Geometry g;
    QFont expected("Arial");
    expected.setPixelSize(16);
    int const height = QFontMetrics(expected).height();
    EXPECT_EQ(g.text(), QString());
    EXPECT_EQ(g.textWidth(), 0);
    EXPECT_EQ(g.textHeight(), height);
    EXPECT_EQ(g.font(), expected);
    // Integer arithmetic: a height of 19 gives a tip of 95 / 18 = 5 and a top of -9.
    EXPECT_EQ(g.tipWidth(), 5 * height / 18);
    EXPECT_EQ(g.boxTop(), -(height / 2));
}

TEST(ConstantGeometryTest, MeasuresFollowTextAndStyle)
{
    Geometry g;
    Cells::FormulaCell<int> width([&g] { return g.textWidth(); });
    g.shown.set("R12");
    QFont upright("Arial");
    upright.setPixelSize(16);
    EXPECT_EQ(width.get(), QFontMetrics(upright).horizontalAdvance("R12"));
    // The width was read just before, so this change has to reach a value already worked out.
    g.italic.set(true);
    QFont slanted(upright);
    slanted.setItalic(true);
    EXPECT_TRUE(g.font().italic());
    EXPECT_EQ(width.get(), QFontMetrics(slanted).horizontalAdvance("R12"));
    EXPECT_EQ(g.text(), QString("R12"));
}

} // namespace
