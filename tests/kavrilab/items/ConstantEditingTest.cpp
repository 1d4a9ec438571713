/*
 * Runs the editing of a constant through its real dialogs, menus and double clicks. A handler for
 * the next modal dialog is queued first, because the call that opens the dialog blocks until it
 * closes; then the item's id, value and name and the undo stack are compared. The id carries more
 * than a record's key: for a typed-in value it also tells the numeral system the value dialog
 * opens with. Two parameterised suites cover which dialog a double click opens and which menu
 * entries a constant has.
 */
#include "TerminalTest.h"
#include "TerminalMenuEntries.h"

#include "dialogs/ConstSelectingDialog.h"
#include "dialogs/ValueInputDialog.h"
#include "items/Constant.h"
#include "items/HorWire.h"
#include "items/OutputAddress.h"

#include <QAction>
#include <QGraphicsSceneContextMenuEvent>

namespace {

// Adds the chooser to the terminal fixture, so that tests can pick records by id, such as 20 for
// the constant and 10 for the register.
class ConstantEditingTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        useChooser();
    }
};

// The numeral system travels in the id: 0xFFFFFFFE opens the dialog in HEX, and accepting in BIN
// stores 0xFFFFFFFD. The start value is set by an undoable call, so the undo at the end has to
// return to it and not to a fresh constant.
TEST_F(ConstantEditingTest, EnteredValueMakesATypedInConstant)
{
    auto* item = add<Constant>(130, 130);
    item->undoableSetConstant(0xFFFFFFFE, 0x1F, QString());
    // The defaults differ from the expected HEX and 0x1F, so a dialog of the wrong kind fails the
    // comparisons.
    struct Shown {
        QString title;
        NumeralSystem system = DEC;
        quint64 preset = 0;
    };
    auto const shown = answerNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<ValueInputDialog*>(modal);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return Shown();
        // Read before the setters below overwrite what the item had preset.
        Shown const seen{dialog->windowTitle(), dialog->numeralSystem(), dialog->value()};
        dialog->setNumeralSystem(BIN);
        dialog->setValue(5);
        dialog->accept();
        return seen;
    });
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setWidget(window->view()->viewport());
    item->dialogEnterValue(&event);
    EXPECT_EQ(shown->value().title, QString("Ввод константы"));
    EXPECT_EQ(shown->value().system, HEX);
    EXPECT_EQ(shown->value().preset, 0x1Fu);
    EXPECT_EQ(item->dbId(), 0xFFFFFFFDu);
    EXPECT_EQ(item->value(), 5);
    undoStack()->undo();
    EXPECT_EQ(item->dbId(), 0xFFFFFFFEu);
    EXPECT_EQ(item->value(), 0x1F);
}

// An accepted dialog whose text reads above 16 bits must not be cut to 16 bits.
TEST_F(ConstantEditingTest, EnteredValueAboveSixteenBitsIsRefused)
{
    auto* item = add<Constant>(130, 130);
    item->undoableSetConstant(0xFFFFFFFE, 0x1F, QString());
    answerNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<ValueInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setNumeralSystem(DEC);
        // Cut to 16 bits, 65541 would become 5, so an unchanged 0x1F shows that the value was
        // refused and not shortened.
        dialog->setValue(65536 + 5);
        dialog->accept();
    });
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    item->dialogEnterValue(&event);
    EXPECT_EQ(item->value(), 0x1F);
    // This takes back the undoable call from the start of the test; an empty stack afterwards
    // shows that the dialog pushed nothing.
    undoStack()->undo();
    EXPECT_FALSE(undoStack()->canUndo());
}

// With a null argument the item drops its pointer to the wire, but the wire still lists the item.
TEST_F(ConstantEditingTest, DisconnectWithoutAWireOnlyClearsTheLink)
{
    auto* item = add<Constant>(130, 130);
    HorWire* wire = attachWire(item);
    item->disconnect(nullptr);
    EXPECT_EQ(item->wire(), nullptr);
    EXPECT_TRUE(wire->pins().contains(item));
    // Undoes the other half of the link by hand, so that the wire does not keep an item that no
    // longer knows it.
    wire->remove(item);
}

// Accepting the dialog unchanged is enough: the value stays 7, yet the record's id gives way to
// 0xFFFFFFFF and the name is emptied. A constant with a record opens the dialog in DEC.
TEST_F(ConstantEditingTest, EnteringAValueForgetsTheRecord)
{
    auto* item = add<Constant>(130, 130);
    item->setDbId(20);
    item->setValue(7);
    item->setName("PI");
    auto const shown = answerNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<ValueInputDialog*>(modal);
        EXPECT_NE(dialog, nullptr);
        // HEX is the wrong answer here, so the check for DEC fails if another dialog came.
        if (!dialog)
            return HEX;
        NumeralSystem const system = dialog->numeralSystem();
        dialog->accept();
        return system;
    });
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    item->dialogEnterValue(&event);
    EXPECT_EQ(shown->value(), DEC);
    EXPECT_EQ(item->dbId(), 0xFFFFFFFFu);
    EXPECT_EQ(item->value(), 7);
    EXPECT_EQ(item->name(), QString());
}

// name() holds the English name of the record, while text(), which the diagram shows, gives the
// Russian one. After undo the text is that of a fresh constant, "0".
TEST_F(ConstantEditingTest, ChosenRecordGivesIdValueAndEnglishName)
{
    auto* item = add<Constant>(130, 130);
    chooseInNextDialog(20);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setWidget(window->view()->viewport());
    item->dialogChooseConstant(&event);
    EXPECT_EQ(item->dbId(), 20u);
    EXPECT_EQ(item->value(), 7);
    EXPECT_EQ(item->name(), QString("PI"));
    EXPECT_EQ(item->text(), QString("ПИ"));
    undoStack()->undo();
    EXPECT_EQ(item->text(), QString("0"));
}

// Each rejection answers one dialog, so it is queued again before the second call.
TEST_F(ConstantEditingTest, CancelledDialogsChangeNothing)
{
    auto* item = add<Constant>(130, 130);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setWidget(window->view()->viewport());
    rejectNextDialog();
    item->dialogChooseConstant(&event);
    rejectNextDialog();
    item->dialogEnterValue(&event);
    EXPECT_FALSE(undoStack()->canUndo());
}

// A named constant is one with a record's id; list tells whether the list of constants is expected
// and not the value dialog.
struct ConstantDoubleClickCase {
    char const* name;
    bool named;
    bool ctrl;
    bool inComposite;
    bool list;
};

void PrintTo(ConstantDoubleClickCase const& c, std::ostream* os)
{
    *os << c.name;
}

class ConstantDoubleClickTest : public ConstantEditingTest,
                                public ::testing::WithParamInterface<ConstantDoubleClickCase> {};

// Outside a composite the list opens when exactly one of "named" and Ctrl holds. Inside one the
// value dialog opens in both cases tried, a named constant without Ctrl and a number with it.
TEST_P(ConstantDoubleClickTest, CtrlSwapsListAndValueDialog)
{
    ConstantDoubleClickCase const& c = GetParam();
    auto* composite = addComposite(scene(), 0, 0, QString("c"));
    auto* item = add<Constant>(130, 130, c.inComposite ? composite->innerScene() : scene());
    if (c.named) {
        // The name is left unset: the id alone makes the item count as named.
        item->setDbId(20);
        item->setValue(7);
    }
    // Whether the list and whether the value dialog opened.
    auto const opened = answerNextModal([](QWidget* modal) {
        // Both kinds are recorded, so a dialog that is neither fails too, instead of passing as
        // "not the list".
        auto const kinds = std::make_pair(qobject_cast<ConstSelectingDialog*>(modal) != nullptr,
                                          qobject_cast<ValueInputDialog*>(modal) != nullptr);
        static_cast<QDialog*>(modal)->reject();
        return kinds;
    });
    // On the box, left of the point.
    doubleClick(item, c.ctrl ? Qt::ControlModifier : Qt::NoModifier, QPointF(-30, 0));
    EXPECT_EQ(opened->value().first, c.list);
    EXPECT_EQ(opened->value().second, !c.list);
}

INSTANTIATE_TEST_SUITE_P(Clicks, ConstantDoubleClickTest,
                         ::testing::Values(ConstantDoubleClickCase{"number", false, false, false, false},
                                           ConstantDoubleClickCase{"number with ctrl", false, true, false, true},
                                           ConstantDoubleClickCase{"name", true, false, false, true},
                                           ConstantDoubleClickCase{"name with ctrl", true, true, false, false},
                                           ConstantDoubleClickCase{"name in composite", true, false, true, false},
                                           ConstantDoubleClickCase{"number in composite with ctrl", false, true, true,
                                                           false}));

// The own list holds the expected entries in menu order.
struct ConstantMenuCase {
    char const* name;
    bool inComposite;
    bool locked;
    bool wired;
    QStringList own;
};

void PrintTo(ConstantMenuCase const& c, std::ostream* os)
{
    *os << c.name;
}

// Built on the terminal fixture directly: the entries are only listed and never triggered, so no
// chooser is needed.
class ConstantMenuTest : public TerminalTest, public ::testing::WithParamInterface<ConstantMenuCase> {};

// The composite is made and locked in every case, but it matters only when the item is placed in
// its inner scene.
TEST_P(ConstantMenuTest, EntriesFollowPlaceAndWire)
{
    ConstantMenuCase const& c = GetParam();
    auto* composite = addComposite(scene(), 0, 0, QString("c"));
    composite->setLocked(c.locked);
    auto* item = add<Constant>(0, 0, c.inComposite ? composite->innerScene() : scene());
    if (c.wired)
        attachWire(item);
    EXPECT_EQ(ownMenuEntries(item), c.own);
}

QString const enter = "Ввести значение";
using TerminalMenuEntries::choose;

// A wire removes the entry that would connect the constant, to a register at top level or to an
// outer output in a composite. The choice from the list exists at top level only, and a locked
// composite leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    States, ConstantMenuTest,
    ::testing::Values(ConstantMenuCase{"top level", false, false, false, {enter, choose, "Задать регистр"}},
                      ConstantMenuCase{"top level with wire", false, false, true, {enter, choose}},
                      ConstantMenuCase{"composite", true, false, false, {enter, "Задать внешний выход"}},
                      ConstantMenuCase{"composite with wire", true, false, true, {enter}},
                      ConstantMenuCase{"locked composite", true, true, false, {}}));

// Triggers the real menu entry, which asks for a register, creates the output and wires it to the
// constant. One undo must remove both the output and the wire.
TEST_F(ConstantEditingTest, SetRegisterMakesAnOutputDrivenByTheConstant)
{
    auto* item = add<Constant>(130, 130);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setWidget(window->view()->viewport());
    QMenu menu;
    item->fillEditingMenu(&menu, &event);
    // Third entry of an unwired constant at top level; the text is checked next, so a changed
    // order stops the test before a wrong action runs.
    QAction* setRegister = menu.actions().at(2);
    ASSERT_EQ(setRegister->text(), QString("Задать регистр"));
    chooseInNextDialog(10);
    setRegister->trigger();
    QVector<AddressItem*> const outputs = scene()->addressItems();
    ASSERT_EQ(outputs.size(), 1);
    EXPECT_EQ(outputs.first()->type(), 65546);
    EXPECT_EQ(outputs.first()->dbId(), 10u);
    EXPECT_EQ(outputs.first()->text(), QString("ВХ1"));
    // Checked first, because two null wires would also compare equal below.
    ASSERT_NE(item->wire(), nullptr);
    EXPECT_EQ(outputs.first()->wire(), item->wire());
    undoStack()->undo();
    EXPECT_TRUE(scene()->addressItems().isEmpty());
    EXPECT_EQ(item->wire(), nullptr);
}

// The event starts out accepted, so finding it unaccepted shows that the item turned it down while
// the simulation runs.
TEST_F(ConstantEditingTest, BusyDiagramPassesTheMenuOn)
{
    auto* item = add<Constant>(130, 130);
    simulation->running.set(true);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setWidget(window->view()->viewport());
    event.setAccepted(true);
    scene()->sendEvent(item, &event);
    EXPECT_FALSE(event.isAccepted());
}

} // namespace
