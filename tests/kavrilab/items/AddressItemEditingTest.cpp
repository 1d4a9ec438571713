/*
 * Checks how a register is chosen for an address terminal, which entries its menu offers and how
 * its text is painted. A test arms the answer of the coming dialog, then starts the edit by a
 * double click or a direct call, and last compares the item with the undo stack. The fixture runs
 * the chooser that useChooser() sets up, except where a test swaps in one of its own. The menu and
 * painting checks are table-driven, with one row per state.
 */
#include "TerminalTest.h"
#include "TerminalMenuEntries.h"

#include "SqliteFixture.h"

#include "dialogs/RegisterConstantChooser.h"
#include "items/HorWire.h"
#include "items/InputAddress.h"
#include "items/OutputAddress.h"

#include <QGraphicsSceneContextMenuEvent>

namespace {

class AddressEditingTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        useChooser();
    }
};

TEST_F(AddressEditingTest, DoubleClickChoosesTheRegisterAsOneStep)
{
    auto* item = add<InputAddress>(130, 130);
    item->fillFromDb(11);
    // The answer is armed before the double click, because the dialog opens and closes inside it.
    // The id the dialog had preselected can be read only afterwards.
    Answer<unsigned int> const preselected = chooseInNextDialog(10);
    doubleClick(item);
    EXPECT_EQ(preselected->value(), 11u);
    EXPECT_EQ(item->dbId(), 10u);
    EXPECT_EQ(item->value(), 100);
    EXPECT_EQ(item->shortNameEn(), QString("DI1"));
    // One undo brings back id and address together, from 10 and 100 to 11 and 200.
    undoStack()->undo();
    EXPECT_EQ(item->dbId(), 11u);
    EXPECT_EQ(item->value(), 200);
}

TEST_F(AddressEditingTest, ChoosingTheSameRegisterStillAddsAStep)
{
    auto* item = add<OutputAddress>(130, 130);
    item->fillFromDb(10);
    chooseInNextDialog(10);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    // The window is reached through the widget of the event; WithoutWindowNoChooserRuns leaves the
    // widget out and gets no step.
    event.setWidget(window->view()->viewport());
    item->dialogChooseRegister(&event);
    // Choosing 10 over 10 changes no field, yet the stack gains a step.
    EXPECT_TRUE(undoStack()->canUndo());
    EXPECT_EQ(item->dbId(), 10u);
}

TEST_F(AddressEditingTest, CancelledChooserChangesNothing)
{
    auto* item = add<InputAddress>(130, 130);
    rejectNextDialog();
    doubleClick(item);
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_EQ(item->dbId(), 0u);
}

TEST_F(AddressEditingTest, FailureInADoubleClickReachesTheWindow)
{
    Database broken(dir.filePath("missing.sqlite"), uniqueConnectionName());
    RegisterConstantChooser failing(diagram.get(), window.get(), &broken);
    // The window now points at a local object, so the fixture's chooser has to be put back before
    // this one is destroyed at the end of the test.
    window->chooser = &failing;
    auto* item = add<InputAddress>(130, 130);
    doubleClick(item);
    window->chooser = chooser.get();
    EXPECT_EQ(window->reportedErrors, QStringList{"database opening failed"});
    // Exactly one error is expected, and its context is one empty string, not an empty list.
    EXPECT_EQ(window->reportedContexts, QStringList{QString()});
    EXPECT_FALSE(undoStack()->canUndo());
}

TEST_F(AddressEditingTest, WithoutWindowNoChooserRuns)
{
    auto* item = add<InputAddress>(130, 130);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    item->dialogChooseRegister(&event);
    EXPECT_FALSE(undoStack()->canUndo());
}

class AddressMenuTest : public TerminalTest, public ::testing::WithParamInterface<KindMenuCase> {};

TEST_P(AddressMenuTest, EntriesFollowKindPlaceAndWire)
{
    auto* composite = addComposite(scene(), 0, 0, QString("c"));
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((kindMenuEntries<InputAddress, OutputAddress>(GetParam(), composite, 0)), GetParam().own);
}

using TerminalMenuEntries::choose;
using TerminalMenuEntries::addConstant;

// The flags stand for output, inside a composite, locked and wired, in that order. Choosing is
// offered only at the top level, with or without a wire. Adding a constant needs an output without
// a wire, outside a locked composite.
INSTANTIATE_TEST_SUITE_P(
    States, AddressMenuTest,
    ::testing::Values(KindMenuCase{"input at top", false, false, false, false, {choose}},
                      KindMenuCase{"input with wire", false, false, false, true, {choose}},
                      KindMenuCase{"input in composite", false, true, false, false, {}},
                      KindMenuCase{"output at top", true, false, false, false, {choose, addConstant}},
                      KindMenuCase{"output with wire", true, false, false, true, {choose}},
                      KindMenuCase{"output in composite", true, true, false, false, {addConstant}},
                      KindMenuCase{"output in composite with wire", true, true, false, true, {}},
                      KindMenuCase{"output in locked composite", true, true, true, false, {}}));

TEST_F(AddressEditingTest, SimulationMenuOfATerminalWithoutWireShowsNothing)
{
    auto* item = add<InputAddress>(130, 130);
    simulation->running.set(true);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setWidget(window->view()->viewport());
    // The default handler of QGraphicsItem ignores a context menu event, so an event that stays
    // accepted was not passed on to it.
    event.setAccepted(true);
    scene()->sendEvent(item, &event);
    EXPECT_TRUE(event.isAccepted());
}

TEST_F(AddressEditingTest, DoubleClickDuringSimulationGoesToTheBaseHandler)
{
    auto* item = add<InputAddress>(130, 130);
    simulation->running.set(true);
    doubleClick(item);
    EXPECT_FALSE(undoStack()->canUndo());
}

class AddressPaintTest : public TerminalTest, public ::testing::WithParamInterface<DetailCase> {};

TEST_P(AddressPaintTest, DetailFollowsTheLevelOfDetail)
{
    auto* item = add<OutputAddress>(0, 0);
    item->fillFromDb(10);
    attachWire(item);
    // The corner is above the point, inside the body rectangle but outside the arrow.
    expectRightBoxDetail(item, "ВХ1", item->bodyRect(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scales, AddressPaintTest, ::testing::ValuesIn(detailCases()));

} // namespace
