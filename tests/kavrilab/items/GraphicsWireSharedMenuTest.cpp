// The editing menu of a wire, its actions (split, naming, renaming, selecting the net) and the
// double click that names or renames the net.

#include "CaseName.h"
#include "WireRenameTest.h"

#include "commands/UndoStack.h"
#include "commands/WiringState.h"
#include "items/ItemRects.h"

#include <functional>
#include <ostream>

namespace {

// Adds three ways to reach a wire's actions: the menu as it pops up, one entry run without a
// popup, and the double click. They send to the wire's own scene where a scene is needed, so they
// also work for wires inside a composite.
class WireEditingTest : public WireRenameTest {
protected:
    // The menu the wire shows for a context-menu event at the scene point, without the paste
    // entry; the entry `trigger` is chosen when given.
    QStringList shownMenu(GraphicsWireShared* wire, QPointF const& at, QString const& trigger = QString())
    {
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        setUpMenuEvent(event, at);
        // The answer has to be set up before the event is sent, because the menu opens while the
        // event is being handled. The entries can be read once sendEvent has returned.
        Answer<QStringList> const entries = answerNextPopupMenu(trigger);
        wire->scene()->sendEvent(wire, &event);
        return withoutPaste(entries->value());
    }

    // Runs the wire's own menu entry at the scene point.
    void runEntry(GraphicsWireShared* wire, QString const& text, QPointF const& at)
    {
        // Collects the wire's entries in a local menu and triggers the one with the given text, so
        // no popup has to be answered. If the wire does not offer the entry, nothing is triggered
        // and nothing is reported here.
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        setUpMenuEvent(event, at);
        QMenu menu;
        wire->appendEditingActions(&menu, &event);
        if (QAction* entry = menuEntry(menu, text))
            entry->trigger();
    }

    void doubleClick(GraphicsWireShared* wire, QPointF const& at)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
        setUpDoubleClick(event, at);
        wire->scene()->sendEvent(wire, &event);
    }
};

// Menus per state of the wire's net

enum class WirePlace { TopLevel, OpenComposite, LockedComposite };

// One state of a wire's net together with the entries that the wire itself must offer in it.
struct WireMenuCase {
    char const* name;
    WirePlace place;
    // Builds the wire's surroundings in the scene and returns the wire.
    std::function<GraphicsWireShared*(GraphicsScene*)> build;
    // The entries expected ahead of the common edit actions; empty where the wire offers none of
    // its own.
    QStringList ownEntries;
};

// GoogleTest finds this overload through the argument's type and prints the case name in failure
// messages, since the struct with its std::function has no readable form of its own.
void PrintTo(WireMenuCase const& c, std::ostream* os)
{
    *os << c.name;
}

// A label on a horizontal wire is what gives the net its name, here "N".
HorWire* namedWireIn(GraphicsScene* s)
{
    HorWire* h = addHorWire(s, 26);
    addHorWireLabel(s, h, 52, 26, "N");
    return h;
}

// Split, rename and show the net name: the entries for a named net that consists of a single
// connected group.
QStringList const namedGroupEntries{"Разорвать", "Переименовать", "Отобразить имя сети"};

WireMenuCase const wireMenuCases[] = {
    {"no label",
     WirePlace::TopLevel,
     [](GraphicsScene* s) { return addHorWire(s, 26); },
     {"Разорвать", "Переименовать"}},
    // Labels on vertical wires do not name a net.
    {"label on a vertical wire only",
     WirePlace::TopLevel,
     [](GraphicsScene* s) {
         HorWire* h = addHorWire(s, 26);
         // The joined wire carries the only label, so the net counts as unnamed and the entry for
         // showing a name is missing.
         VerWire* joined = addVerWire(s, 104, {h, addHorWire(s, 78)});
         addVerWireLabel(s, joined, 104, 52, "N");
         return h;
     },
     {"Разорвать", "Переименовать"}},
    {"named single group", WirePlace::TopLevel, namedWireIn, namedGroupEntries},
    {"named net across groups",
     WirePlace::TopLevel,
     [](GraphicsScene* s) {
         // This wire is not connected to the returned one and shares nothing but the name "N".
         // That makes the net span two groups, which brings in the entries for renaming and for
         // selecting the whole net.
         addHorWireLabel(s, addHorWire(s, 130), 52, 130, "N");
         return namedWireIn(s);
     },
     {"Разорвать", "Переименовать", "Отобразить имя сети", "Переименовать всю сеть", "Выделить всю сеть"}},
    {"inside an open composite", WirePlace::OpenComposite, namedWireIn, namedGroupEntries},
    {"inside a locked composite", WirePlace::LockedComposite, namedWireIn, {}},
};

class WireEditingMenuTest : public WireEditingTest, public ::testing::WithParamInterface<WireMenuCase> {};

TEST_P(WireEditingMenuTest, OffersTheEntriesOfTheNetsStateThenTheEditActions)
{
    WireMenuCase const& c = GetParam();
    // The same builder works for each place: it gets either the top-level scene or the inner scene
    // of a composite.
    GraphicsScene* target = scene();
    if (c.place != WirePlace::TopLevel) {
        Composite* composite = addComposite(scene(), 390, 390, QString("c"));
        composite->setLocked(c.place == WirePlace::LockedComposite);
        target = composite->innerScene();
    }
    GraphicsWireShared* wire = c.build(target);
    // The list is compared as a whole, so the order counts as well: the wire's own entries first,
    // then the common ones.
    EXPECT_EQ(shownMenu(wire, QPointF(30, 26)), c.ownEntries + commonEntries(wire));
}

INSTANTIATE_TEST_SUITE_P(NetStates, WireEditingMenuTest, ::testing::ValuesIn(wireMenuCases), ByCaseName());

TEST_F(WireEditingTest, NoMenuDuringASimulation)
{
    HorWire* h = namedWireIn(scene());
    simulation->running.set(true);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    setUpMenuEvent(event, QPointF(30, 26));
    // Set explicitly, so that the false found afterwards must come from the handler.
    event.setAccepted(true);
    expectNoPopupDuring([&] { scene()->sendEvent(h, &event); });
    EXPECT_FALSE(event.isAccepted());
    simulation->running.set(false);
}

// Actions

TEST_F(WireEditingTest, BreakEntrySplitsTheWireAtTheClickUndoably)
{
    // The click at 65.4 falls between the pins at 26 and 104, so two pins go to each side.
    HorWire* h = wireWithPins(39, {{0, true}, {26, false}, {104, false}, {130, false}});
    shownMenu(h, QPointF(65.4, 80), "Разорвать");
    // The remaining piece ends at its last pin, 26, and not at the click. QPoint merely holds the
    // two ends as a pair, so a failure shows both numbers.
    EXPECT_EQ(QPoint(h->startCoordinate(), h->endCoordinate()), QPoint(0, 26));
    EXPECT_EQ(scene()->horWireItems().size(), 2);
    undoStack()->undo();
    // Undo gives the full extent and the four pins back to the same wire object, so h can still be
    // used.
    EXPECT_EQ(QPoint(h->startCoordinate(), h->endCoordinate()), QPoint(0, 130));
    EXPECT_EQ(h->pins().size(), 4);
    EXPECT_EQ(scene()->horWireItems().size(), 1);
}

// The click at x 45.5 counts as 46, whose nearest grid point is 52 (45 would give 39).
TEST_F(WireEditingTest, RenameOfAnUnnamedNetAsksForANameAndLabelsTheWireAtTheClick)
{
    // Supplies the names "N" and "Other" that the dialog is expected to offer; the wire at y 234
    // stays apart from that net.
    buildNet();
    HorWire* unnamed = wireWithPins(234, {{0, true}, {104, false}});
    // Blanks at both ends are dropped and a run of blanks inside becomes a single one, which turns
    // this answer into "A b".
    auto const asked = answerNetName("  A   b ");
    runEntry(unnamed, "Переименовать", QPointF(45.5, 240));
    EXPECT_EQ(asked->value().title, QString("Переименовать"));
    EXPECT_EQ(asked->value().initial, QString(""));
    EXPECT_EQ(asked->value().offered, (QStringList{"N", "Other"}));
    ASSERT_EQ(unnamed->labels().size(), 1);
    HorWireLabel* label = unnamed->labels()[0];
    EXPECT_EQ(label->text(), QString("A b"));
    // The label takes its y from the wire, 234, and not from the click at 240.
    EXPECT_EQ(QPoint(label->positionX(), label->positionY()), QPoint(52, 234));
    undoStack()->undo();
    EXPECT_TRUE(unnamed->labels().isEmpty());
}

TEST_F(WireEditingTest, ShowNetNameAddsAFurtherLabelWithTheName)
{
    HorWire* h = wireWithPins(26, {{0, true}, {156, false}});
    addHorWireLabel(scene(), h, 26, 26, "N");
    // The name is taken from the net without a question. Grid points lie 13 apart, so the click at
    // x 118 goes to 117, and y comes from the wire at 26.
    runEntry(h, "Отобразить имя сети", QPointF(118, 40));
    ASSERT_EQ(h->labels().size(), 2);
    EXPECT_EQ(h->labels()[1]->text(), QString("N"));
    EXPECT_EQ(QPoint(h->labels()[1]->positionX(), h->labels()[1]->positionY()), QPoint(117, 26));
    undoStack()->undo();
    EXPECT_EQ(h->labels().size(), 1);
}

// Renaming to what the net is called already

struct UnchangedNameCase {
    char const* name;
    // Null for a cancelled dialog.
    QString answer;
};

void PrintTo(UnchangedNameCase const& c, std::ostream* os)
{
    *os << c.name;
}

// Runs answers that leave the name as it is through each way of renaming a net.
class WireRenameUnchangedTest : public WireEditingTest,
                                public ::testing::WithParamInterface<UnchangedNameCase> {};

TEST_P(WireRenameUnchangedTest, PushesNothing)
{
    buildNet();
    for (QString const entry : {"Переименовать", "Переименовать всю сеть"}) {
        // Each question uses up one prepared answer, so a new one is set before each entry and
        // again before the double click.
        answerNetName(GetParam().answer);
        runEntry(h1, entry, QPointF(52, 26));
    }
    QGraphicsSceneMouseEvent click(QEvent::GraphicsSceneMouseDoubleClick);
    setUpDoubleClick(click, QPointF(52, 26));
    answerNetName(GetParam().answer);
    scene()->sendEvent(h1, &click);
    // An empty undo stack shows that no command was pushed, which is stricter than finding the
    // label texts unchanged.
    EXPECT_FALSE(undoStack()->canUndo());
    EXPECT_EQ(labelTexts(), (QStringList{"N", "N", "N", "Other"}));
}

INSTANTIATE_TEST_SUITE_P(Answers, WireRenameUnchangedTest,
                         ::testing::Values(UnchangedNameCase{"the same name", "N"},
                                           UnchangedNameCase{"the same name with blanks around", "  N "},
                                           UnchangedNameCase{"only blanks", "   "},
                                           UnchangedNameCase{"cancelled", QString()}));

// Renaming the connected group or the whole net

struct RenameScopeCase {
    char const* name;
    // The text of the menu entry, which the dialog also shows as its title.
    char const* entry;
    // The texts of the labels on h1, v, h3 and h4 afterwards.
    QStringList renamed;
};

void PrintTo(RenameScopeCase const& c, std::ostream* os)
{
    *os << c.name;
}

class WireRenameScopeTest : public WireEditingTest, public ::testing::WithParamInterface<RenameScopeCase> {};

TEST_P(WireRenameScopeTest, RenamesTheLabelsOfItsScopeInOneStep)
{
    buildNet();
    auto const asked = answerNetName("M");
    // h2 has no label of its own, so the initial "N" must come from the group it is connected to.
    runEntry(h2, GetParam().entry, QPointF(130, 78));
    EXPECT_EQ(asked->value().title, QString(GetParam().entry));
    EXPECT_EQ(asked->value().initial, QString("N"));
    EXPECT_EQ(asked->value().offered, (QStringList{"N", "Other"}));
    EXPECT_EQ(labelTexts(), GetParam().renamed);
    // A single undo must bring back each changed label, which shows that the rename is one command
    // however many labels it touches.
    undoStack()->undo();
    EXPECT_EQ(labelTexts(), (QStringList{"N", "N", "N", "Other"}));
    undoStack()->redo();
    EXPECT_EQ(labelTexts(), GetParam().renamed);
}

INSTANTIATE_TEST_SUITE_P(
    Scopes, WireRenameScopeTest,
    ::testing::Values(
        // Every label of the group, the vertical one included; the other group keeps the old name.
        RenameScopeCase{"connected group", "Переименовать", {"M", "M", "N", "Other"}},
        // The labels on the horizontal wires of both groups; the vertical label keeps its text.
        RenameScopeCase{"whole net", "Переименовать всю сеть", {"M", "N", "M", "Other"}}),
    ByCaseName());

TEST_F(WireEditingTest, RenamedGroupLeavesTheNet)
{
    buildNet();
    // Makes sure that the net really has a second part before the rename; otherwise the later
    // check for false would prove nothing.
    ASSERT_TRUE(h1->hasOtherNetParts());
    // The group of h1 and h2 gets the new name, while h3 belonged to the net by name alone and
    // keeps "N". With different names the two no longer form one net.
    h1->renameSubnet("M");
    EXPECT_FALSE(h1->hasOtherNetParts());
    EXPECT_EQ(h3->netName(), QString("N"));
    EXPECT_EQ(h2->netName(), QString("M"));
}

TEST_F(WireEditingTest, SelectWholeNetSelectsBothGroupsAndFitsTheViewOnThem)
{
    buildNet();
    runEntry(h1, "Выделить всю сеть", QPointF(52, 26));
    // Covers the wires and labels of both groups, including the vertical wire and its label.
    for (AbstractComponent* c : QVector<AbstractComponent*>{h1, h2, h3, v, onH1, onV, onH3})
        EXPECT_TRUE(c->selectionState());
    EXPECT_FALSE(h4->selectionState());
    EXPECT_FALSE(onH4->selectionState());
    QRect const net = itemsAlignedRect({h1, h2, h3, v, onH1, onV, onH3});
    // Exactly one request is expected, for the rectangle around the same items that were selected.
    EXPECT_EQ(window->view()->fitRequests, QVector<QRectF>{QRectF(net)});
}

// Double click

TEST_F(WireEditingTest, DoubleClickRenamesTheGroupOfANamedNet)
{
    buildNet();
    auto const asked = answerNetName("M");
    // The vertical wire takes the double click as well, and the rename reaches its group but not
    // the label on h3.
    doubleClick(v, QPointF(104, 60));
    EXPECT_EQ(asked->value().title, QString("Переименовать"));
    EXPECT_EQ(asked->value().initial, QString("N"));
    EXPECT_EQ(labelTexts(), (QStringList{"M", "M", "N", "Other"}));
}

TEST_F(WireEditingTest, DoubleClickNamesAnUnnamedNetAtTheRoundedPoint)
{
    HorWire* h = wireWithPins(26, {{0, true}, {104, false}});
    answerNetName("A");
    // The click is rounded before it goes to the grid: 45.5 becomes 46, which is 6 from 52 and 7
    // from 39. Without the rounding up the label would land on 39.
    doubleClick(h, QPointF(45.5, 30));
    ASSERT_EQ(h->labels().size(), 1);
    EXPECT_EQ(h->labels()[0]->text(), QString("A"));
    EXPECT_EQ(h->labels()[0]->positionX(), 52);
}

TEST_F(WireEditingTest, DoubleClickAsksNothingInALockedCompositeOrDuringASimulation)
{
    Composite* composite = addComposite(scene(), 390, 390, QString("c"));
    composite->setLocked(true);
    // Both wires are named, so a double click would open the rename dialog if neither the lock nor
    // the simulation held it back.
    HorWire* locked = namedWireIn(composite->innerScene());
    HorWire* top = namedWireIn(scene());
    expectNoModalDuring([&] { doubleClick(locked, QPointF(52, 26)); });
    simulation->running.set(true);
    expectNoModalDuring([&] { doubleClick(top, QPointF(52, 26)); });
    simulation->running.set(false);
    EXPECT_FALSE(undoStack()->canUndo());
}

TEST_F(WireEditingTest, DoubleClickDuringADrawingEndsItOnTheWire)
{
    AbstractPin* pin = sourceAt(0, 20);
    HorWire* target = wireWithPins(78, {{26, false}, {104, false}});
    WiringState* drawing = diagram->wiringCommandHolder();
    drawing->start(pin);
    drawing->moveTo(52, 78);
    // The target has no name, so outside a drawing this double click would ask for one. While a
    // drawing is active, ending it comes first.
    expectNoModalDuring([&] { doubleClick(target, QPointF(52, 78)); });
    EXPECT_FALSE(drawing->isActive());
    // Stops here if the drawing attached no wire to the pin, because the next line needs one.
    ASSERT_NE(pin->wire(), nullptr);
    EXPECT_TRUE(AbstractWire::collectNetWires(target).contains(pin->wire()));
}

} // namespace
