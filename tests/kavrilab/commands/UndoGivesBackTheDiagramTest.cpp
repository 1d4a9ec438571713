// Every kind of edit, undone, gives back the very diagram it started from, and redone the very
// diagram it made: compared as a canonical dump of every scene (each item with its place, number
// and pins, each wire with its extent, each net as the pins it joins, the frame), which does not
// depend on the order in which the scenes keep their items.

#include "EditorTest.h"
#include "FakeWires.h"
#include "SimulatedDiagrams.h"

#include "commands/CommandBlockWidth.h"
#include "commands/CommandMove.h"
#include "commands/UndoStack.h"
#include "commands/WireSplittingCommand.h"
#include "items/AbstractBlock.h"
#include "items/AbstractComponentWithPins.h"
#include "items/AbstractPin.h"
#include "items/AbstractWire.h"
#include "items/Composite.h"
#include "items/Element.h"
#include "items/HorWire.h"

#include <QByteArray>
#include <QSet>
#include <QStringList>

#include <functional>
#include <ostream>
#include <typeinfo>

namespace {

constexpr unsigned short andType = 3;

QString pinText(AbstractPin const* pin)
{
    return QStringLiteral("(%1,%2)").arg(pin->pinX()).arg(pin->pinY());
}

// One line per item and per net of the scene, sorted.
QStringList dumpOf(GraphicsScene const* scene)
{
    QStringList lines{QStringLiteral("frame %1x%2").arg(scene->frameRect().width()).arg(scene->frameRect().height())};
    QSet<QString> nets;
    for (AbstractComponent* c : scene->components()) {
        QString line = QStringLiteral("%1@%2,%3")
                           .arg(QString::fromLatin1(typeid(*c).name()))
                           .arg(c->positionX())
                           .arg(c->positionY());
        if (auto* block = dynamic_cast<AbstractBlock*>(c))
            line += QStringLiteral(" #") + block->idNumberText();
        if (auto* wire = dynamic_cast<AbstractWire*>(c)) {
            line += QStringLiteral(" at %1 from %2 to %3")
                        .arg(wire->coordinate())
                        .arg(wire->startCoordinate())
                        .arg(wire->endCoordinate());
            QStringList joined;
            for (HorWire* part : wire->netHorWires())
                for (AbstractPin* pin : part->pins())
                    joined << pinText(pin);
            joined.sort();
            nets.insert(QStringLiteral("net ") + joined.join(QLatin1Char(' ')));
        }
        if (auto* withPins = dynamic_cast<AbstractComponentWithPins*>(c))
            for (AbstractPin* pin : withPins->pins())
                line += QLatin1Char(' ') + pinText(pin) + (pin->wire() ? QStringLiteral("w") : QStringLiteral("-"));
        lines << line;
    }
    lines += nets.values();
    lines.sort();
    return lines;
}

// Register 100 -> NOT 4 -> NOT 2 -> composite 7 { NOT 3 } -> register 200.
class UndoGivesBackTheDiagram;

struct EditCase {
    char const* name;
    std::function<void(UndoGivesBackTheDiagram&)> edit;
};

void PrintTo(EditCase const& c, std::ostream* os)
{
    *os << c.name;
}

class UndoGivesBackTheDiagram : public EditorTest, public ::testing::WithParamInterface<EditCase> {
public:
    // The edits of the table reach the diagram as the test does.
    using EditorTest::diagram;
    using EditorTest::scene;
    using EditorTest::undoStack;

    void SetUp() override
    {
        EditorTest::SetUp();
        SimulatedDiagrams::RegisterWires const wires = SimulatedDiagrams::addRegisterWires(scene(), 100, 200);
        middle = addHorWire(scene(), 52);
        chain =
            SimulatedDiagrams::addNotChain(scene(), {BlockIdNumber(4), BlockIdNumber(2)}, wires.in, middle);
        composite = SimulatedDiagrams::addChainComposite(scene(), BlockIdNumber(7), {BlockIdNumber(3)},
                                                         middle, wires.out);
        pumpUpdatePass();
    }

    // Every scene of the diagram, outermost first.
    std::string dump() const
    {
        QStringList scenes;
        for (GraphicsScene const* s : scene()->sceneTree())
            scenes << dumpOf(s).join(QLatin1Char('\n'));
        return scenes.join(QStringLiteral("\n--- scene\n")).toStdString();
    }

    HorWire* middle = nullptr;
    QVector<Element*> chain;
    Composite* composite = nullptr;
};

TEST_P(UndoGivesBackTheDiagram, UndoneAndRedone)
{
    std::string const before = dump();
    GetParam().edit(*this);
    pumpUpdatePass();
    std::string const after = dump();
    ASSERT_NE(after, before) << "the edit changed the diagram";
    ASSERT_TRUE(undoStack()->canUndo());

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        undoStack()->undo();
        pumpUpdatePass();
        EXPECT_EQ(dump(), before);
        EXPECT_FALSE(undoStack()->canUndo()) << "one edit, one entry";
        undoStack()->redo();
        pumpUpdatePass();
        EXPECT_EQ(dump(), after);
    }
}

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
                     t.composite->setSelectionState(true);
                     t.scene()->deleteSelection();
                 }},
        EditCase{"DeleteInsideTheComposite",
                 [](UndoGivesBackTheDiagram& t) {
                     t.composite->innerScene()->selectAll();
                     t.composite->innerScene()->deleteSelection();
                 }},
        EditCase{"MoveABlockWithItsWires",
                 [](UndoGivesBackTheDiagram& t) {
                     t.chain[0]->setSelectionState(true);
                     t.scene()->pushCommand(std::make_unique<CommandMove>(26, 39, t.scene()));
                 }},
        EditCase{"PasteACopyOfEverything",
                 [](UndoGivesBackTheDiagram& t) {
                     t.scene()->selectAll();
                     QByteArray const copy = t.scene()->copySelection()->toByteArray();
                     t.scene()->paste(copy, 0, 520, nullptr);
                 }},
        EditCase{"CreateAnElement", [](UndoGivesBackTheDiagram& t) { t.scene()->createElement(andType, {780, 390}); }},
        EditCase{"CreateAComposite", [](UndoGivesBackTheDiagram& t) { t.scene()->createComposite({780, 390}); }},
        EditCase{"WidenABlock",
                 [](UndoGivesBackTheDiagram& t) {
                     t.undoStack()->push(std::make_unique<CommandBlockWidth>(
                         t.chain[0], static_cast<int>(t.chain[0]->boundingRect().width()) + 26));
                 }},
        EditCase{"SplitAWire",
                 [](UndoGivesBackTheDiagram& t) {
                     t.undoStack()->push(std::make_unique<WireSplittingCommand<HorWire>>(
                         t.middle, (t.middle->startCoordinate() + t.middle->endCoordinate()) / 26 * 13));
                 }},
        EditCase{"RenumberTheBlocks", [](UndoGivesBackTheDiagram& t) { t.diagram->renumberElements(); }},
        EditCase{"FitTheFrame", [](UndoGivesBackTheDiagram& t) { t.scene()->adjustFrame(); }}),
    [](auto const& info) { return std::string(info.param.name); });

} // namespace
