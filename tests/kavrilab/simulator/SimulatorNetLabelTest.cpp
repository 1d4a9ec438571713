// The value labels of a simulated diagram, and what the wires and the terminals attached to them
// do with a double click and a context menu during a simulation.

#include "simulator/SimulatorNetLabel.h"

#include "SimulatorTest.h"

#include "EventLoop.h"
#include "MenuEntries.h"

#include "items/Element.h"
#include "items/ElementIn.h"
#include "items/ElementOut.h"
#include "items/InputAddress.h"
#include "settings/Settings.h"
#include "simulator/SimManager.h"
#include "simulator/SimulatorNetLabels.h"

#include <QFontMetrics>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>

#include <cmath>
#include <vector>

namespace {

// The inverting chain register 100 -> NOT 9 -> NOT 5 -> NOT 2 -> register 200, switched on.
class SimulatorNetLabelTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        // The chain must be complete before createSim, which compiles the diagram as it stands and
        // puts the value labels on its wires.
        SimulatorTest::SetUp();
        addInvertingChain();
        manager()->createSim();
    }

    SimManager* manager() const { return diagram->simManager(); }

    // The labels hanging on the wire.
    std::vector<SimulatorNetLabel*> labelsOn(HorWire* wire) const
    {
        // Labels are child items of the wire they describe, so the parent tells which wire a label
        // belongs to. The pointers are good only until the simulation is switched off, which
        // removes the labels.
        std::vector<SimulatorNetLabel*> on;
        for (SimulatorNetLabel* label : diagram->simulatorNetLabels()->labelList()) {
            if (label->parentItem() == wire)
                on.push_back(label);
        }
        return on;
    }

    void sendDoubleClick(QGraphicsItem* item, Qt::KeyboardModifiers modifiers)
    {
        // The event goes straight to the given item and carries no position, so the case does not
        // depend on where the item lies or on what covers it.
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
        event.setWidget(window->view()->viewport());
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        event.setModifiers(modifiers);
        scene()->sendEvent(item, &event);
    }

    QStringList shownMenu(QGraphicsItem* item)
    {
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        event.setWidget(window->view()->viewport());
        event.setScreenPos(window->view()->viewport()->mapToGlobal(QPoint(10, 10)));
        // The answer has to be arranged before the event is sent, because it applies to the next
        // popup menu, and that menu opens while the event is handled. Its entries can be read once
        // sendEvent has returned.
        Answer<QStringList> const entries = answerNextPopupMenu();
        scene()->sendEvent(item, &event);
        return entries->value();
    }

};

// The numeral system is switched while the labels exist, so they must take up the new text without
// being rebuilt. Hexadecimal is padded to four digits and binary to sixteen, so 5 ends in 0101
// after twelve zeros.
TEST_F(SimulatorNetLabelTest, TextFollowsTheValueAndTheNumeralSystem)
{
    manager()->forceNet(in, 5);
    std::vector<SimulatorNetLabel*> const labels = labelsOn(in);
    // Without this count, an empty list would let the loops below pass without checking a thing.
    ASSERT_EQ(labels.size(), 2u) << "the register terminal and the input of NOT 9";
    struct Case {
        NumeralSystem system;
        char const* text;
    };
    Case const cases[] = {{DEC, "5"}, {HEX, "0x0005"}, {BIN, "0b0000000000000101"}};
    for (Case const& c : cases) {
        Settings::instance()->MainWindow.SimValueMode.set(c.system);
        for (SimulatorNetLabel* label : labels) {
            EXPECT_EQ(label->text(), QString::fromLatin1(c.text));
            int const w = QFontMetrics(GraphicsItem::normalFont()).boundingRect(label->text()).width();
            // The rectangle follows the text: its width is that of the text in the normal font
            // plus 12 in all.
            EXPECT_EQ(label->labelRect().width(), 12 + w);
        }
    }
}

// The wire from NOT 9 to NOT 5 has one label at each end. The output's label starts 1 to the right
// of its pin and the input's ends 1 to the left of its pin, so both lie over the wire between the
// blocks.
TEST_F(SimulatorNetLabelTest, OutputLabelsGrowRightOfTheirPinAndInputLabelsLeft)
{
    HorWire* nine = chain[0]->outputs().typedPins()[0]->wire();
    double const outputX = chain[0]->outputs().typedPins()[0]->pinPos().x();
    double const inputX = chain[1]->inputs().typedPins()[0]->pinPos().x();
    int found = 0;
    for (SimulatorNetLabel* label : labelsOn(nine)) {
        QRectF const r = label->labelRect();
        if (r.left() == outputX + 1)
            ++found;
        if (r.right() == inputX - 1)
            ++found;
        int const h = QFontMetrics(GraphicsItem::normalFont()).height();
        // The half height is rounded up, so an odd height puts the extra part above the line. With
        // a font height of 15 the label is 17 high and its top is at -9, as 8.5 rounds up to 9.
        EXPECT_EQ(r.top(), -std::ceil((h + 2) / 2.0)) << "about the wire's line";
        EXPECT_EQ(r.height(), h + 2);
    }
    EXPECT_EQ(found, 2);
}

// Forcing wins over watching: the last two rows expect the same colours, so a watchpoint on a
// forced net does not show.
TEST_F(SimulatorNetLabelTest, ColoursShowForcedAndWatchedNets)
{
    struct Case {
        bool forced, watched;
        QColor background, text;
    };
    Case const cases[] = {
        {false, false, QColor(255, 255, 255, 192), Qt::black},
        {false, true, QColor(255, 0, 0, 192), Qt::white},
        {true, false, QColor(0, 0, 0, 192), Qt::white},
        {true, true, QColor(0, 0, 0, 192), Qt::white},
    };
    // Each row sets both states afresh, so no row depends on what the one before left.
    for (Case const& c : cases) {
        if (c.forced)
            manager()->forceNet(in, 1);
        else
            manager()->unforceNet(in);
        manager()->setWatchpoint(in, c.watched);
        for (SimulatorNetLabel* label : labelsOn(in)) {
            EXPECT_EQ(label->backgroundColor(), c.background) << c.forced << c.watched;
            EXPECT_EQ(label->textColor(), c.text);
        }
    }
}

// The terminal and its wire act on one shared state. The watchpoint set through the terminal stays
// on through all the Ctrl clicks until a plain double click on the wire clears it. Ctrl toggles
// the forcing, and the third menu entry, which releases the value, is there only while the net is
// forced.
TEST_F(SimulatorNetLabelTest, ATerminalHandsItsDoubleClickAndMenuToItsWire)
{
    InputAddress* terminal = scene()->inputAddressItems().first();
    sendDoubleClick(terminal, Qt::NoModifier);
    EXPECT_TRUE(manager()->isWatchpoint(in));
    sendDoubleClick(terminal, Qt::ControlModifier);
    EXPECT_TRUE(manager()->isNetForced(in));
    EXPECT_EQ(manager()->netValue(in), 1);
    EXPECT_EQ(shownMenu(terminal),
              (QStringList{"Контрольная точка", "Установить значение", "Освободить значение"}));
    sendDoubleClick(terminal, Qt::ControlModifier);
    EXPECT_FALSE(manager()->isNetForced(in));
    sendDoubleClick(terminal, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(manager()->isNetForced(in)) << "Ctrl+Shift does nothing";
    sendDoubleClick(in, Qt::NoModifier);
    EXPECT_FALSE(manager()->isWatchpoint(in)) << "the wire itself toggles it back";
    EXPECT_EQ(shownMenu(in), (QStringList{"Контрольная точка", "Установить значение"}));
}

TEST_F(SimulatorNetLabelTest, ConstantsGetNoLabelAndSwitchingOffRemovesThemAll)
{
    // SetUp has already switched the simulation on, so it is switched off before the diagram is
    // changed and compiled again.
    manager()->destroySim();
    Element* e = SimulatedDiagrams::addTypedElement(scene(), 16, BlockIdNumber(30), 390, 390);
    HorWire* fed = SimulatedDiagrams::addConstantAt(scene(), e->inputs().typedPins()[0], 130, 1);
    manager()->createSim();
    EXPECT_EQ(labelsOn(fed).size(), 1u) << "only the block's input";
    // The chain has four wires with a label at each end, which makes eight; the input of block 30
    // adds the ninth. The constant gets none, nor does the unconnected output of block 30.
    EXPECT_EQ(diagram->simulatorNetLabels()->labelList().size(), 9u);
    manager()->destroySim();
    EXPECT_TRUE(diagram->simulatorNetLabels()->labelList().empty());
    // An empty list alone would not show that the labels are gone from the scene, so the wire's
    // children are checked too.
    EXPECT_TRUE(in->childItems().isEmpty());
}

} // namespace
