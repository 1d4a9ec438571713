#pragma once

#include <QHash>
#include <QString>
#include <QVector>

#include <string>

class AbstractPin;
class Element;
class GraphicsScene;
class HorWire;
class HorWireLabel;
class VerWire;
class VerWireLabel;

// Builds wire configurations in a scene from named parts and describes the scene's wires in one
// canonical line, so that a test can compare a whole net before and after an edit.
class NetBuilder {
public:
    explicit NetBuilder(GraphicsScene* scene);

    HorWire* hor(QString const& name, int y);
    VerWire* ver(QString const& name, int x);
    // Joins h to each of the vertical wires, in order.
    void link(HorWire* h, QVector<VerWire*> const& vs);
    // A block output (a source) or input (a sink) with its tip at x, on a block of its own,
    // joined to h.
    AbstractPin* source(QString const& name, int x, HorWire* h);
    AbstractPin* sink(QString const& name, int x, HorWire* h);
    // Any other pin, joined to h under the name.
    AbstractPin* attach(QString const& name, AbstractPin* pin, HorWire* h);
    // A label on the wire with its anchor exactly at the point.
    HorWireLabel* label(QString const& text, HorWire* h, int x);
    VerWireLabel* label(QString const& text, VerWire* v, int y);

    // Every wire of the scene in name order: "h1 y39 0..104 v[v1] p[a,b] l[N@13,39]" for a
    // horizontal wire, "v1 x52 39..91 h[h1,h2] l[]" for a vertical one; wires the test did not
    // make are named "new". Then each pin's wire ("a>h1", "a>-" for none). Links known on one side
    // only, junction dots that do not match the joins and labels or pins that name another wire
    // and labels in the scene on no wire of it are appended as faults starting with "!".
    std::string describe() const;

private:
    Element* block(int pinX, bool output);
    QString nameOf(void const* item) const;

    GraphicsScene* scene;
    QHash<void const*, QString> names;
    QVector<AbstractPin*> namedPins;
    quint16 nextBlockNumber = 1;
};
