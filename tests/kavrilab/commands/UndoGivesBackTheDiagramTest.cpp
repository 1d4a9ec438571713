// Every kind of edit, undone, gives back the very diagram it started from, and redone the very
// diagram it made: compared as a canonical dump of every scene (each item with its place, number,
// pins and texts, each wire with its extent, each net as the pins it joins, the frame), which does
// not depend on the order in which the scenes keep their items.

#include "EditorTest.h"
#include "FakeWires.h"
#include "SimulatedDiagrams.h"

#include "commands/CommandBlockWidth.h"
#include "commands/CommandMove.h"
#include "commands/UndoStack.h"
#include "commands/WireSplittingCommand.h"
#include "items/AbstractBlock.h"
#include "items/AbstractBlockPin.h"
#include "items/AbstractComponentWithPins.h"
#include "items/AbstractCompositePin.h"
#include "items/AbstractPin.h"
#include "items/AbstractWire.h"
#include "items/AbstractWireLabel.h"
#include "items/AddressItem.h"
#include "items/CommentLabel.h"
#include "items/Composite.h"
#include "items/CompositeIn.h"
#include "items/CompositeSideIn.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/InternalPinItem.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>

#include <functional>
#include <ostream>
#include <typeinfo>

namespace {

constexpr unsigned short andType = 3;

// Names a pin by its coordinates, so the dump holds no pointers, which could differ although the
// diagram is the same.
QString pinText(AbstractPin const* pin)
{
    return QStringLiteral("(%1,%2)").arg(pin->pinX()).arg(pin->pinY());
}

// What the item shows or stores as text: a block's title and its pins' names, a label's net name,
// a constant's value and name, a register's address and name, an internal terminal's pin name, a
// comment's text.
QString textsOf(AbstractComponent const* c)
{
    QStringList texts;
    // These tests are not exclusive: an item that passes several casts adds its texts for each, in
    // this order.
    if (auto* block = dynamic_cast<AbstractBlock const*>(c)) {
        texts << block->titleText();
        for (AbstractBlockPin* pin : block->blockPins())
            texts << pin->name();
    }
    if (auto* label = dynamic_cast<AbstractWireLabel const*>(c))
        texts << label->text();
    // The number is written in decimal, so the 0x1234 of the set-up appears as 4660.
    if (auto* constant = dynamic_cast<Constant const*>(c))
        texts << QString::number(constant->value()) << constant->name();
    if (auto* address = dynamic_cast<AddressItem const*>(c))
        texts << QString::number(address->value()) << address->shortNameEn();
    if (auto* terminal = dynamic_cast<InternalPinItem const*>(c))
        texts << terminal->name();
    if (auto* comment = dynamic_cast<CommentLabel const*>(c))
        texts << comment->properties().text;
    // Each text gets its own quotes: a and b give "a" "b" after a leading space. An item with one
    // empty text still gives "", which keeps it apart from an item that has no texts.
    return texts.isEmpty() ? QString()
                           : QStringLiteral(" \"") + texts.join(QStringLiteral("\" \"")) + QLatin1Char('"');
}

// One line per item and per net of the scene, sorted.
QStringList dumpOf(GraphicsScene const* scene)
{
    QStringList lines{QStringLiteral("frame %1x%2").arg(scene->frameRect().width()).arg(scene->frameRect().height())};
    // A net is met again at every wire that belongs to it; the set keeps its line once.
    QSet<QString> nets;
    for (AbstractComponent* c : scene->components()) {
        // typeid of the dereferenced pointer gives the item's actual class. The spelling of the
        // name depends on the compiler, which does not matter because dumps are compared only
        // within one run.
        QString line = QStringLiteral("%1@%2,%3")
                           .arg(QString::fromLatin1(typeid(*c).name()))
                           .arg(c->positionX())
                           .arg(c->positionY());
        if (auto* block = dynamic_cast<AbstractBlock*>(c))
            line += QStringLiteral(" #") + block->idNumberText();
        line += textsOf(c);
        if (auto* wire = dynamic_cast<AbstractWire*>(c)) {
            line += QStringLiteral(" at %1 from %2 to %3")
                        .arg(wire->coordinate())
                        .arg(wire->startCoordinate())
                        .arg(wire->endCoordinate());
            QStringList joined;
            // The pins of a net are gathered from its horizontal wires alone; starting from a
            // vertical wire gives the same list.
            for (HorWire* part : wire->netHorWires())
                for (AbstractPin* pin : part->pins())
                    joined << pinText(pin);
            // Without sorting, a net whose wires or pins are listed in another order after an undo
            // would count as changed.
            joined.sort();
            nets.insert(QStringLiteral("net ") + joined.join(QLatin1Char(' ')));
        }
        // The mark after each pin tells whether a wire is attached (w) or not (-), so a pin that
        // comes back at its place but unconnected makes the dumps differ.
        if (auto* withPins = dynamic_cast<AbstractComponentWithPins*>(c))
            for (AbstractPin* pin : withPins->pins())
                line += QLatin1Char(' ') + pinText(pin) + (pin->wire() ? QStringLiteral("w") : QStringLiteral("-"));
        lines << line;
    }
    // The set gives its values in no fixed order, so they have to be added before the final sort.
    lines += nets.values();
    lines.sort();
    return lines;
}

// Register 100 -> NOT 4 -> NOT 2 -> net "Давление" -> composite 7 "pass" (a -> NOT 3 on net
// "внутри" -> q) -> register 200, a constant 0x1234 on a wire of its own, and a comment.
class UndoGivesBackTheDiagram;

// An edit takes the fixture itself, which is why that class is declared ahead of this struct.
struct EditCase {
    char const* name;
    std::function<void(UndoGivesBackTheDiagram&)> edit;
};

// GoogleTest finds this function through the argument's type and prints the case by name instead
// of as raw bytes.
void PrintTo(EditCase const& c, std::ostream* os)
{
    *os << c.name;
}

// Builds one diagram with blocks, a composite, a constant, a comment and labelled nets, so that
// each edit has something to act on and the dump has every kind of text to compare.
class UndoGivesBackTheDiagram : public EditorTest, public ::testing::WithParamInterface<EditCase> {
public:
    // The edits of the table reach the diagram as the test does.
    using EditorTest::diagram;
    using EditorTest::scene;
    using EditorTest::undoStack;

    // Uses the direct setters, not the undoable ones: the test expects the undo stack to be empty
    // again after a single undo, so nothing done here may leave an entry on it.
    void SetUp() override
    {
        EditorTest::SetUp();
        SimulatedDiagrams::RegisterWires const wires = SimulatedDiagrams::addRegisterWires(scene(), 100, 200);
        // This wire joins the two halves: the chain ends on it and the composite takes its input
        // from it, so both have to be built after it.
        middle = addHorWire(scene(), 52);
        chain =
            SimulatedDiagrams::addNotChain(scene(), {BlockIdNumber(4), BlockIdNumber(2)}, wires.in, middle);
        composite = SimulatedDiagrams::addChainComposite(scene(), BlockIdNumber(7), {BlockIdNumber(3)},
                                                         middle, wires.out);
        addHorWireLabel(scene(), middle, 1066, 52, QStringLiteral("Давление"));
        GraphicsScene* inside = composite->innerScene();
        addHorWireLabel(inside, inside->horWireItems().first(), 91, 52, QStringLiteral("внутри"));
        constant = new Constant(scene());
        constant->setPosition(130, 260);
        constant->addToScene();
        constant->connect(addHorWire(scene(), 260));
        constant->setValue(0x1234);
        comment = new CommentLabel(scene());
        comment->setPosition(390, 390);
        CommentLabelProperties properties = comment->properties();
        properties.text = QStringLiteral("Насос\nвключён");
        comment->setProperties(properties);
        comment->addToScene();
        // The first dump is then taken after an update pass, as all later ones are.
        pumpUpdatePass();
    }

    // Every scene of the diagram, outermost first.
    std::string dump() const
    {
        // Lines are sorted within a scene but not across scenes, so the composite's inner scene
        // keeps a section of its own, and a change inside it shows even when the outer scene stays
        // the same.
        QStringList scenes;
        for (GraphicsScene const* s : scene()->sceneTree())
            scenes << dumpOf(s).join(QLatin1Char('\n'));
        return scenes.join(QStringLiteral("\n--- scene\n")).toStdString();
    }

    // After the set-up only the edits read these pointers, and an edit runs once, before undo and
    // redo take items out of the scene or put them back.
    HorWire* middle = nullptr;
    QVector<Element*> chain;
    Composite* composite = nullptr;
    Constant* constant = nullptr;
    CommentLabel* comment = nullptr;
};

// Takes a dump before and after the edit, then expects each undo to give the first and each redo
// the second.
TEST_P(UndoGivesBackTheDiagram, UndoneAndRedone)
{
    std::string const before = dump();
    GetParam().edit(*this);
    pumpUpdatePass();
    std::string const after = dump();
    // An edit that did nothing would pass all the comparisons below, so it is stopped here.
    ASSERT_NE(after, before) << "the edit changed the diagram";
    ASSERT_TRUE(undoStack()->canUndo());

    // The second round undoes what redo made rather than what the edit made, so it catches a redo
    // that restores the look of the diagram but not what the next undo needs.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        undoStack()->undo();
        pumpUpdatePass();
        EXPECT_EQ(dump(), before);
        // An edit made of several commands has to reach the stack as one entry, or one undo would
        // take back only a part of it.
        EXPECT_FALSE(undoStack()->canUndo()) << "one edit, one entry";
        undoStack()->redo();
        pumpUpdatePass();
        EXPECT_EQ(dump(), after);
    }
}

// The last argument turns the case name into the test name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Edits, UndoGivesBackTheDiagram,
    ::testing::Values(
        EditCase{"DeleteEverything",
                 [](UndoGivesBackTheDiagram& t) {
                     t.scene()->selectAll();
                     t.scene()->deleteSelection();
                 }},
        EditCase{"DeleteABlockInTheMiddleOfAChain",
                 [](UndoGivesBackTheDiagram& t) {
                     t.chain[1]->setSelectionState(true);
                     t.scene()->deleteSelection();
                 }},
        EditCase{"DeleteTheComposite",
                 [](UndoGivesBackTheDiagram& t) {
                     // The dump covers inner scenes too, so undo has to bring back what the
                     // composite contains as well as the block itself.
                     t.composite->setSelectionState(true);
                     t.scene()->deleteSelection();
                 }},
        EditCase{"DeleteInsideTheComposite",
                 [](UndoGivesBackTheDiagram& t) {
                     // The deletion happens in the inner scene, yet it must be undone through the
                     // same stack as edits of the outer one.
                     t.composite->innerScene()->selectAll();
                     t.composite->innerScene()->deleteSelection();
                 }},
        EditCase{"MoveABlockWithItsWires",
                 [](UndoGivesBackTheDiagram& t) {
                     t.chain[0]->setSelectionState(true);
                     // Both distances are multiples of the grid step 13: two steps and three.
                     t.scene()->pushCommand(std::make_unique<CommandMove>(26, 39, t.scene()));
                 }},
        EditCase{"PasteACopyOfEverything",
                 [](UndoGivesBackTheDiagram& t) {
                     t.scene()->selectAll();
                     // The copy passes through its byte form, so what is pasted is read back from
                     // data and not taken from the selected items.
                     QByteArray const copy = t.scene()->copySelection()->toByteArray();
                     t.scene()->paste(copy, 0, 520, nullptr);
                 }},
        EditCase{"CreateAnElement", [](UndoGivesBackTheDiagram& t) { t.scene()->createElement(andType, {780, 390}); }},
        EditCase{"CreateAComposite", [](UndoGivesBackTheDiagram& t) { t.scene()->createComposite({780, 390}); }},
        EditCase{"WidenABlock",
                 [](UndoGivesBackTheDiagram& t) {
                     // The new width is worked out from the present bounding rectangle, cut to a
                     // whole number, so the block is asked to grow whatever its size.
                     t.undoStack()->push(std::make_unique<CommandBlockWidth>(
                         t.chain[0], static_cast<int>(t.chain[0]->boundingRect().width()) + 26));
                 }},
        EditCase{"SplitAWire",
                 [](UndoGivesBackTheDiagram& t) {
                     // Rounds the middle of the wire down to a multiple of 13. From 52 to 195 the
                     // sum is 247, 247 / 26 gives 9, and 9 * 13 is 117, the grid point below
                     // 123.5. Dividing first is what drops the remainder.
                     t.undoStack()->push(std::make_unique<WireSplittingCommand<HorWire>>(
                         t.middle, (t.middle->startCoordinate() + t.middle->endCoordinate()) / 26 * 13));
                 }},
        EditCase{"RenumberTheBlocks", [](UndoGivesBackTheDiagram& t) { t.diagram->renumberElements(); }},
        EditCase{"FitTheFrame", [](UndoGivesBackTheDiagram& t) { t.scene()->adjustFrame(); }},
        EditCase{"RenameTheNet",
                 [](UndoGivesBackTheDiagram& t) { t.middle->renameNet(QStringLiteral("Расход")); }},
        EditCase{"RenameACompositePinWithItsTerminal",
                 [](UndoGivesBackTheDiagram& t) {
                     // A failed assertion leaves only this function; the test itself goes on to
                     // its check that the dump changed. The pin's name and the terminal's name are
                     // both in the dump, in different scenes, and one undo has to restore the two
                     // together.
                     ASSERT_TRUE(
                         t.composite->inputSide()->typedPins()[0]->undoableSetText(QStringLiteral("b")));
                 }},
        EditCase{"ChangeTheConstant",
                 [](UndoGivesBackTheDiagram& t) {
                     t.constant->undoableSetConstant(0xFFFFFFFF, 0x8000, QString());
                 }},
        EditCase{"RewriteTheComment",
                 [](UndoGivesBackTheDiagram& t) {
                     // Starts from the present properties and changes the text alone, since the
                     // whole set is handed over at once.
                     CommentLabelProperties properties = t.comment->properties();
                     properties.text = QStringLiteral("Насос выключен");
                     t.comment->undoableSetProperties(properties);
                 }}),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace
