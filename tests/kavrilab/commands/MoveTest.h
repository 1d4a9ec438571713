#pragma once

#include "EditorTest.h"

#include "commands/MoveState.h"
#include "commands/UndoStack.h"
#include "items/AbstractPin.h"
#include "items/Element.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <type_traits>

// Diagrams of real blocks, wires, labels and terminals for the drag tests, and a description of
// everything a drag may change (positions, coordinates, links), by the names the test gives its
// items, so that a state can be compared with an earlier one as a whole. Items the test did not
// name (the stubs and joints a drag makes) are named in the order they are first seen.
class MoveTest : public EditorTest {
protected:
    // The logical AND: inputs at (x - 13, y + 39) and (x - 13, y + 65), output at (x + 273, y + 39).
    static constexpr unsigned short andType = 3;

    void SetUp() override
    {
        EditorTest::SetUp();
        holder = diagram->moveCommandHolder();
    }

    void TearDown() override
    {
        holder->cancel();
        EditorTest::TearDown();
    }

    Element* addElement(QString const& name, int x, int y)
    {
        auto element = std::make_unique<Element>(andType, 2, 1, 260, scene());
        element->setPosition(x, y);
        element->addToScene();
        Element* e = element.release();
        names.insert(e, name);
        QVector<AbstractPin*> const pins = e->pins();
        names.insert(pins[0], name + ".in0");
        names.insert(pins[1], name + ".in1");
        names.insert(pins[2], name + ".out");
        return e;
    }

    static AbstractPin* in(Element* e, int i) { return e->pins()[i]; }
    static AbstractPin* out(Element* e) { return e->pins()[2]; }

    // A terminal of kind T with its connection point at (x, y).
    template <class T>
    T* addTerminal(QString const& name, int x, int y)
    {
        auto terminal = std::make_unique<T>(scene());
        terminal->setPosition(x, y);
        terminal->addToScene();
        T* t = terminal.release();
        names.insert(static_cast<AbstractComponent*>(t), name);
        names.insert(static_cast<AbstractPin*>(t), name);
        return t;
    }

    // A horizontal wire at the pins' height carrying them.
    HorWire* addHorWire(QString const& name, int y, QVector<AbstractPin*> const& pins = {})
    {
        auto wire = std::make_unique<HorWire>(scene());
        wire->setCoordinate(y);
        for (AbstractPin* p : pins)
            p->connect(wire.get());
        wire->addToScene();
        HorWire* w = wire.release();
        names.insert(w, name);
        return w;
    }

    // A vertical wire joining the horizontal wires.
    VerWire* addVerWire(QString const& name, int x, QVector<HorWire*> const& joined)
    {
        auto wire = std::make_unique<VerWire>(scene());
        wire->setCoordinate(x);
        for (HorWire* h : joined)
            h->linkWire(wire.get());
        wire->addToScene();
        VerWire* v = wire.release();
        names.insert(v, name);
        return v;
    }

    // A label on the wire, a `HorWireLabel` or a `VerWireLabel` by the wire's kind.
    template <class Wire>
    AbstractWireLabel* addLabel(QString const& name, Wire* wire, QString const& text, int x, int y)
    {
        using Label = std::remove_pointer_t<decltype(wire->labels().value(0))>;
        auto made = std::make_unique<Label>(scene());
        made->setWire(wire);
        made->setText(text);
        made->setPosition(x, y);
        made->attach();
        made->addToScene();
        AbstractWireLabel* label = made.release();
        names.insert(label, name);
        return label;
    }

    QString nameOf(void const* item)
    {
        if (!item)
            return "-";
        auto it = names.find(item);
        if (it == names.end())
            it = names.insert(item, QString("new%1").arg(++unnamed));
        return it.value();
    }

    QString wireNames(QVector<AbstractWire*> const& wires)
    {
        QStringList list;
        for (AbstractWire* w : wires)
            list << nameOf(w);
        return list.join(",");
    }

    // One line per item of the scene, sorted; the pins of a wire by name, since a pin cut off and
    // joined back comes at the end of its wire's list.
    std::string describe()
    {
        // Wires first, so that new wires are named in the scene's order and not by what names them.
        for (AbstractWire* w : scene()->wires())
            nameOf(w);
        QStringList lines;
        for (AbstractComponent* c : scene()->components()) {
            QString line = nameOf(c);
            if (auto* h = dynamic_cast<HorWire*>(c)) {
                QStringList pins;
                for (AbstractPin* p : h->pins())
                    pins << nameOf(p);
                pins.sort();
                line += QString(" y=%1 pins=%2 ver=%3")
                            .arg(h->coordinate())
                            .arg(pins.join(","))
                            .arg(wireNames(h->connectedWires()));
            } else if (auto* v = dynamic_cast<VerWire*>(c)) {
                line += QString(" x=%1 hor=%2").arg(v->coordinate()).arg(wireNames(v->connectedWires()));
            } else {
                line += QString(" at %1,%2").arg(c->positionX()).arg(c->positionY());
            }
            if (auto* w = dynamic_cast<AbstractWire*>(c)) {
                QStringList labels;
                for (AbstractWireLabel* l : w->labels())
                    labels << nameOf(l);
                line += " labels=" + labels.join(",");
            }
            if (auto* withPins = dynamic_cast<AbstractComponentWithPins*>(c)) {
                for (AbstractPin* p : withPins->pins())
                    line += QString(" %1->%2").arg(nameOf(p)).arg(nameOf(p->wire()));
            }
            lines << line;
        }
        lines.sort();
        return lines.join("\n").toStdString();
    }

    template <class T>
    int countOf() const
    {
        int n = 0;
        for (AbstractComponent* c : scene()->components())
            n += dynamic_cast<T*>(c) != nullptr;
        return n;
    }

    // Drags from (x, y) by the offset and releases.
    void dragBy(int x, int y, int dx, int dy)
    {
        holder->moveTo(x + dx, y + dy);
        holder->finish();
    }

    MoveState* holder = nullptr;
    QHash<void const*, QString> names;
    int unnamed = 0;
};
