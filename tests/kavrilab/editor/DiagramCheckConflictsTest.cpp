// The checks of things that must be unique: the source of a net, the register an output writes,
// the internal output of a composite pin, and the inside that a composite name stands for.

#include "DiagramCheckTest.h"

#include "editor/DiagramCheckCompositeConflict.h"
#include "editor/DiagramCheckInternalOutConflict.h"
#include "editor/DiagramCheckNetSourceConflict.h"
#include "editor/DiagramCheckOutAddressConflict.h"
#include "items/Composite.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"

namespace {

QString const netSourceConflictMessage = "Сеть подключена более чем к одному выходу.";
QString const outAddressConflictMessage =
    "На диаграмме обнаружено множественное использование одного и того же регистра записи:";
QString const internalOutConflictMessage =
    "На диаграмме обнаружено множественное использование одного и того же внешнего выхода составного блока:";
QString const compositeConflictMessage =
    "На диаграмме присутствуют составные блоки с одинаковым именем, но разным содержимым.";

class ConflictChecks : public DiagramCheckTest {
protected:
    // An element output driving a wire at y with a label of the text; the wire.
    HorWire* drivenWire(GraphicsScene* in, int y, QString const& text)
    {
        HorWire* wire = joinPins(y, {addElement(in, 0, 0, 1)->outputs().typedPins()[0]});
        addHorWireLabel(in, wire, 100, y, text);
        return wire;
    }
};

TEST_F(ConflictChecks, NetSourceConflictSelectsTheWholeNetWithItsLabels)
{
    // A net with one source and one sink first, which passes.
    Element* sink = addElement(scene(), 300, 1, 0);
    HorWire* fine =
        joinPins(26, {addElement(scene(), 0, 0, 1)->outputs().typedPins()[0], sink->inputs().typedPins()[0]});
    addHorWireLabel(scene(), fine, 100, 26, "F");
    // An element output and a constant on two wires joined by a vertical wire.
    HorWire* top = joinPins(130, {addElement(scene(), 0, 0, 1)->outputs().typedPins()[0]});
    HorWire* bottom = joinPins(182, {addFake<Constant>(scene(), 0, 182)});
    VerWire* joint = addVerWire(scene(), 200, {top, bottom});
    HorWireLabel* onTop = addHorWireLabel(scene(), top, 100, 130, "N");
    VerWireLabel* onJoint = addVerWireLabel(scene(), joint, 200, 156, "N");
    DiagramCheckNetSourceConflict check(scene());
    // The passing net stays unselected: only the finding's components are.
    expectFinding(check, netSourceConflictMessage, {top, joint, bottom, onTop, onJoint});
}

TEST_F(ConflictChecks, NetSourceConflictJoinsLabelsWithinOneSceneLevelOnly)
{
    drivenWire(scene(), 26, "N");
    GraphicsScene* inner = addComposite(scene(), 400, 0, "K")->innerScene();
    HorWire* first = drivenWire(inner, 26, "N");
    DiagramCheckNetSourceConflict check(scene());
    expectPass(check);
    HorWire* second = drivenWire(inner, 78, "N");
    // The group found last represents the net and leads its wires.
    expectFinding(check, netSourceConflictMessage,
                  {second, first, second->labels().first(), first->labels().first()});
}

TEST_F(ConflictChecks, OutAddressConflictQuotesTheRepeatingTerminal)
{
    OutputAddress* first = addOutputRegister(scene(), 0, 10);
    addOutputRegister(scene(), 52, 11);
    // Another record with the same address shows its own stored name.
    auto* repeat = addFake<OutputAddress>(scene(), 0, 104);
    repeat->setDbId(99);
    repeat->setValue(100);
    repeat->setShortNameEn("OLD");
    DiagramCheckOutAddressConflict check(scene());
    expectFinding(check, outAddressConflictMessage + "\n\"OLD\"", {first, repeat});
    // Run again after the repair, the check starts afresh.
    repeat->setValue(300);
    expectPass(check);
}

TEST_F(ConflictChecks, OutAddressConflictAcrossLevelsSelectsOnlyTheNestedScene)
{
    addOutputRegister(scene(), 0, 10);
    GraphicsScene* inner = addComposite(scene(), 400, 0, "K")->innerScene();
    addOutputRegister(inner, 0, 11);
    OutputAddress* nested = addOutputRegister(inner, 52, 10);
    DiagramCheckOutAddressConflict check(scene());
    expectFinding(check, outAddressConflictMessage + "\n\"ВХ1\"", {nested});
}

// The repeated register is named from the table of the device type it was found on, in the
// language in use. Once the diagram is of another type, whose table names another register by the
// same record, the finding tells the register as its terminal showed it: a scene is made for a
// diagram before the diagram takes it with its device type, as a copy is made.
TEST_F(ConflictChecks, OutAddressConflictNamesNoRegisterOfAnotherDeviceType)
{
    auto made = std::make_unique<GraphicsScene>(diagram.get());
    GraphicsScene* const checked = made.get();
    addOutputRegister(checked, 0, 11);
    addOutputRegister(checked, 52, 11);
    DiagramCheckOutAddressConflict check(checked);
    ASSERT_FALSE(check.check());
    QString const told = outAddressConflictMessage + "\n\"ВЫХ1\"";
    EXPECT_EQ(check.message().toStdString(), told.toStdString());

    window->view()->setScene(nullptr);
    diagram->setScene(std::move(made), 2);
    window->view()->showScene(diagram->scene());
    ASSERT_EQ(diagram->scene(), checked);
    EXPECT_EQ(check.message().toStdString(), told.toStdString());
}

TEST_F(ConflictChecks, InternalOutConflictWithinOneCompositeOnly)
{
    Composite* k = addComposite(scene(), 400, 0, "K");
    Composite* l = addComposite(scene(), 800, 0, "L");
    addFake<InternalOutput>(k->innerScene(), 0, 0)->setName("a");
    InternalOutput* first = addFake<InternalOutput>(l->innerScene(), 0, 0);
    first->setName("a");
    DiagramCheckInternalOutConflict check(scene());
    expectPass(check);
    addFake<InternalOutput>(l->innerScene(), 0, 52)->setName("A");
    expectPass(check);
    InternalOutput* repeat = addFake<InternalOutput>(l->innerScene(), 0, 104);
    repeat->setName("a");
    expectFinding(check, internalOutConflictMessage + "\n\"a\"", {first, repeat});
}

class CompositeConflictCheck : public DiagramCheckTest {
protected:
    // A composite at x whose inside holds one element at elementX.
    Composite* compositeHolding(GraphicsScene* in, int x, QString const& name, int elementX)
    {
        Composite* composite = addComposite(in, x, 0, name);
        addElement(composite->innerScene(), elementX, 1, 1);
        return composite;
    }
};

TEST_F(CompositeConflictCheck, EqualInsidesAndNamesOfAnotherCasePass)
{
    compositeHolding(scene(), 0, "K", 13);
    compositeHolding(scene(), 400, "K", 13);
    // Empty inside, but another name.
    addComposite(scene(), 800, 0, "k");
    // One name at two levels, equal insides.
    Composite* outer = addComposite(scene(), 1200, 0, "M");
    compositeHolding(outer->innerScene(), 0, "L", 13);
    compositeHolding(scene(), 1600, "L", 13);
    DiagramCheckCompositeConflict check(scene());
    EXPECT_TRUE(check.check());
    check.show(window.get());
    EXPECT_TRUE(window->comparedComposites.empty());
}

TEST_F(CompositeConflictCheck, DifferentInsidesGoToTheComparisonFirstMetFirst)
{
    // Made before the top-level one, but met after it: the scene tree starts at the top level.
    Composite* outer = addComposite(scene(), 0, 0, "L");
    Composite* nested = compositeHolding(outer->innerScene(), 0, "K", 13);
    Composite* top = compositeHolding(scene(), 400, "K", 26);
    DiagramCheckCompositeConflict check(scene());
    ASSERT_FALSE(check.check());
    EXPECT_EQ(check.message(), compositeConflictMessage);
    EXPECT_TRUE(window->comparedComposites.empty());
    check.show(window.get());
    ASSERT_EQ(window->comparedComposites.size(), 1u);
    EXPECT_EQ(window->comparedComposites[0], (QList<Composite*>{top, nested}));
    EXPECT_TRUE(window->view()->visibilityRequests.empty());
}

} // namespace
