// Long runs of edits of every kind, chosen at random from fixed seeds, the way a user's session
// mixes them, on a diagram of blocks, registers, a composite and wires drawn as a user draws them.
// After every edit the links of every level agree on both sides; an edit that leaves no step in
// the history changed nothing; an edit that only moves, resizes, renumbers or reshapes leaves
// every pin joined to the same pins as before; the edit's undo gives back the diagram as it was
// and its redo the diagram it made. At the end, undoing everything gives back the starting
// diagram and redoing everything the final one.

#include "EditorTest.h"
#include "FakeWires.h"
#include "SimulatedDiagrams.h"

#include "commands/CommandDeleteWireLabel.h"
#include "commands/CommandMove.h"
#include "commands/MoveState.h"
#include "commands/UndoStack.h"
#include "commands/WiringState.h"
#include "items/AbstractBlock.h"
#include "items/AbstractComponentWithPins.h"
#include "items/AbstractCompositePin.h"
#include "items/AbstractPin.h"
#include "items/AbstractWireLabel.h"
#include "items/AddressItem.h"
#include "items/CommentLabel.h"
#include "items/Composite.h"
#include "items/CompositeSide.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/GraphicsNode.h"
#include "items/GraphicsWireShared.h"
#include "items/InternalPinItem.h"
#include "items/WireLabel.h"
#include "kfd/KfdWriter.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Shared by the starting diagram and the "create an item" edit, so both make elements of one and
// the same type.
constexpr unsigned short randomEditAndType = 3;

// The places in the dumps and in the fault messages go through this one form, so a place in a
// failure can be searched for in both.
QString pointText(int x, int y)
{
    return QStringLiteral("(%1,%2)").arg(x).arg(y);
}

// The fixed coordinate comes first, then the span along the wire: a horizontal wire at y 52 from x
// 100 to x 200 reads "52:100..200". The text does not say which way the wire runs; the callers add
// that.
QString extentText(AbstractWire const* w)
{
    return QStringLiteral("%1:%2..%3").arg(w->coordinate()).arg(w->startCoordinate()).arg(w->endCoordinate());
}

// What is wrong with the links of the scene, one line per fault; empty when both sides of every
// link agree and every linked item is in the scene.
QStringList linkFaults(GraphicsScene const* scene)
{
    // The lists are fetched once and used as membership tests. Each link is then followed from
    // both ends, because a walk from the wires alone would miss a label or a pin that names a wire
    // which does not list it.
    QStringList faults;
    QVector<HorWire*> const horWires = scene->horWireItems();
    QVector<VerWire*> const verWires = scene->verWireItems();
    QVector<AbstractWire*> const wires = scene->wires();
    QVector<AbstractWireLabel*> const labels = scene->wireLabels();
    QVector<AbstractComponentWithPins*> const withPins = scene->componentsWithPins();
    for (HorWire* h : horWires) {
        // Membership in the scene is tested before the partner's own list is read, so a partner
        // the scene no longer holds is reported without being asked anything. The message
        // describes only the wire known to be in the scene.
        for (VerWire* v : h->verWires()) {
            if (!verWires.contains(v) || !v->horWires().contains(h))
                faults << QStringLiteral("the horizontal wire %1 joins a vertical wire that does not join it")
                              .arg(extentText(h));
        }
        for (AbstractPin* pin : h->pins()) {
            // A component of a kind without pins casts to null, which is not found in the list,
            // and so counts as a fault too.
            if (pin->wire() != h || !withPins.contains(dynamic_cast<AbstractComponentWithPins*>(pin->component())))
                faults << QStringLiteral("the wire %1 lists a pin that is not on it").arg(extentText(h));
        }
        for (AbstractWireLabel* label : h->labels()) {
            if (label->wire() != h || !labels.contains(label))
                faults << QStringLiteral("the wire %1 lists a label that is not on it").arg(extentText(h));
        }
    }
    for (VerWire* v : verWires) {
        for (HorWire* h : v->horWires()) {
            if (!horWires.contains(h) || !h->verWires().contains(v))
                faults << QStringLiteral("the vertical wire %1 joins a horizontal wire that does not join it")
                              .arg(extentText(v));
        }
        // Each join of a vertical wire has one dot. A join added or removed without its dot shows
        // up here as, say, 2 dots for 3 joins.
        if (v->nodes().size() != v->horWires().size())
            faults << QStringLiteral("the vertical wire %1 has %2 dots for %3 joins")
                          .arg(extentText(v))
                          .arg(v->nodes().size())
                          .arg(v->horWires().size());
        for (AbstractWireLabel* label : v->labels()) {
            if (label->wire() != v || !labels.contains(label))
                faults << QStringLiteral("the wire %1 lists a label that is not on it").arg(extentText(v));
        }
    }
    // Seen from the label's side: a label must have a wire, so a null wire is a fault here, while
    // a pin without a wire below is simply free.
    for (AbstractWireLabel* label : labels) {
        AbstractWire* w = label->wire();
        if (!w || !wires.contains(w) || !w->labels().contains(label))
            faults << QStringLiteral("the label \"%1\" is on no wire of the scene").arg(label->text());
    }
    // Seen from the pin's side: only a pin that names a wire is checked, and that wire must be a
    // horizontal one of this scene and list the pin in return.
    for (AbstractComponentWithPins* c : withPins) {
        for (AbstractPin* pin : c->pins()) {
            HorWire* w = pin->wire();
            if (w && (!horWires.contains(w) || !w->pins().contains(pin)))
                faults << QStringLiteral("the pin at %1 names a wire that does not list it")
                              .arg(pointText(pin->pinX(), pin->pinY()));
        }
    }
    return faults;
}

QString itemTexts(AbstractComponent const* c)
{
    // The tests are separate rather than a chain of else, so an item that fits several of them
    // gives all its texts. An item that fits none gives an empty string and is told apart by its
    // type and place alone.
    QStringList texts;
    if (auto* block = dynamic_cast<AbstractBlock const*>(c))
        texts << QStringLiteral("#%1 w%2 %3").arg(block->idNumberText()).arg(block->width()).arg(block->titleText());
    if (auto* label = dynamic_cast<AbstractWireLabel const*>(c))
        texts << label->text();
    if (auto* constant = dynamic_cast<Constant const*>(c))
        texts << QString::number(constant->value());
    if (auto* address = dynamic_cast<AddressItem const*>(c))
        texts << QString::number(address->value());
    if (auto* terminal = dynamic_cast<InternalPinItem const*>(c))
        texts << terminal->name();
    if (auto* comment = dynamic_cast<CommentLabel const*>(c))
        texts << QStringLiteral("%1x%2").arg(comment->width()).arg(comment->height());
    return texts.join(QLatin1Char(' '));
}

// The scene as a set of lines, whatever the order of its collections and lists: every item with
// its place and texts, every wire with its extent and those of its partners, every pin with the
// extent of its wire, every net as the places of its pins, and the frame.
QStringList itemLines(GraphicsScene const* scene)
{
    // The list starts with the frame, so that an undo which restores the items but not the frame
    // size still makes a difference.
    QStringList lines{QStringLiteral("frame %1x%2").arg(scene->frameWidth()).arg(scene->frameHeight())};
    for (AbstractComponent* c : scene->components()) {
        // The place and the texts go in through one arg() call with two strings, which replaces
        // both at once. With separate calls, a "%1" inside a label's text would itself be taken
        // for a placeholder.
        QString line = QStringLiteral("%1 %2 %3")
                           .arg(c->type() - QGraphicsItem::UserType)
                           .arg(pointText(c->positionX(), c->positionY()), itemTexts(c));
        if (auto* wire = dynamic_cast<AbstractWire*>(c)) {
            // Partners are written by their extents and sorted, so two scenes whose wires list the
            // same partners in different orders give the same line.
            QStringList partners;
            for (AbstractWire* partner : wire->connectedWires())
                partners << extentText(partner);
            partners.sort();
            line += QStringLiteral(" %1 [%2] %3 labels").arg(extentText(wire), partners.join(QLatin1Char(' ')))
                        .arg(wire->labels().size());
            // Every wire of a net writes the whole net, and sorting makes those lines identical,
            // so that removeDuplicates() below keeps one of them. A net that splits gives two
            // different lines instead.
            QStringList net;
            for (HorWire* h : wire->netHorWires()) {
                for (AbstractPin* pin : h->pins())
                    net << pointText(pin->pinX(), pin->pinY());
            }
            net.sort();
            lines << QStringLiteral("net ") + net.join(QLatin1Char(' '));
        }
        if (auto* withPins = dynamic_cast<AbstractComponentWithPins*>(c)) {
            // The pins keep the order of their component, unlike the partners above. A free pin
            // ends in "-", so losing a wire and having it moved are both visible.
            for (AbstractPin* pin : withPins->pins())
                line += QLatin1Char(' ') + pointText(pin->pinX(), pin->pinY()) +
                        (pin->wire() ? extentText(pin->wire()) : QStringLiteral("-"));
        }
        lines << line;
    }
    // Sorting removes the effect of the order of the scene's list, which an undo of a delete may
    // change.
    lines.sort();
    lines.removeDuplicates();
    return lines;
}

// Where the scene's wires are not in the form the repair after wiring, moving, breaking and
// resizing leaves them in: collinear wires meeting at a junction, wires holding nothing, stubs that
// mark no end, a pin's wire of no length on a stub of its own.
QStringList formFaults(GraphicsScene const* scene)
{
    // An empty list means the repaired form holds. Horizontal wires are checked first, then
    // vertical ones by the same rules with the axes swapped; pins are looked up on horizontal
    // wires only.
    QStringList faults;
    for (HorWire* h : scene->horWireItems()) {
        QVector<VerWire*> const partners = h->verWires();
        // Holds the x of the vertical wires already met. Two of them at x 130 would be collinear
        // wires meeting at one junction, which the repair should have made into one.
        QSet<int> xs;
        for (VerWire* v : partners) {
            if (xs.contains(v->coordinate()))
                faults << QStringLiteral("two vertical wires meet the wire %1 at %2").arg(extentText(h)).arg(v->coordinate());
            xs.insert(v->coordinate());
            // A dangling vertical wire may stay only as the mark of the left or right end, or when
            // it carries a label, which would otherwise lose its wire.
            if (v->isDangling() && v->labels().isEmpty() && !h->isLeftEndWire(v) && !h->isRightEndWire(v))
                faults << QStringLiteral("a stub at %1 marks no end of the wire %2").arg(v->coordinate()).arg(extentText(h));
        }
        int const pins = h->pins().size();
        // With no vertical wire to join, two pins are enough to justify a wire, and so is one pin
        // with a label. One pin alone, or a label without any pin, is not.
        if (partners.isEmpty() && (pins == 0 || (pins == 1 && h->labels().isEmpty())))
            faults << QStringLiteral("the wire %1 holds nothing").arg(extentText(h));
        // first() needs a partner, so this relies on isDangling() being false for a wire that
        // joins nothing.
        if (h->isDangling() && partners.first()->isDangling())
            faults << QStringLiteral("the wire %1 and its stub stand alone").arg(extentText(h));
        // All the conditions are needed together: a label on either wire, a second pin or any
        // length gives the pair a reason to stay.
        if (partners.size() == 1 && pins == 1 && h->endCoordinate() == h->startCoordinate() && h->labels().isEmpty() &&
            partners.first()->isDangling() && partners.first()->labels().isEmpty())
            faults << QStringLiteral("the pin's wire %1 has no length and ends in a stub").arg(extentText(h));
    }
    for (VerWire* v : scene->verWireItems()) {
        QVector<HorWire*> const partners = v->horWires();
        if (partners.isEmpty())
            faults << QStringLiteral("the vertical wire %1 joins nothing").arg(extentText(v));
        QSet<int> ys;
        for (HorWire* h : partners) {
            if (ys.contains(h->coordinate()))
                faults << QStringLiteral("two horizontal wires meet the wire %1 at %2").arg(extentText(v)).arg(h->coordinate());
            ys.insert(h->coordinate());
            // The same rule as for vertical stubs above, with the top and bottom ends in place of
            // left and right.
            if (h->isDangling() && h->labels().isEmpty() && !v->isTopWire(h) && !v->isBottomWire(h))
                faults << QStringLiteral("a stub at %1 marks no end of the wire %2").arg(h->coordinate()).arg(extentText(v));
        }
    }
    return faults;
}

// The pins of the scene grouped by the net they are joined to, a free pin alone.
using Connections = std::set<std::set<AbstractPin const*>>;

// Pins are compared by address, so two results can be compared only while the pins they share are
// the same objects. The sets make the order of wires and components irrelevant.
Connections connectionsOf(GraphicsScene const* scene)
{
    Connections result;
    for (AbstractComponentWithPins* c : scene->componentsWithPins()) {
        for (AbstractPin* pin : c->pins()) {
            // A free pin gets a group of its own, so that joining it to another pin changes the
            // result; left out, it would be missing rather than separate.
            if (!pin->wire())
                result.insert({pin});
        }
    }
    // Any wire of a net leads to the whole net, so once one has been handled the others are
    // skipped.
    std::set<AbstractWire const*> seen;
    for (AbstractWire* w : scene->wires()) {
        if (seen.count(w))
            continue;
        for (AbstractWire* member : w->netWires())
            seen.insert(member);
        std::set<AbstractPin const*> net;
        for (HorWire* h : w->netHorWires()) {
            for (AbstractPin* pin : h->pins())
                net.insert(pin);
        }
        // Nets without pins are left out: they join nothing, and an empty group would differ from
        // a diagram that has no such net.
        if (!net.empty())
            result.insert(net);
    }
    return result;
}

// The groups cut down to the pins of `kept`.
Connections restrictedTo(Connections const& groups, std::set<AbstractPin const*> const& kept)
{
    // With kept {a, b}, the groups {a, b, c} and {d} become the single group {a, b}. Groups left
    // empty are dropped, so pins that exist on one side only leave no trace in the comparison.
    Connections result;
    for (auto const& group : groups) {
        std::set<AbstractPin const*> part;
        for (AbstractPin const* pin : group) {
            if (kept.count(pin))
                part.insert(pin);
        }
        if (!part.empty())
            result.insert(part);
    }
    return result;
}

std::set<AbstractPin const*> pinsOf(GraphicsScene const* scene)
{
    std::set<AbstractPin const*> pins;
    for (AbstractComponentWithPins* c : scene->componentsWithPins()) {
        for (AbstractPin* pin : c->pins())
            pins.insert(pin);
    }
    return pins;
}

// The parameter is the seed. Every choice, from the wires drawn in SetUp() to the targets of the
// edits, comes from the one generator in a fixed sequence, so one more or one fewer draw anywhere
// changes all that follows for that seed.
class RandomEditsUndone : public EditorTest, public ::testing::WithParamInterface<unsigned> {
protected:
    struct Edit {
        char const* name;
        // Relative to the sum over the table, which is 35 now: an edit of weight 4 comes up in
        // about 4 of 35 draws.
        int weight;
        // Pins stay joined to the same pins; checked only where the edit says so.
        bool keepsConnections;
        // Takes the fixture as an argument instead of capturing it, because the table is static
        // and outlives the fixture of any one test.
        std::function<void(RandomEditsUndone&, GraphicsScene*)> run;
    };

    static std::vector<Edit> const& edits();
    // Drawn by the edits' weights.
    Edit const& anyEdit();

    void SetUp() override
    {
        // The base goes first: the diagram and the scene used below come from it.
        EditorTest::SetUp();
        moves = diagram->moveCommandHolder();
        wiring = diagram->wiringCommandHolder();
        // Must come before the wires are drawn, since they already take numbers from the
        // generator.
        random.seed(GetParam());
        SimulatedDiagrams::RegisterWires const wires = SimulatedDiagrams::addRegisterWires(scene(), 100, 200);
        HorWire* middle = addHorWire(scene(), 52);
        SimulatedDiagrams::addNotChain(scene(), {BlockIdNumber(4), BlockIdNumber(2)}, wires.in, middle);
        Composite* composite = SimulatedDiagrams::addChainComposite(scene(), BlockIdNumber(7), {BlockIdNumber(3)},
                                                                    middle, wires.out);
        addHorWireLabel(scene(), middle, 1066, 52, QStringLiteral("Давление"));
        composite->undoableSetPinCount(composite->inputSide(), 3);
        // The six elements get the numbers 10 to 15 and stand in two columns, at x 390 and 910,
        // and three rows, at y 390, 585 and 780. Their pins are free, which gives drawWire()
        // places to start and end.
        int id = 10;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 2; ++column) {
                auto* e = new Element(randomEditAndType, scene());
                e->setIdNumber(BlockIdNumber(id++));
                e->setPosition(390 + 520 * column, 390 + 195 * row);
                e->addToScene();
            }
        }
        auto* comment = new CommentLabel(scene());
        comment->setPosition(1560, 390);
        comment->addToScene();
        pumpUpdatePass();
        // These wires go through the same wiring calls as the later edits, so the starting diagram
        // already has the junctions and stubs that drawing leaves.
        for (int i = 0; i < 12; ++i)
            drawWire(scene());
        // Building the diagram filled the history too. Clearing it makes this diagram the bottom
        // of the history, where the undo loop of the whole run must stop.
        undoStack()->clear();
        pumpUpdatePass();
    }

    void TearDown() override
    {
        // An edit that threw halfway may have left a drag or a wire in progress, so both are ended
        // while the diagram they work on still exists.
        moves->cancel();
        wiring->cancel();
        EditorTest::TearDown();
    }

    // Gives 0 to n - 1. n must be at least 1, as the distribution needs a range that is not empty;
    // callers with a possibly empty list go through any() or check first.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool chance(int percent) { return pick(100) < percent; }
    // A pointer offset: whole grid steps most of the time, sometimes a few units off them.
    int offset() { return 13 * (pick(15) - 7) + (chance(20) ? pick(13) - 6 : 0); }

    template <class T>
    T* any(QVector<T*> const& items)
    {
        // An empty list gives null and takes no number from the generator. The callers treat null
        // as an edit with nothing to do.
        return items.isEmpty() ? nullptr : items[pick(items.size())];
    }

    // Mostly the top level, sometimes a level inside a composite.
    GraphicsScene* editedScene()
    {
        // Levels that are not editable are left out, since the edits act directly on the scene
        // they are given.
        QVector<GraphicsScene*> scenes;
        for (GraphicsScene* s : scene()->mutableSceneTree()) {
            if (s->isEditable())
                scenes.append(s);
        }
        return chance(75) ? scene() : any(scenes);
    }

    static QVector<AbstractPin*> freePins(GraphicsScene* s)
    {
        // Collected anew on each call, because every wire drawn or deleted changes which pins are
        // free.
        QVector<AbstractPin*> result;
        for (AbstractComponentWithPins* c : s->componentsWithPins()) {
            for (AbstractPin* pin : c->pins()) {
                if (!pin->wire())
                    result.append(pin);
            }
        }
        return result;
    }

    CompositeSide* anySide(GraphicsScene* s)
    {
        Composite* composite = any(s->compositeItems());
        if (!composite)
            return nullptr;
        // Both sides are cast to their common base because the two branches of ?: need one type.
        return chance(50) ? static_cast<CompositeSide*>(composite->inputSide())
                          : static_cast<CompositeSide*>(composite->outputSide());
    }

    void selectSome(GraphicsScene* s)
    {
        s->unselectAll();
        QVector<AbstractComponent*> const all = s->components();
        // One to three draws, and the same item may be drawn twice, so the selection can be
        // smaller than count.
        int const count = 1 + pick(3);
        for (int i = 0; i < count && !all.isEmpty(); ++i)
            any(all)->setSelectionState(true);
    }

    // Starts at a free pin or at a junction, turns a few corners and ends on a pin, a wire, a
    // junction or where it is.
    void drawWire(GraphicsScene* s)
    {
        QVector<AbstractPin*> const pins = freePins(s);
        QVector<VerWire*> const verWires = s->verWireItems();
        int x = 0;
        int y = 0;
        // With both kinds of start available, 60 of 100 wires begin at a pin. With no vertical
        // wire a pin is used without a draw, and with neither kind the function returns before any
        // wiring is started.
        if (!pins.isEmpty() && (verWires.isEmpty() || chance(60))) {
            AbstractPin* pin = any(pins);
            x = pin->pinX();
            y = pin->pinY();
            wiring->start(pin);
        } else if (VerWire* v = any(verWires); v && !v->horWires().isEmpty()) {
            HorWire* h = any(v->horWires());
            x = v->coordinate();
            y = h->coordinate();
            wiring->start(h, v);
        } else {
            return;
        }
        // The pointer is first put on the starting point itself; x and y then follow it so that
        // the offsets add up.
        wiring->moveTo(x, y);
        // Zero to two corners, with one move more than corners: for 2 the calls are move, corner,
        // move, corner, move. Each offset is at most 97 units, so three moves reach at most 291
        // units from the start along an axis.
        int const corners = pick(3);
        for (int i = 0; i <= corners; ++i) {
            x += offset();
            y += offset();
            wiring->moveTo(x, y);
            if (i < corners)
                wiring->addCorner();
        }
        bool connected = false;
        // The target is any in the scene, wherever the pointer stands, and canConnect() is asked
        // before each connect(). No target or a refusal leaves connected false, and the wire ends
        // at the pointer instead.
        switch (pick(4)) {
        case 0:
            if (AbstractPin* target = any(freePins(s)); target && wiring->canConnect(target))
                connected = wiring->connect(target);
            break;
        case 1:
            if (HorWire* target = any(s->horWireItems()); target && wiring->canConnect(target))
                connected = wiring->connect(target);
            break;
        case 2:
            if (VerWire* target = any(s->verWireItems()); target && wiring->canConnect(target))
                connected = wiring->connect(target);
            break;
        default:
            if (VerWire* v = any(s->verWireItems()); v && !v->horWires().isEmpty()) {
                HorWire* h = any(v->horWires());
                if (wiring->canConnect(h, v))
                    connected = wiring->connect(h, v);
            }
            break;
        }
        // Without a join the last position has not been fixed yet, as the loop adds no corner
        // after its final move. This must happen before finish().
        if (!connected)
            wiring->addCorner();
        wiring->finish();
    }

    // A drag through a few points to its last one.
    void follow(int x, int y)
    {
        // Up to two points on the way. Each is measured from the start of the drag and not from
        // the previous point, so the offsets do not add up as they do in drawWire().
        for (int i = pick(3); i > 0; --i)
            moves->moveTo(x + offset(), y + offset());
        moves->moveTo(x + offset(), y + offset());
        moves->finish();
    }

    template <class Target>
    void dragOne(Target* target, int x, int y)
    {
        if (!target)
            return;
        // Clears what earlier edits left selected, so the drag begins with the target alone.
        target->graphicsScene()->unselectAll();
        moves->start(x, y, target);
        follow(x, y);
    }

    void expectRepairedForm(char const* when)
    {
        // The faults are joined and compared with an empty string, so a failure prints all of them
        // and not just their number.
        for (GraphicsScene const* s : scene()->sceneTree())
            EXPECT_EQ(formFaults(s).join(QLatin1Char('\n')).toStdString(), std::string()) << when;
    }

    void expectLinksAgree(char const* when)
    {
        // Every level is checked, not only the edited one, because an edit of a composite's pins
        // also concerns the scene on its other side.
        for (GraphicsScene const* s : scene()->sceneTree())
            EXPECT_EQ(linkFaults(s).join(QLatin1Char('\n')).toStdString(), std::string()) << when;
    }

    // The written form depends on the order of the scene's lists, so it is the stricter of the two
    // comparisons and is not used where an undo may reorder them.
    QByteArray body() const { return KfdWriter::write(diagram.get()); }

    std::string items() const
    {
        // Free of order at both levels: itemLines() sorts within a scene, and the scenes are
        // sorted here.
        QStringList levels;
        for (GraphicsScene const* s : scene()->sceneTree())
            levels << itemLines(s).join(QLatin1Char('\n'));
        // Composites given back by an undo may stand elsewhere in their scene's list.
        levels.sort();
        return levels.join(QStringLiteral("\n--- level\n")).toStdString();
    }

    // Both holders belong to the diagram and are fetched again by each SetUp().
    MoveState* moves = nullptr;
    WiringState* wiring = nullptr;
    // Seeded in SetUp(), so calling that again replays the same choices.
    std::mt19937 random;
    // Set by an edit whose undo may give the items back in other places of the scene's lists.
    bool reordersOnUndo = false;
};

std::vector<RandomEditsUndone::Edit> const& RandomEditsUndone::edits()
{
    using T = RandomEditsUndone;
    // The order of the entries decides which edit a drawn number means, so moving an entry or
    // changing a weight gives every seed a different session. The names are also looked up by
    // RepairedWiresStayRepaired.
    static std::vector<Edit> const table{
        {"delete a selection", 3, false,
         [](T& t, GraphicsScene* s) {
             t.selectSome(s);
             // Deleted items come back at the ends of the scene's lists.
             t.reordersOnUndo = true;
             s->deleteSelection();
         }},
        {"drag a selection", 4, true,
         [](T& t, GraphicsScene* s) {
             t.selectSome(s);
             // The press point is a random grid point from 0 to 767 and need not lie on a selected
             // item; the scene is passed in place of a target.
             int const x = 13 * t.pick(60);
             int const y = 13 * t.pick(60);
             t.moves->start(s, x, y);
             t.follow(x, y);
         }},
        {"drag a horizontal wire", 2, true,
         [](T& t, GraphicsScene* s) {
             if (HorWire* h = t.any(s->horWireItems()))
                 t.dragOne(h, h->startCoordinate(), h->coordinate());
         }},
        {"drag a vertical wire", 2, true,
         [](T& t, GraphicsScene* s) {
             // The arguments are swapped compared with the horizontal wire: here the fixed
             // coordinate is x and the start is y.
             if (VerWire* v = t.any(s->verWireItems()))
                 t.dragOne(v, v->coordinate(), v->startCoordinate());
         }},
        {"drag a wire label", 1, true,
         [](T& t, GraphicsScene* s) {
             // A label of another kind casts to null, and dragOne() then does nothing.
             if (auto* label = dynamic_cast<WireLabel*>(t.any(s->wireLabels())))
                 t.dragOne(label, label->positionX(), label->positionY());
         }},
        {"break a wire", 2, false,
         [](T& t, GraphicsScene* s) {
             if (auto* w = static_cast<GraphicsWireShared*>(t.any(s->wires()))) {
                 // For a wire from 100 to 200 this gives 100 to 199. The lower bound of 1 is for a
                 // wire of no length, where pick() would otherwise get 0.
                 int const at = w->startCoordinate() + t.pick(std::max(1, w->endCoordinate() - w->startCoordinate()));
                 w->split(w->type() == HorWire::Type ? QPoint(at, 0) : QPoint(0, at));
             }
         }},
        {"draw a wire", 4, false, [](T& t, GraphicsScene* s) { t.drawWire(s); }},
        {"change a block's width", 2, true,
         [](T& t, GraphicsScene* s) {
             // Changes the width by -52 to 52 in steps of 13, but not below 26: a block 65 wide
             // with -52 would be 13 and becomes 26. A draw of 0 asks for the width it already has.
             if (AbstractBlock* block = t.any(s->blocks()))
                 block->undoableSetWidth(std::max(26, block->width() + 13 * (t.pick(9) - 4)));
         }},
        {"change a block's number", 1, true,
         [](T& t, GraphicsScene* s) {
             // The range 1 to 16 includes the numbers given in SetUp(), so asking for a number
             // already taken is part of the test.
             if (AbstractBlock* block = t.any(s->blocks()))
                 block->undoableSetIdNumber(BlockIdNumber(1 + t.pick(16)));
         }},
        {"drag a composite pin", 2, true,
         [](T& t, GraphicsScene* s) {
             CompositeSide* side = t.anySide(s);
             AbstractCompositePin* pin = side ? t.any(side->compositePins()) : nullptr;
             if (!pin)
                 return;
             // The drag starts exactly on the pin and changes only y, by up to four grid steps
             // either way.
             t.moves->start(pin->pinX(), pin->pinY(), pin);
             t.moves->moveTo(pin->pinX(), pin->pinY() + 13 * (t.pick(9) - 4));
             t.moves->finish();
         }},
        {"set a side's pin count", 1, true,
         [](T& t, GraphicsScene* s) {
             // Fewer pins are a delete.
             t.reordersOnUndo = true;
             // Adds -2 to 2 pins and stops at none: a side with 1 pin and a draw of -2 is asked
             // for 0.
             if (CompositeSide* side = t.anySide(s))
                 side->composite()->undoableSetPinCount(side, std::max(0, side->compositePinCount() + t.pick(5) - 2));
         }},
        {"insert pins", 1, true,
         [](T& t, GraphicsScene* s) {
             // The index may equal the pin count, which inserts after the last pin; the + 1 also
             // keeps pick() valid on a side without pins.
             if (CompositeSide* side = t.anySide(s))
                 s->pushCommand(CommandMove::insertPins(side, t.pick(side->compositePinCount() + 1), 1 + t.pick(2)));
         }},
        {"remove pins", 1, true,
         [](T& t, GraphicsScene* s) {
             CompositeSide* side = t.anySide(s);
             // pick() below needs at least one pin to choose from.
             if (!side || side->compositePinCount() == 0)
                 return;
             int const index = t.pick(side->compositePinCount());
             t.reordersOnUndo = true;
             // The count is limited to what follows the index: with 5 pins and index 3 it is 1 or
             // 2.
             s->pushCommand(createRemovePinsCommand(side, index, 1 + t.pick(side->compositePinCount() - index)));
         }},
        {"paste a copy", 1, false,
         [](T& t, GraphicsScene* s) {
             t.selectSome(s);
             s->paste(s->copySelection()->toByteArray(), 13 * t.pick(80), 13 * t.pick(80), nullptr);
         }},
        {"create an item", 1, true,
         [](T& t, GraphicsScene* s) {
             // Whole units from 0 to 999, mostly off the grid of 13, unlike the places used for
             // pasting.
             QPointF const at(t.pick(1000), t.pick(1000));
             switch (t.pick(4)) {
             case 0:
                 s->createElement(randomEditAndType, at);
                 break;
             case 1:
                 s->createConstant(at);
                 break;
             case 2:
                 s->createOutputAddress(at);
                 break;
             default:
                 s->createCommentLabel(at);
                 break;
             }
         }},
        {"join a constant to a free pin", 2, true,
         [](T& t, GraphicsScene* s) {
             // Marked as keeping connections although it joins a pin: the constant's pin is new,
             // so the group {pin, new pin} is cut down to {pin}, the same as before the edit.
             if (AbstractPin* pin = t.any(freePins(s)); pin && !pin->isPinComponent())
                 pin->undoableCreateConstant();
         }},
        {"resize a comment", 1, true,
         [](T& t, GraphicsScene* s) {
             CommentLabel* comment = t.any(s->commentLabelItems());
             if (!comment)
                 return;
             t.moves->startCornerMove(0, 0, comment);
             // The corner goes to a point 0 to 247 units right of and below the comment's place,
             // so sizes down to nothing are asked for as well.
             t.moves->moveTo(comment->positionX() + 13 * t.pick(20), comment->positionY() + 13 * t.pick(20));
             t.moves->finish();
         }},
        {"fit the frame", 1, true, [](T&, GraphicsScene* s) { s->adjustFrame(); }},
        {"name or rename a net", 2, false,
         [](T& t, GraphicsScene* s) {
             auto* w = static_cast<GraphicsWireShared*>(t.any(s->wires()));
             if (!w)
                 return;
             // Only three names, so a name often meets one that is already in the diagram.
             QString const name = QStringLiteral("сеть %1").arg(t.pick(3));
             switch (t.pick(3)) {
             case 0:
                 w->renameNet(name);
                 break;
             case 1:
                 w->renameSubnet(name);
                 break;
             default:
                 w->addLabelUndoable(name, QPoint(w->positionX(), w->positionY()));
                 break;
             }
         }},
        {"delete a wire label", 1, false,
         [](T& t, GraphicsScene* s) {
             // The command is pushed directly, with no selection involved, so this reaches the
             // label's removal apart from "delete a selection".
             if (AbstractWireLabel* label = t.any(s->wireLabels()))
                 s->pushCommand(std::make_unique<CommandDeleteWireLabel>(label));
         }},
    };
    return table;
}

RandomEditsUndone::Edit const& RandomEditsUndone::anyEdit()
{
    std::vector<Edit> const& table = edits();
    int total = 0;
    for (Edit const& e : table)
        total += e.weight;
    // The weights are taken off one by one until the rest falls inside an entry: 5 less the 3 of
    // the first entry leaves 2, which is below the 4 of the second, so "drag a selection" is
    // chosen. As the draw is below the total, the walk cannot run past the table.
    int chosen = pick(total);
    std::size_t k = 0;
    while (chosen >= table[k].weight)
        chosen -= table[k++].weight;
    return table[k];
}

TEST_P(RandomEditsUndone, EveryStepAndTheWholeRun)
{
    expectLinksAgree("at the start");
    QByteArray const start = body();
    std::string const startItems = items();
    int steps = 0;
    bool reordered = false;
    // Stops at the first failure, since each step builds on the diagram the previous one left.
    for (int i = 0; i < 80 && !HasFailure(); ++i) {
        Edit const& edit = anyEdit();
        GraphicsScene* s = editedScene();
        SCOPED_TRACE(std::to_string(i) + ": " + edit.name);
        QByteArray const before = body();
        std::string const beforeItems = items();
        // Taken as addresses and later only compared, as the edit may remove some of these pins.
        std::set<AbstractPin const*> const pinsBefore = pinsOf(s);
        Connections const connectedBefore = connectionsOf(s);
        // The command on top marks the place in the history. A different one after the edit means
        // that a step was added.
        AbstractSceneCommand const* top = undoStack()->topCommand();
        reordersOnUndo = false;
        // An edit may go beyond the limits of the diagram and be refused by this exception. The
        // checks below still apply, so a refusal without a step must leave the diagram unchanged.
        try {
            edit.run(*this, s);
        } catch (GraphicsScene::ExceptionGeometriesOutOfLimits const&) {
        }
        pumpUpdatePass();
        expectLinksAgree("after the edit");
        QByteArray const after = body();
        if (undoStack()->topCommand() == top) {
            EXPECT_EQ(after, before) << "an edit that left no step in the history changed the diagram";
            continue;
        }
        ++steps;
        // Stays set for the rest of the run: once a step can reorder the lists, the written bodies
        // at both ends can no longer be compared.
        reordered = reordered || reordersOnUndo;
        if (edit.keepsConnections) {
            // Pins an edit removed drop out; a pin it made has no partner to compare with.
            std::set<AbstractPin const*> kept;
            for (AbstractPin const* pin : pinsOf(s)) {
                if (pinsBefore.count(pin))
                    kept.insert(pin);
            }
            // Runs before the undo, while the pins that survived the edit are still the same
            // objects.
            EXPECT_EQ(restrictedTo(connectionsOf(s), kept), restrictedTo(connectedBefore, kept))
                << "the edit joined or parted pins";
        }
        undoStack()->undo();
        pumpUpdatePass();
        expectLinksAgree("after the undo");
        EXPECT_EQ(items(), beforeItems) << "the undo did not give back the diagram";
        if (!reordersOnUndo) {
            EXPECT_EQ(body(), before) << "the undo did not give back the diagram's body";
        }
        // Had the edit pushed two commands, one undo would leave the first of them on top instead
        // of the earlier command.
        EXPECT_EQ(undoStack()->topCommand(), top) << "one edit, one step in the history";
        // The redo also puts the edit back for the next round, so the history grows by one for
        // each counted step.
        undoStack()->redo();
        pumpUpdatePass();
        expectLinksAgree("after the redo");
        EXPECT_EQ(body(), after) << "the redo did not give back the diagram";
    }
    QByteArray const end = body();
    std::string const endItems = items();
    // Guards against a run in which most edits find nothing to do and the other checks pass
    // without testing much.
    EXPECT_GT(steps, 30);
    // Undoes the steps one after another with no update pass between them, unlike the loop above.
    while (undoStack()->canUndo())
        undoStack()->undo();
    pumpUpdatePass();
    expectLinksAgree("undone to the start");
    EXPECT_EQ(items(), startItems);
    // Without reordering, the written form must match as well as the contents.
    if (!reordered) {
        EXPECT_EQ(body(), start);
    }
    while (undoStack()->canRedo())
        undoStack()->redo();
    pumpUpdatePass();
    expectLinksAgree("redone to the end");
    EXPECT_EQ(items(), endItems);
    if (!reordered) {
        EXPECT_EQ(body(), end);
    }
}

// Only the edits whose first execution repairs what they touched: the drawn diagram keeps the
// repaired form through them, their undos and their redos.
TEST_P(RandomEditsUndone, RepairedWiresStayRepaired)
{
    // The names must match the table exactly; the count check below fails if one of them is
    // renamed there.
    std::vector<std::string> const repairing{"drag a selection",       "drag a horizontal wire", "drag a vertical wire",
                                             "break a wire",           "draw a wire",            "change a block's width",
                                             "drag a composite pin",   "insert pins"};
    // Pointers into the static table stay valid for the whole test.
    std::vector<Edit const*> chosen;
    for (Edit const& e : edits()) {
        if (std::find(repairing.begin(), repairing.end(), e.name) != repairing.end())
            chosen.push_back(&e);
    }
    ASSERT_EQ(chosen.size(), repairing.size());
    expectRepairedForm("at the start");
    for (int i = 0; i < 60 && !HasFailure(); ++i) {
        // Each of the eight is equally likely here; the weights are not used.
        Edit const& edit = *chosen[std::size_t(pick(int(chosen.size())))];
        SCOPED_TRACE(std::to_string(i) + ": " + edit.name);
        AbstractSceneCommand const* top = undoStack()->topCommand();
        try {
            edit.run(*this, editedScene());
        } catch (GraphicsScene::ExceptionGeometriesOutOfLimits const&) {
        }
        pumpUpdatePass();
        expectRepairedForm("after the edit");
        // With no new step, an undo would take back an earlier edit rather than this one.
        if (undoStack()->topCommand() == top)
            continue;
        undoStack()->undo();
        pumpUpdatePass();
        expectRepairedForm("after the undo");
        undoStack()->redo();
        pumpUpdatePass();
        expectRepairedForm("after the redo");
    }
}

// The same session run twice, the second time with the allocator's free lists stirred, so that
// its items lie elsewhere in memory and in another order: the diagrams written at the end are the
// same, byte for byte.
TEST_P(RandomEditsUndone, TheSameSessionWritesTheSameBody)
{
    // Makes no checks of its own: it plays 80 edits from wherever the generator stands and returns
    // the written diagram.
    auto session = [this] {
        for (int i = 0; i < 80; ++i) {
            Edit const& edit = anyEdit();
            try {
                edit.run(*this, editedScene());
            } catch (GraphicsScene::ExceptionGeometriesOutOfLimits const&) {
            }
            pumpUpdatePass();
        }
        return body();
    };
    QByteArray const first = session();
    // Called by hand to end the first diagram before the second is built. The framework calls it
    // once more after the test, which is why SetUp() has to follow.
    TearDown();
    std::vector<std::unique_ptr<char[]>> stir;
    // Blocks of 16 to 315 bytes in mixed order: i = 0 gives 16, i = 1 gives 53, and i = 9 gives
    // 49.
    for (int i = 0; i < 4000; ++i)
        stir.emplace_back(new char[std::size_t(16 + i * 37 % 300)]);
    // Every other block is freed and the rest are held to the end of the test, which leaves gaps
    // of many sizes for the new items to fall into.
    for (std::size_t i = 0; i < stir.size(); i += 2)
        stir[i].reset();
    // The same seed and the same starting diagram again.
    SetUp();
    // Anything written in the order of addresses, such as a walk over a set of pointers, could
    // make the two bodies differ here.
    EXPECT_EQ(session(), first);
}

// Range() leaves out its end, so the seeds are 1 to 4 and each of the three tests runs once for
// each seed.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomEditsUndone, ::testing::Range(1u, 5u));

} // namespace
