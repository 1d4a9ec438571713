// The rename entries of a wire label's menu and its rename double click.

#include "CaseName.h"
#include "WireRenameTest.h"

#include "commands/MoveState.h"
#include "commands/UndoStack.h"

#include <ostream>

namespace {

class WireLabelRenameTest : public WireRenameTest {
protected:
    // Calls appendEditingActions alone, so the list holds the label's own entries without the
    // common edit actions. The event lies at (60, 20) whichever label is passed.
    QStringList ownEntries(WireLabel* label)
    {
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        setUpMenuEvent(event, QPointF(60, 20));
        QMenu menu;
        label->appendEditingActions(&menu, &event);
        return menuEntries(menu);
    }

    // Triggers the entry while its menu is still alive, because the menu and its actions go out of
    // scope on return. A missing entry has already been recorded as a failure by menuEntry, so the
    // null check only prevents a crash.
    void runLabelEntry(WireLabel* label, QString const& text)
    {
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        setUpMenuEvent(event, QPointF(60, 20));
        QMenu menu;
        label->appendEditingActions(&menu, &event);
        if (QAction* entry = menuEntry(menu, text))
            entry->trigger();
    }

    // The local point (2, -2) lies just inside the box, which extends right and up from the
    // anchor. mapToScene also applies a vertical label's rotation.
    void doubleClickLabel(WireLabel* label)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
        setUpDoubleClick(event, label->mapToScene(QPointF(2, -2)));
        label->scene()->sendEvent(label, &event);
    }
};

// Group A and group B both carry "N", so labels of group A get the third entry. "Other" names
// group C alone, so its label gets two.
TEST_F(WireLabelRenameTest, WholeNetEntryOnlyWhenTheNetReachesOtherGroups)
{
    buildNet();
    QStringList const acrossGroups{"Убрать название", "Переименовать", "Переименовать всю сеть"};
    EXPECT_EQ(ownEntries(onH1), acrossGroups);
    EXPECT_EQ(ownEntries(onV), acrossGroups);
    EXPECT_EQ(ownEntries(onH4), (QStringList{"Убрать название", "Переименовать"}));
}

struct LabelRenameCase {
    char const* name;
    char const* entry;
    // The texts of the labels on h1, v, h3 and h4 afterwards.
    QStringList renamed;
};

void PrintTo(LabelRenameCase const& c, std::ostream* os)
{
    *os << c.name;
}

class WireLabelRenameEntryTest : public WireLabelRenameTest,
                                 public ::testing::WithParamInterface<LabelRenameCase> {};

// The vertical label's entries act on its wire's group and net like the wire's own entries.
TEST_P(WireLabelRenameEntryTest, RenamesThroughItsWire)
{
    buildNet();
    // The answer has to be in place before the entry is triggered, since the dialog is modal and
    // is answered while it is open.
    auto const asked = answerNetName("M");
    runLabelEntry(onV, GetParam().entry);
    EXPECT_EQ(asked->value().title, QString(GetParam().entry));
    EXPECT_EQ(asked->value().initial, QString("N"));
    EXPECT_EQ(labelTexts(), GetParam().renamed);
    // A single undo must bring back the old texts of all four labels.
    undoStack()->undo();
    EXPECT_EQ(labelTexts(), (QStringList{"N", "N", "N", "Other"}));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, WireLabelRenameEntryTest,
    ::testing::Values(LabelRenameCase{"connected group", "Переименовать", {"M", "M", "N", "Other"}},
                      LabelRenameCase{"whole net", "Переименовать всю сеть", {"M", "N", "M", "Other"}}),
    ByCaseName());

TEST_F(WireLabelRenameTest, DoubleClickRenamesTheGroupAndStartsNoDrag)
{
    buildNet();
    auto const asked = answerNetName("M");
    // h3 forms group B by itself, so only the third text becomes "M" although h1 and v carry the
    // same net name.
    doubleClickLabel(onH3);
    EXPECT_EQ(asked->value().title, QString("Переименовать"));
    EXPECT_EQ(asked->value().initial, QString("N"));
    EXPECT_EQ(labelTexts(), (QStringList{"N", "N", "M", "Other"}));
    EXPECT_FALSE(diagram->moveCommandHolder()->isActive());
}

// The locked label sits in the composite's inner scene and the other one in the top scene, so each
// condition is tested separately. The closing check shows that neither double click left an
// undoable command.
TEST_F(WireLabelRenameTest, DoubleClickAsksNothingInALockedCompositeOrDuringASimulation)
{
    Composite* composite = addComposite(scene(), 390, 390, QString("c"));
    composite->setLocked(true);
    GraphicsScene* inner = composite->innerScene();
    HorWireLabel* locked = addHorWireLabel(inner, addHorWire(inner, 26), 52, 26, "N");
    HorWireLabel* top = addHorWireLabel(scene(), addHorWire(scene(), 26), 52, 26, "N");
    expectNoModalDuring([&] { doubleClickLabel(locked); });
    simulation->running.set(true);
    expectNoModalDuring([&] { doubleClickLabel(top); });
    simulation->running.set(false);
    EXPECT_FALSE(undoStack()->canUndo());
}

} // namespace
