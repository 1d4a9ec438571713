/*
 * Sets up a small target database for the diagram checks and holds the two assertions by which
 * their tests judge a check. SetUp writes the database file, opens it and hands it to the database
 * items through a static pointer, which TearDown clears again. The helpers that add items put them
 * into a given scene and leave them to it. The assertions then run the check, show it in the test
 * window and compare the selection and the requests recorded by the view.
 */
#include "DiagramCheckTest.h"

#include "SqliteFixture.h"

#include "editor/DiagramCheckAbstract.h"
#include "items/AbstractDbItem.h"
#include "items/AbstractPin.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/ItemRects.h"
#include "items/OutputAddress.h"
#include "settings/Settings.h"

#include <QRectF>
#include <QSet>
#include <QStringList>

namespace {

// The tests refer to these rows by ID and Value, so a change here changes their verdicts: record
// 20 holds 7, which is why a constant of 8 counts as changed.
QStringList const diagramCheckDatabase = {
    "CREATE TABLE targets (id, Name_ru, Name_en, KVX_version, RecNum, Img)",
    "INSERT INTO targets VALUES (1, 'Контроллер', 'Controller', 1, 1, NULL)",
    "CREATE TABLE target1 (ID, ParentID, IsGroup, IsAddress, Name_ru, Name_en, ShortName_ru, "
    "ShortName_en, Value, RO, BIT, PERM, RecNum)",
    "INSERT INTO target1 VALUES (1, 0, 1, 1, 'Регистры', 'Registers', '', '', 0, 0, 0, 0, 1)",
    "INSERT INTO target1 VALUES (10, 1, 0, 1, 'Вход 1', 'Input 1', 'ВХ1', 'DI1', 100, 1, 0, 0, 2)",
    "INSERT INTO target1 VALUES (11, 1, 0, 1, 'Выход 1', 'Output 1', 'ВЫХ1', 'DO1', 200, 0, 0, 0, 3)",
    "INSERT INTO target1 VALUES (2, 0, 1, 0, 'Числа', 'Numbers', '', '', 0, 0, 0, 0, 4)",
    "INSERT INTO target1 VALUES (20, 2, 0, 0, 'Число пи', 'Pi number', 'ПИ', 'PI', 7, 0, 0, 0, 5)",
    "INSERT INTO targets VALUES (2, 'Контроллер 2', 'Controller 2', 1, 2, NULL)",
    "CREATE TABLE target2 (ID, ParentID, IsGroup, IsAddress, Name_ru, Name_en, ShortName_ru, "
    "ShortName_en, Value, RO, BIT, PERM, RecNum)",
    "INSERT INTO target2 VALUES (1, 0, 1, 1, 'Регистры', 'Registers', '', '', 0, 0, 0, 0, 1)",
    "INSERT INTO target2 VALUES (11, 1, 0, 1, 'Выход 7', 'Output 7', 'ВЫХ7', 'DO7', 200, 0, 0, 0, 2)",
};

// Joins the selections of all scenes in the tree, so a change at a deeper level shows up as well.
QSet<AbstractComponent*> selectionInCheckedTree(GraphicsScene* top)
{
    QSet<AbstractComponent*> selected;
    for (GraphicsScene const* s : top->sceneTree())
        selected += s->selectedComponents();
    return selected;
}

} // namespace

void DiagramCheckTest::SetUp()
{
    EditorTest::SetUp();
    QString const path = dir.filePath("main.sqlite");
    // The tables have to be in the file before Database opens it.
    runSqlite(path, diagramCheckDatabase);
    database = std::make_unique<Database>(path, uniqueConnectionName());
    AbstractDbItem::setTargetDatabase(database.get());
    // The expected messages are Russian texts, so the language is set explicitly.
    Settings::instance()->Application.Locale.set("ru");
}

void DiagramCheckTest::TearDown()
{
    // The base class is torn down while the database is still open. The static pointer is cleared
    // before the database is destroyed, so it does not dangle in between.
    EditorTest::TearDown();
    AbstractDbItem::setTargetDatabase(nullptr);
    database.reset();
}

void DiagramCheckTest::expectPass(DiagramCheckAbstract& check)
{
    EXPECT_TRUE(check.check());
    QSet<AbstractComponent*> const before = selectionInCheckedTree(scene());
    // Drops the requests of an earlier expectFinding in the same test, which would otherwise count
    // against this check.
    window->view()->visibilityRequests.clear();
    check.show(window.get());
    // The selection has to be unchanged, not empty: a finding shown earlier in the test may have
    // left components selected.
    EXPECT_EQ(selectionInCheckedTree(scene()), before);
    EXPECT_TRUE(window->view()->visibilityRequests.empty());
    EXPECT_TRUE(window->comparedComposites.empty());
}

void DiagramCheckTest::expectFinding(DiagramCheckAbstract& check, QString const& message,
                                     QVector<AbstractComponent*> const& shown)
{
    // The scene is taken from the first component below. A failed ASSERT leaves just this helper;
    // the calling test runs on.
    ASSERT_FALSE(shown.isEmpty());
    ASSERT_FALSE(check.check());
    EXPECT_EQ(check.message(), message);
    // With everything selected beforehand, a check that merely added its components to the
    // selection would fail the comparison at the end.
    for (GraphicsScene* s : scene()->mutableSceneTree())
        s->selectAll();
    window->view()->visibilityRequests.clear();
    check.show(window.get());
    GraphicsScene* where = shown.first()->graphicsScene();
    QVector<QRectF> rects;
    for (AbstractComponent* c : shown)
        rects.append(boundingRectWithChildren(c));
    // Stops here unless there is exactly one request, as the next lines read element 0.
    ASSERT_EQ(window->view()->visibilityRequests.size(), 1u);
    EXPECT_EQ(window->view()->visibilityRequests[0].first, where);
    EXPECT_EQ(window->view()->visibilityRequests[0].second, rects);
    QSet<AbstractComponent*> const expected(shown.begin(), shown.end());
    // The selection is a set, so order is tested by the rectangles alone.
    EXPECT_EQ(where->selectedComponents(), expected);
}

Element* DiagramCheckTest::addElement(GraphicsScene* in, int x, int inputs, int outputs)
{
    auto element = std::make_unique<Element>(3, inputs, outputs, 52, in);
    element->setPosition(x, 0);
    // The unique_ptr holds the element until the scene has it; release() then gives up ownership,
    // so it is not deleted twice.
    element->addToScene();
    return element.release();
}

HorWire* DiagramCheckTest::joinPins(int y, QVector<AbstractPin*> const& pins)
{
    // Takes the scene from the first pin, so pins must not be empty.
    HorWire* wire = addHorWire(pins.first()->component()->graphicsScene(), y);
    for (AbstractPin* pin : pins)
        pin->connect(wire);
    return wire;
}

Constant* DiagramCheckTest::addDbConstant(GraphicsScene* in, int y, unsigned short value)
{
    Constant* constant = addFake<Constant>(in, 0, y);
    // Sets the fields by hand instead of loading the record, which lets the value differ from the
    // one in the database.
    constant->setDbId(20);
    constant->setValue(value);
    constant->setName("PI");
    return constant;
}

OutputAddress* DiagramCheckTest::addOutputRegister(GraphicsScene* in, int y, unsigned int id)
{
    OutputAddress* terminal = addFake<OutputAddress>(in, 0, y);
    // Needs the target database that SetUp installs.
    terminal->fillFromDb(id);
    return terminal;
}
