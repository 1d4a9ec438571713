// Every edit that takes items out of a diagram, undone, gives back the very file that was saved
// before it, byte for byte: each item at its old place in its scene's collection and in its
// neighbours' lists, so that the records come in the same order and every wire keeps its number.
// Redone, it gives back the very file saved after it was first done, and undone again the first
// file once more. The diagram is opened from a file as a user opens one; the edits run at the top
// level and inside a composite, where every kind of item stands between others of its kind, and
// on a diagram of a thousand blocks.

#include "CaseName.h"
#include "EditorTest.h"
#include "PlacedItems.h"

#include "commands/CommandDelete.h"
#include "commands/CommandDeleteWireLabel.h"
#include "commands/CommandMove.h"
#include "commands/UndoStack.h"
#include "editor/ClipboardManager.h"
#include "items/AbstractCompositePin.h"
#include "items/CommentLabel.h"
#include "items/Composite.h"
#include "items/CompositeIn.h"
#include "items/CompositeOut.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

// Named, since the test program's sources are compiled together and the neighbouring tables use
// the same names.
namespace undo_gives_back_the_file {

constexpr unsigned short andType = 3;

QByteArray fileBytes(QString const& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

Element* addElement(GraphicsScene* scene, int inputs, int x, int y, int id)
{
    return addPlacedElement(scene, andType, inputs, x, y, BlockIdNumber(static_cast<unsigned short>(id)));
}

template <class T>
T* addTerminal(GraphicsScene* scene, int x, int y, HorWire* wire)
{
    T* t = addPlacedTerminal<T>(scene, x, y);
    t->connect(wire);
    return t;
}

void addComment(GraphicsScene* scene, int x, int y, QString const& text)
{
    auto* comment = new CommentLabel(scene);
    comment->setPosition(x, y);
    CommentLabelProperties properties = comment->properties();
    properties.text = text;
    comment->setProperties(properties);
    comment->addToScene();
}

QStringList names(QString const& stem, int count)
{
    QStringList result;
    for (int i = 0; i < count; ++i)
        result << stem + QString::number(i);
    return result;
}

// Three rows, each: a source terminal on wire `in`, which carries two labels and branches down a
// labelled vertical wire to `tap`; a constant on `k`; an element taking in, k and tap; its output
// on `out`, labelled, to a sink terminal; and a comment. At the top level the terminals are
// registers, inside a composite its internal terminals x0..x2 and y0..y2. Returns the `in` wires.
QVector<HorWire*> addRows(GraphicsScene* scene, bool top, int firstId)
{
    QVector<HorWire*> ins;
    for (int i = 0; i < 3; ++i) {
        int const dy = 156 * i;
        HorWire* in = addHorWire(scene, 52 + dy);
        HorWire* k = addHorWire(scene, 78 + dy);
        HorWire* tap = addHorWire(scene, 104 + dy);
        HorWire* out = addHorWire(scene, 52 + dy);
        Element* e = addElement(scene, 3, 260, 39 + dy, firstId + i);
        e->inputs().typedPins()[0]->connect(in);
        e->inputs().typedPins()[1]->connect(k);
        e->inputs().typedPins()[2]->connect(tap);
        e->outputs().typedPins()[0]->connect(out);
        if (top) {
            addPlacedRegister<InputAddress>(scene, static_cast<unsigned short>(100 + i), 130, 52 + dy, in);
            addPlacedRegister<OutputAddress>(scene, static_cast<unsigned short>(200 + i), 650, 52 + dy, out);
        } else {
            addPlacedInternalPin<InternalInput>(scene, QStringLiteral("x%1").arg(i), 130, 52 + dy, in);
            addPlacedInternalPin<InternalOutput>(scene, QStringLiteral("y%1").arg(i), 650, 52 + dy, out);
        }
        auto* constant = addTerminal<Constant>(scene, 130, 78 + dy, k);
        constant->setDbId(0xFFFFFFFF);
        constant->setValue(static_cast<unsigned short>(i + 1));
        VerWire* branch = addVerWire(scene, 208, {in, tap});
        QString const net = QStringLiteral("n%1").arg(i);
        addHorWireLabel(scene, in, 156, in->coordinate(), net);
        addHorWireLabel(scene, in, 221, in->coordinate(), net);
        addVerWireLabel(scene, branch, 208, 78 + dy, net);
        addHorWireLabel(scene, out, 598, out->coordinate(), QStringLiteral("m%1").arg(i));
        addComment(scene, 910, 39 + dy, QStringLiteral("строка %1").arg(i));
        ins.append(in);
    }
    return ins;
}

// A composite with pins named `in`0.. and `out`0.., its inputs on the wires, each output on a
// wire of its own; inside, each input passes to the output of the same number where there is one.
Composite* addWiredComposite(GraphicsScene* scene, int x, int y, int id, QString const& in,
                             QString const& out, QVector<HorWire*> const& inputs, int outputs)
{
    Composite* c = ::addComposite(scene, x, y, QStringLiteral("блок %1").arg(id),
                                  BlockIdNumber(static_cast<unsigned short>(id)));
    setPinNames(c->inputSide(), names(in, inputs.size()));
    setPinNames(c->outputSide(), names(out, outputs));
    for (int i = 0; i < inputs.size(); ++i)
        c->inputSide()->typedPins()[i]->connect(inputs[i]);
    for (int i = 0; i < outputs; ++i)
        c->outputSide()->typedPins()[i]->connect(addHorWire(scene, y + 13 + 26 * i));
    return c;
}

void addPassThrough(GraphicsScene* inside, QString const& in, QString const& out, int count)
{
    for (int i = 0; i < count; ++i) {
        HorWire* wire = addHorWire(inside, 52 + 26 * i);
        addPlacedInternalPin<InternalInput>(inside, in + QString::number(i), 26, 52 + 26 * i, wire);
        addPlacedInternalPin<InternalOutput>(inside, out + QString::number(i), 390, 52 + 26 * i, wire);
    }
}

// The top level: the rows, then composites A and B on the `in` wires. Inside A: the rows with
// internal terminals, then a composite C on the inner `in` wires, passing p0 to q0, and a
// composite D passing r0 to s0; inside B: a pass from x0 to y0.
void buildFixture(Diagram& diagram)
{
    GraphicsScene* top = diagram.scene();
    top->setFrameWidth(1300);
    top->setFrameHeight(1040);
    QVector<HorWire*> const ins = addRows(top, true, 1);
    Composite* a = addWiredComposite(top, 390, 520, 10, QStringLiteral("x"), QStringLiteral("y"), ins, 3);
    Composite* b =
        addWiredComposite(top, 780, 520, 11, QStringLiteral("x"), QStringLiteral("y"), {ins[0]}, 1);
    QVector<HorWire*> const inner = addRows(a->innerScene(), false, 21);
    Composite* c =
        addWiredComposite(a->innerScene(), 390, 520, 24, QStringLiteral("p"), QStringLiteral("q"), inner, 1);
    addPassThrough(c->innerScene(), QStringLiteral("p"), QStringLiteral("q"), 1);
    Composite* d = addWiredComposite(a->innerScene(), 780, 520, 25, QStringLiteral("r"), QStringLiteral("s"),
                                     {inner[1]}, 1);
    addPassThrough(d->innerScene(), QStringLiteral("r"), QStringLiteral("s"), 1);
    addPassThrough(b->innerScene(), QStringLiteral("x"), QStringLiteral("y"), 1);
}

// Fifty rows of twenty blocks, each row an input register, a chain of blocks and an output
// register; every tenth wire is labelled and every hundredth block is a composite with an
// element inside.
void buildThousandBlocks(Diagram& diagram)
{
    GraphicsScene* top = diagram.scene();
    top->setFrameWidth(8450);
    top->setFrameHeight(5330);
    int id = 1;
    for (int row = 0; row < 50; ++row) {
        int const y = 52 + 104 * row;
        HorWire* wire = addHorWire(top, y);
        addPlacedRegister<InputAddress>(top, static_cast<unsigned short>(row), 13, y, wire);
        for (int column = 0; column < 20; ++column, ++id) {
            int const x = 130 + 390 * column;
            HorWire* next = addHorWire(top, y);
            if (id % 10 == 0)
                addHorWireLabel(top, next, x + 325, y, QStringLiteral("w%1").arg(id));
            if (id % 100 == 50) {
                Composite* c = addWiredComposite(top, x, y - 13, id, QStringLiteral("a"), QStringLiteral("q"),
                                                 {wire}, 0);
                setPinNames(c->outputSide(), {QStringLiteral("q0")});
                c->outputSide()->typedPins()[0]->connect(next);
                GraphicsScene* inside = c->innerScene();
                HorWire* pass = addHorWire(inside, 52);
                HorWire* result = addHorWire(inside, 52);
                addPlacedInternalPin<InternalInput>(inside, QStringLiteral("a0"), 26, 52, pass);
                addPlacedInternalPin<InternalOutput>(inside, QStringLiteral("q0"), 650, 52, result);
                Element* e = addElement(inside, 1, 260, 39, 1);
                e->inputs().typedPins()[0]->connect(pass);
                e->outputs().typedPins()[0]->connect(result);
            } else {
                Element* e = addElement(top, 1, x, y - 13, id);
                e->inputs().typedPins()[0]->connect(wire);
                e->outputs().typedPins()[0]->connect(next);
            }
            wire = next;
        }
        addPlacedRegister<OutputAddress>(top, static_cast<unsigned short>(1000 + row), 8060, y, wire);
    }
}

// What an edit works on: the level it changes, found again in the diagram opened from the file.
struct Level {
    GraphicsScene* scene;

    template <class T>
    static T* middle(QVector<T*> const& items)
    {
        return items.isEmpty() ? nullptr : items[items.size() / 2];
    }
    Composite* firstComposite() const { return scene->compositeItems().value(0); }
    // Input registers at the top level, a composite's internal inputs inside it; output registers
    // or internal outputs.
    QVector<AbstractComponent*> sourceTerminals() const
    {
        return joined(scene->inputAddressItems(), scene->internalInputItems());
    }
    QVector<AbstractComponent*> sinkTerminals() const
    {
        return joined(scene->outputAddressItems(), scene->internalOutputItems());
    }
    // Of all the level's items in collection order, the item at `first` and every `step`-th after.
    void deleteEvery(int first, int step) const
    {
        QVector<AbstractComponent*> chosen;
        QVector<AbstractComponent*> const all = scene->components();
        for (int i = first; i < all.size(); i += step)
            chosen.append(all[i]);
        deleteSelected(chosen);
    }
    template <class A, class B>
    static QVector<AbstractComponent*> joined(QVector<A*> const& a, QVector<B*> const& b)
    {
        QVector<AbstractComponent*> all(a.begin(), a.end());
        for (B* item : b)
            all.append(item);
        return all;
    }
    // The selection as the user makes it, then the delete key.
    void deleteSelected(QVector<AbstractComponent*> const& chosen) const
    {
        scene->unselectAll();
        for (AbstractComponent* c : chosen) {
            ASSERT_NE(c, nullptr);
            c->setSelectionState(true);
        }
        scene->deleteSelection();
    }
};

struct EditCase {
    char const* name;
    std::function<void(Level const&)> edit;
};

void PrintTo(EditCase const& c, std::ostream* os)
{
    *os << c.name;
}

EditCase const removingEdits[] = {
    {"DeleteTheMiddleElement", [](Level const& l) { l.deleteSelected({l.middle(l.scene->elementItems())}); }},
    {"DeleteTheFirstElement", [](Level const& l) { l.deleteSelected({l.scene->elementItems().first()}); }},
    {"DeleteTheFirstComposite", [](Level const& l) { l.deleteSelected({l.firstComposite()}); }},
    {"DeleteTheMiddleConstant",
     [](Level const& l) { l.deleteSelected({l.middle(l.scene->constantItems())}); }},
    {"DeleteTheMiddleSourceTerminal",
     [](Level const& l) { l.deleteSelected({l.middle(l.sourceTerminals())}); }},
    {"DeleteTheMiddleSinkTerminal", [](Level const& l) { l.deleteSelected({l.middle(l.sinkTerminals())}); }},
    {"DeleteTheMiddleComment",
     [](Level const& l) { l.deleteSelected({l.middle(l.scene->commentLabelItems())}); }},
    // A comment made invisible in its dialog deletes itself.
    {"DeleteTheMiddleCommentByItself",
     [](Level const& l) {
         l.scene->pushCommand(std::make_unique<CommandDelete>(l.middle(l.scene->commentLabelItems())));
     }},
    // Selecting a wire selects its connected group with the labels on it.
    {"DeleteTheMiddleWireGroup",
     [](Level const& l) { l.deleteSelected({l.middle(l.scene->horWireItems())}); }},
    {"DeleteTheVerticalWiresGroup",
     [](Level const& l) { l.deleteSelected({l.scene->verWireItems().first()}); }},
    {"DeleteTheFirstLabelOfAWire",
     [](Level const& l) {
         l.scene->pushCommand(std::make_unique<CommandDeleteWireLabel>(l.scene->wireLabels().first()));
     }},
    {"DeleteTheMiddleLabel",
     [](Level const& l) {
         l.scene->pushCommand(std::make_unique<CommandDeleteWireLabel>(l.middle(l.scene->wireLabels())));
     }},
    {"DeleteEveryThirdItem", [](Level const& l) { l.deleteEvery(1, 3); }},
    {"DeleteABlockWithItsTerminals",
     [](Level const& l) {
         QVector<AbstractComponent*> chosen{l.scene->elementItems()[1]};
         for (AbstractPin* pin : l.scene->elementItems()[1]->pins()) {
             ASSERT_NE(pin->wire(), nullptr);
             for (AbstractPin* other : pin->wire()->pins()) {
                 if (other->isPinComponent())
                     chosen.append(other->component());
             }
         }
         l.deleteSelected(chosen);
     }},
    {"DeleteEverything",
     [](Level const& l) {
         l.scene->selectAll();
         l.scene->deleteSelection();
     }},
    {"CutTheElementsAndTheComposites",
     [](Level const& l) {
         l.scene->unselectAll();
         for (AbstractBlock* block : l.scene->blocks())
             block->setSelectionState(true);
         ClipboardManager::setDiagram(l.scene->copySelection());
         l.scene->deleteSelection();
     }},
    {"RemoveTheMiddleCompositePin",
     [](Level const& l) { l.firstComposite()->inputSide()->typedPins()[1]->undoableRemove(); }},
    {"RemoveTheFirstTwoCompositePins",
     [](Level const& l) {
         l.firstComposite()->pushUndoCommand(createRemovePinsCommand(l.firstComposite()->inputSide(), 0, 2));
     }},
    {"SetFewerCompositePins",
     [](Level const& l) { l.firstComposite()->undoableSetPinCount(l.firstComposite()->inputSide(), 1); }},
    // Edits whose undo takes out what they put in.
    {"PasteACopyOfEverything",
     [](Level const& l) {
         l.scene->selectAll();
         l.scene->paste(l.scene->copySelection()->toByteArray(), 0, 1300, nullptr);
     }},
    {"CreateAnElement",
     [](Level const& l) {
         l.scene->createElement(andType, {1170, 650});
     }},
};

class UndoGivesBackTheFile : public EditorTest {
protected:
    QString path(QString const& name) const { return folder.filePath(name); }

    // Opens the diagram `build` makes from a file, as a user would.
    void open(std::function<void(Diagram&)> const& build)
    {
        build(*diagram);
        diagram->saveTo(path(QStringLiteral("fixture.kfd")));
        diagram->load(path(QStringLiteral("fixture.kfd")));
        pumpUpdatePass();
    }

    QByteArray saved(QString const& name)
    {
        pumpUpdatePass();
        diagram->saveTo(path(name));
        return fileBytes(path(name));
    }

    // Saves, edits, and then undoes, redoes and undoes again, saving after each step.
    void expectUndoGivesBackTheFile(GraphicsScene* level, std::function<void(Level const&)> const& edit)
    {
        QByteArray const before = saved(QStringLiteral("before.kfd"));
        ASSERT_FALSE(before.isEmpty());
        edit(Level{level});
        ASSERT_TRUE(undoStack()->canUndo()) << "the edit left no step";
        QByteArray const done = saved(QStringLiteral("done.kfd"));
        ASSERT_NE(done, before) << "the edit changed nothing";
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            undoStack()->undo();
            EXPECT_EQ(saved(QStringLiteral("undone.kfd")), before);
            EXPECT_FALSE(undoStack()->canUndo()) << "one edit, one step";
            undoStack()->redo();
            EXPECT_EQ(saved(QStringLiteral("redone.kfd")), done);
        }
        undoStack()->undo();
        EXPECT_EQ(saved(QStringLiteral("undone.kfd")), before);
    }

    QTemporaryDir folder;
};

enum class Where { Top, InsideAComposite };

class RemovingEdit : public UndoGivesBackTheFile,
                     public ::testing::WithParamInterface<std::tuple<Where, EditCase>> {};

TEST_P(RemovingEdit, UndoGivesBackTheFileByteForByte)
{
    open(buildFixture);
    GraphicsScene* level = scene();
    if (std::get<Where>(GetParam()) == Where::InsideAComposite)
        level = scene()->compositeItems().first()->innerScene();
    expectUndoGivesBackTheFile(level, std::get<EditCase>(GetParam()).edit);
}

INSTANTIATE_TEST_SUITE_P(Edits, RemovingEdit,
                         ::testing::Combine(::testing::Values(Where::Top, Where::InsideAComposite),
                                            ::testing::ValuesIn(removingEdits)),
                         [](auto const& info) {
                             return std::string(std::get<Where>(info.param) == Where::Top ? "Top_"
                                                                                          : "Inside_") +
                                    caseNameOf(std::get<EditCase>(info.param).name);
                         });

class RemovingEditOfAThousandBlocks : public UndoGivesBackTheFile,
                                      public ::testing::WithParamInterface<EditCase> {};

TEST_P(RemovingEditOfAThousandBlocks, UndoGivesBackTheFileByteForByte)
{
    open(buildThousandBlocks);
    ASSERT_EQ(scene()->blocks().size(), 1000);
    expectUndoGivesBackTheFile(scene(), GetParam().edit);
}

EditCase const removingEditsOfAThousandBlocks[] = {
    {"DeleteTheMiddleElement", [](Level const& l) { l.deleteSelected({l.middle(l.scene->elementItems())}); }},
    {"DeleteTheMiddleComposite",
     [](Level const& l) { l.deleteSelected({l.middle(l.scene->compositeItems())}); }},
    {"DeleteTheMiddleLabelledWire",
     [](Level const& l) { l.deleteSelected({l.middle(l.scene->wireLabels())}); }},
    {"DeleteEverySeventhItem", [](Level const& l) { l.deleteEvery(3, 7); }},
};

INSTANTIATE_TEST_SUITE_P(Edits, RemovingEditOfAThousandBlocks,
                         ::testing::ValuesIn(removingEditsOfAThousandBlocks), ByCaseName());

} // namespace undo_gives_back_the_file
