/*
 * Puts wires, blocks and labels directly into a scene and turns the resulting net into text. Wires
 * and pins are recorded by address under the test's names, and the description looks those names
 * up while it reads the links from the live items. A wire has to exist before pins, labels or
 * other wires are joined to it.
 */
#include "NetBuilder.h"

#include "editor/GraphicsScene.h"
#include "items/AbstractPin.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"

#include <QStringList>

namespace {

// Serves both as the element's width and in the position of an output block, so the two must stay
// equal for the tip to land at the requested x.
int const blockWidth = 52;

// Labels keep the order of the wire's own list, so a change of that order alone changes the
// description.
QString describeLabels(QVector<AbstractWireLabel*> const& labels)
{
    QStringList texts;
    for (AbstractWireLabel* l : labels)
        texts << QString("%1@%2,%3").arg(l->text()).arg(l->positionX()).arg(l->positionY());
    return texts.join(',');
}

} // namespace

NetBuilder::NetBuilder(GraphicsScene* scene)
    : scene(scene)
{
}

HorWire* NetBuilder::hor(QString const& name, int y)
{
    auto* wire = new HorWire(scene);
    wire->setCoordinate(y);
    wire->addToScene();
    names.insert(wire, name);
    return wire;
}

VerWire* NetBuilder::ver(QString const& name, int x)
{
    auto* wire = new VerWire(scene);
    wire->setCoordinate(x);
    wire->addToScene();
    names.insert(wire, name);
    return wire;
}

void NetBuilder::link(HorWire* h, QVector<VerWire*> const& vs)
{
    for (VerWire* v : vs)
        h->linkWire(v);
}

// Makes a block with a single pin, either one output or one input. For a tip at x 104 an output
// block stands at 104 - 52 - 13 = 39 and an input block at 104 + 13 = 117. The y is 0 whatever the
// height of the wire, since only the tip's x is chosen.
Element* NetBuilder::block(int pinX, bool output)
{
    auto* element = new Element(3, output ? 0 : 1, output ? 1 : 0, blockWidth, scene);
    element->setIdNumber(BlockIdNumber(nextBlockNumber++));
    // Output tips stand one grid step right of the body, input tips one step left of it.
    element->setPosition(output ? pinX - blockWidth - 13 : pinX + 13, 0);
    element->addToScene();
    return element;
}

AbstractPin* NetBuilder::source(QString const& name, int x, HorWire* h)
{
    return attach(name, block(x, true)->outputs().typedPins()[0], h);
}

AbstractPin* NetBuilder::sink(QString const& name, int x, HorWire* h)
{
    return attach(name, block(x, false)->inputs().typedPins()[0], h);
}

// The pin is also kept in a list, because describe() reports pins in the order they were attached,
// even those that have lost their wire. It reads each pin through its pointer, so attached pins
// must outlive the last call.
AbstractPin* NetBuilder::attach(QString const& name, AbstractPin* pin, HorWire* h)
{
    pin->connect(h);
    names.insert(pin, name);
    namedPins.append(pin);
    return pin;
}

HorWireLabel* NetBuilder::label(QString const& text, HorWire* h, int x)
{
    auto* label = new HorWireLabel(scene);
    label->setWire(h);
    label->setText(text);
    // The height is read from the wire here, so the wire's coordinate must be final before it is
    // labelled.
    label->setPosition(x, h->coordinate());
    label->attach();
    label->addToScene();
    return label;
}

VerWireLabel* NetBuilder::label(QString const& text, VerWire* v, int y)
{
    auto* label = new VerWireLabel(scene);
    label->setWire(v);
    label->setText(text);
    label->setPosition(v->coordinate(), y);
    label->attach();
    label->addToScene();
    return label;
}

QString NetBuilder::nameOf(void const* item) const
{
    // Unnamed items all share this word, so two new wires can be told apart only by the rest of
    // their lines.
    return names.value(item, "new");
}

std::string NetBuilder::describe() const
{
    QVector<AbstractWire*> const inScene = scene->wires();
    // Sorting makes two states that differ only in the order of links read the same.
    auto sortedNames = [this](auto const& items) {
        QStringList list;
        for (auto* item : items)
            list << nameOf(item);
        list.sort();
        return list.join(',');
    };
    QStringList lines;
    QStringList faults;
    for (AbstractWire* wire : inScene) {
        QString const name = nameOf(wire);
        for (AbstractWire* partner : wire->connectedWires()) {
            // The scene check comes first, so a partner that has left the scene is reported
            // without being dereferenced. A link known only to h1 gives "!h1-v1" when h1 is
            // visited.
            if (!inScene.contains(partner) || !partner->connectedWires().contains(wire))
                faults << QString("!%1-%2").arg(name, nameOf(partner));
        }
        for (AbstractWireLabel* l : wire->labels()) {
            if (l->wire() != wire || !scene->wireLabels().contains(l))
                faults << QString("!label %1 of %2").arg(l->text(), name);
        }
        QString const extent = QString("%1..%2").arg(wire->startCoordinate()).arg(wire->endCoordinate());
        if (auto* h = dynamic_cast<HorWire*>(wire)) {
            for (AbstractPin* pin : h->pins()) {
                if (pin->wire() != h)
                    faults << QString("!pin %1 of %2").arg(nameOf(pin), name);
            }
            lines << QString("%1 y%2 %3 v[%4] p[%5] l[%6]")
                         .arg(name)
                         .arg(h->coordinate())
                         .arg(extent, sortedNames(h->verWires()), sortedNames(h->pins()),
                              describeLabels(wire->labels()));
        } else {
            auto* v = static_cast<VerWire*>(wire);
            // A vertical wire should have one junction dot for each horizontal wire it joins.
            if (v->nodes().size() != v->horWires().size())
                faults << QString("!dots of %1").arg(name);
            lines << QString("%1 x%2 %3 h[%4] l[%5]")
                         .arg(name)
                         .arg(v->coordinate())
                         .arg(extent, sortedNames(v->horWires()), describeLabels(wire->labels()));
        }
    }
    // The loop over wires reaches labels only through their wires, so labels whose wire is not in
    // the scene need this pass over the scene's own list.
    for (AbstractWireLabel* l : scene->wireLabels()) {
        if (!inScene.contains(l->wire()))
            faults << QString("!stray label %1").arg(l->text());
    }
    // Sorted before the pins are added, so only the wire lines are reordered. The order is that of
    // text: "h10" comes before "h2".
    lines.sort();
    for (AbstractPin* pin : namedPins) {
        HorWire* w = pin->wire();
        lines << QString("%1>%2").arg(nameOf(pin), w ? nameOf(w) : "-");
        if (w && !w->pins().contains(pin))
            faults << QString("!%1 not on %2").arg(nameOf(pin), nameOf(w));
    }
    return (lines + faults).join("; ").toStdString();
}
