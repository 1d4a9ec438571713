/*
 * Checks which entries the scene's context menus offer while editing and while simulating, and
 * what triggering them does. Most tests let the scene fill a plain QMenu and compare the resulting
 * texts, so no popup opens; two others send a real right click through the view. Parameterized
 * cases pair a state, such as the nesting level, the kind of palette item or the simulation
 * settings, with the expected texts in menu order, where "-" stands for a separator. The tests
 * share the window's palette pointer and the wiring state, which the fixture resets after each
 * test. Positions are on a grid of 13 units.
 */
#include "EditorTest.h"
#include "MenuEntries.h"

#include "commands/WiringState.h"
#include "editor/ClipboardManager.h"
#include "items/Constant.h"
#include "items/Element.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QListWidgetItem>

#include <ostream>

namespace {

// Adds menu building, right clicks and block creation to the editor fixture. The entry helpers
// return texts alone, so a test that wants to trigger an entry has to build its own menu.
class GraphicsSceneContextMenuTest : public EditorTest {
protected:
    // Runs after the test body has returned, also when an assertion ended it early.
    void TearDown() override
    {
        // The palette tests point this at an item on their own stack, which no longer exists here,
        // so the pointer is dropped before the base class takes anything down.
        window->paletteItem = nullptr;
        // Ends a wiring that a test may have begun. It runs after tests that drew nothing too, so
        // cancelling has to work with no wiring in progress.
        diagram->wiringCommandHolder()->cancel();
        EditorTest::TearDown();
    }

    // The menu lives just for this call; the returned texts outlast it, its actions do not. The
    // default point matters only to entries that are triggered, so tests that compare texts leave
    // it out.
    QStringList editingEntries(GraphicsScene* target, QPointF const& at = QPointF(300, 300))
    {
        QMenu menu;
        target->appendEditingMenuActions(&menu, window.get(), at);
        return menuEntries(menu);
    }
    QStringList simulationEntries(GraphicsScene* target)
    {
        QMenu menu;
        target->appendSimulationMenuActions(&menu, window.get());
        return menuEntries(menu);
    }

    // A right click on the viewport of the window's view at the scene point.
    void rightClick(QPointF const& at)
    {
        // A graphics view receives its mouse and menu events through the viewport, so the event
        // goes there and its position is in viewport pixels.
        QWidget* viewport = window->view()->viewport();
        QPoint const local = window->view()->mapFromScene(at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, viewport->mapToGlobal(local));
        // sendEvent handles the click before it returns, so a reaction to a popup has to be
        // arranged before this helper is called.
        QApplication::sendEvent(viewport, &event);
    }

    // The lock is set after the block is in the scene; callers reach the level inside through the
    // block's inner scene.
    Composite* addBlock(bool locked)
    {
        Composite* block = addComposite(scene(), 650, 390, "Блок", BlockIdNumber(1));
        block->setLocked(locked);
        return block;
    }
};

// Where the menu is opened: on the diagram's own scene, inside a composite block, or inside one
// that is locked.
enum class MenuLevel { Top, Inside, InsideLocked };

struct EditingMenuCase {
    char const* name;
    MenuLevel level;
    // The expected texts in menu order, without the paste entry.
    QStringList entries;
};

// googletest finds this overload by the argument's type and prints the case name in messages;
// without it the struct would be shown as raw bytes.
void PrintTo(EditingMenuCase const& c, std::ostream* os)
{
    *os << c.name;
}

class GraphicsSceneEditingMenu : public GraphicsSceneContextMenuTest,
                                 public ::testing::WithParamInterface<EditingMenuCase> {};

TEST_P(GraphicsSceneEditingMenu, OffersTheEntriesOfTheLevel)
{
    EditingMenuCase const& c = GetParam();
    // A block is created just for the two inner levels, so the top level is tested on a scene
    // without one.
    GraphicsScene* target = c.level == MenuLevel::Top ? scene() : addBlock(c.level == MenuLevel::InsideLocked)->innerScene();
    // Whether paste is offered depends on what the clipboard holds, so it is taken out before the
    // comparison. The separator ahead of it stays, which is why the top level list ends in "-".
    EXPECT_EQ(withoutPaste(editingEntries(target)), c.entries);
}

// Register entries belong to the top level and external pins to the inside of a block, where the
// exit entry is added too. The lock removes the creating entries and leaves the way out.
INSTANTIATE_TEST_SUITE_P(
    Levels, GraphicsSceneEditingMenu,
    ::testing::Values(
        EditingMenuCase{"TopLevel",
                        MenuLevel::Top,
                        {"Добавить константу", "Добавить регистр чтения", "Добавить регистр записи",
                         "Добавить надпись", "Добавить составной блок", "-"}},
        EditingMenuCase{"InsideAComposite",
                        MenuLevel::Inside,
                        {"Добавить константу", "Добавить внешний вход", "Добавить внешний выход",
                         "Добавить надпись", "Добавить составной блок", "-", "Выйти из блока"}},
        EditingMenuCase{"InsideALockedComposite", MenuLevel::InsideLocked, {"-", "Выйти из блока"}}),
    [](::testing::TestParamInfo<EditingMenuCase> const& info) { return std::string(info.param.name); });

TEST_F(GraphicsSceneContextMenuTest, PasteIsOfferedOnlyWhereTheSceneIsEditable)
{
    scene()->createConstant(QPointF(130, 130));
    scene()->selectAll();
    // The clipboard must hold a diagram first, or the missing entry in the locked block would
    // prove nothing. The first expectation below confirms that it does.
    ClipboardManager::setDiagram(scene()->copySelection());
    GraphicsScene* locked = addBlock(true)->innerScene();

    EXPECT_EQ(editingEntries(scene()).last(), "Вставить");
    EXPECT_FALSE(editingEntries(locked).contains("Вставить"));
}

struct PaletteCase {
    char const* name;
    // Stored under Qt::UserRole, where the scene looks for the kind of the palette item.
    char const* kind;
    bool offersBlock;
};

void PrintTo(PaletteCase const& c, std::ostream* os)
{
    *os << c.name;
}

class GraphicsScenePaletteEntry : public GraphicsSceneContextMenuTest,
                                  public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(GraphicsScenePaletteEntry, OffersTheBlockOnlyForAnElementOfThePalette)
{
    PaletteCase const& c = GetParam();
    QListWidgetItem item;
    item.setData(Qt::UserRole, QString(c.kind));
    // The type number is set for each kind, so the kind alone decides whether the entry appears.
    item.setData(Qt::UserRole + 1, 5);
    window->paletteItem = &item;
    QStringList const entries = editingEntries(scene());
    // The position is checked first and the count next: the block entry leads the menu and is
    // there once, or it is not there at all.
    EXPECT_EQ(entries.first() == "Добавить блок", c.offersBlock);
    EXPECT_EQ(entries.count("Добавить блок"), c.offersBlock ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, GraphicsScenePaletteEntry,
                         ::testing::Values(PaletteCase{"Element", "element", true},
                                           PaletteCase{"Composite", "composite", false},
                                           PaletteCase{"Terminal", "reg-in", false}),
                         [](::testing::TestParamInfo<PaletteCase> const& info) {
                             return std::string(info.param.name);
                         });

TEST_F(GraphicsSceneContextMenuTest, NoPaletteItemOffersNoBlock)
{
    EXPECT_FALSE(editingEntries(scene()).contains("Добавить блок"));
}

TEST_F(GraphicsSceneContextMenuTest, BlockEntryCreatesThePaletteElementOnTheGridAtTheClick)
{
    QListWidgetItem item;
    item.setData(Qt::UserRole, QString("element"));
    item.setData(Qt::UserRole + 1, 4);
    window->paletteItem = &item;
    // The type is taken when the entry runs.
    QMenu menu;
    // The click point is fixed when the menu is built, unlike the type.
    scene()->appendEditingMenuActions(&menu, window.get(), QPointF(140, 70));
    // Changed from 4 to 5 between building and triggering, so the 5 expected below can only come
    // from a late read.
    item.setData(Qt::UserRole + 1, 5);
    // Relies on the block entry being the first action when the palette holds an element.
    menu.actions().first()->trigger();

    ASSERT_EQ(scene()->elementItems().size(), 1);
    Element const* e = scene()->elementItems().first();
    EXPECT_EQ(e->elementType(), 5);
    // 140 / 13 is about 10.8 and rounds to 11, giving 143; 70 / 13 is about 5.4 and rounds to 5,
    // giving 65.
    EXPECT_EQ(e->positionX(), 143);
    EXPECT_EQ(e->positionY(), 65);
}

TEST_F(GraphicsSceneContextMenuTest, RightClickOnEmptySpaceOpensTheMenuAndCreatesThere)
{
    // Arranged before the click because the popup opens while the event is being sent. The texts
    // it showed can be read once the click has returned.
    Answer<QStringList> const shown = answerNextPopupMenu("Добавить константу");
    rightClick(QPointF(260, 195));

    EXPECT_EQ(withoutPaste(shown->value()), withoutPaste(editingEntries(scene())));
    ASSERT_EQ(scene()->constantItems().size(), 1);
    Constant const* c = scene()->constantItems().first();
    // 260 and 195 are 20 and 15 grid steps, so snapping leaves the clicked point as it is.
    EXPECT_EQ(c->positionX(), 260);
    EXPECT_EQ(c->positionY(), 195);
}

TEST_F(GraphicsSceneContextMenuTest, WhileDrawingOrSimulatingWithNothingSetNoSceneMenuOpens)
{
    scene()->createElement(3, QPointF(130, 130));
    Element* e = scene()->elementItems().first();
    AbstractPin* pin = e->outputs().typedPins().first();
    // Starting a wire at the pin's own position puts the diagram into the drawing state without
    // any mouse events.
    pin->beginWiring(QPoint(pin->pinX(), pin->pinY()));
    expectNoPopupDuring([&] { rightClick(QPointF(600, 500)); });
    // Drawing has to end here, or the second half would pass because of the wire and not because
    // of the simulation.
    diagram->wiringCommandHolder()->cancel();

    // No breakpoint, watch or forced value is set, so at the top level the simulation menu would
    // have no entries.
    simulation->running.set(true);
    expectNoPopupDuring([&] { rightClick(QPointF(600, 500)); });
}

struct SimulationMenuCase {
    char const* name;
    bool breakpoints;
    bool watched;
    bool forced;
    // Opens the menu inside the block, which adds the exit entry at the end.
    bool inside;
    QStringList entries;
};

void PrintTo(SimulationMenuCase const& c, std::ostream* os)
{
    *os << c.name;
}

class GraphicsSceneSimulationMenu : public GraphicsSceneContextMenuTest,
                                    public ::testing::WithParamInterface<SimulationMenuCase> {};

TEST_P(GraphicsSceneSimulationMenu, OffersToClearWhatIsSet)
{
    SimulationMenuCase const& c = GetParam();
    Composite* block = addBlock(false);
    simulation->running.set(true);
    // The breakpoint sits on the block in the outer scene, yet the AllSetInside case expects its
    // clearing entry inside the block: the entries follow the state of the whole simulation, not
    // of the scene shown.
    simulation->setBreakpoint(block, c.breakpoints);
    simulation->watched.set(c.watched);
    simulation->forced.set(c.forced);
    EXPECT_EQ(simulationEntries(c.inside ? block->innerScene() : scene()), c.entries);
}

// With nothing set at the top level the list is empty, without even a separator. BreakpointsOnly
// and ForcedInside show that each setting brings its own entry and no other.
INSTANTIATE_TEST_SUITE_P(
    States, GraphicsSceneSimulationMenu,
    ::testing::Values(
        SimulationMenuCase{"NothingSet", false, false, false, false, {}},
        SimulationMenuCase{"AllSetInside",
                           true,
                           true,
                           true,
                           true,
                           {"Убрать все точки останова", "Убрать все контрольные точки",
                            "Освободить все значения", "Выйти из блока"}},
        SimulationMenuCase{"BreakpointsOnly", true, false, false, false, {"Убрать все точки останова"}},
        SimulationMenuCase{"ForcedInside", false, false, true, true, {"Освободить все значения", "Выйти из блока"}}),
    [](::testing::TestParamInfo<SimulationMenuCase> const& info) { return std::string(info.param.name); });

TEST_F(GraphicsSceneContextMenuTest, SimulationEntriesClearTheirSettings)
{
    Composite* block = addBlock(false);
    simulation->running.set(true);
    simulation->setBreakpoint(block, true);
    simulation->watched.set(true);
    simulation->forced.set(true);
    QMenu menu;
    scene()->appendSimulationMenuActions(&menu, window.get());
    // actions() returns a list by value, so the loop is not disturbed if an entry changes the
    // menu. At the top level there is no exit entry among them.
    for (QAction* entry : menu.actions())
        entry->trigger();
    EXPECT_FALSE(simulation->hasBreakpoints());
    EXPECT_FALSE(simulation->hasWatchpoints());
    EXPECT_FALSE(simulation->hasForcedNets());
}

} // namespace
