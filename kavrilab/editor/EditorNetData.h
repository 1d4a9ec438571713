#pragma once

#include "cells/FormulaCell.h"

#include <QVector>

class AbstractPin;
class AbstractWire;
class GraphicsScene;
class HorWire;

// The nets of one scene: wires joined through junctions, and groups of joined wires whose labels
// carry an equal text. Pins never join wires and nets never cross scene levels. Computed in formula
// cells, so the nets are current whenever asked and recomputed only after a change.
class EditorNetData {
public:
    explicit EditorNetData(GraphicsScene* scene);
    EditorNetData(EditorNetData const&) = delete;
    EditorNetData& operator=(EditorNetData const&) = delete;

    // Tracked reads. The wire asked about must belong to this scene.
    // The wires of the wire's net, in net order.
    QVector<AbstractWire*> netWires(AbstractWire const* wire) const;
    // The horizontal wires of the wire's net, in the order of the scene's collection.
    QVector<HorWire*> netHorWires(AbstractWire const* wire) const;
    // The first wire of every net, in net order.
    QVector<AbstractWire*> netFirstWires() const;
    // The pins on the net's horizontal wires, wire by wire.
    QVector<AbstractPin*> netPins(AbstractWire const* wire) const;
    // The net is driven by more than one source pin.
    bool hasSourceConflict(AbstractWire const* wire) const;
    // The first wire of the first net with a source conflict, or null.
    AbstractWire* firstSourceConflictWire() const;

private:
    // Lists of lists kept flat, one allocation however many nets: list n is the entries from
    // begin[n] to begin[n + 1].
    template <class T>
    struct FlatLists {
        QVector<T*> entries;
        QVector<int> begin{0};

        int size() const { return begin.size() - 1; }
        QVector<T*> at(int n) const;
    };

    // The net of every wire of the scene in an open-addressing table: one array, so a lookup
    // touches one or two cache lines instead of hash nodes spread over memory.
    class WireTable {
    public:
        WireTable() : WireTable(0) {}
        explicit WireTable(int wires);
        // The wire's entry, made on first use; valid until the next entry is made.
        int& operator[](AbstractWire const* wire);
        // The value stored for the wire, or -1 when it has none.
        int value(AbstractWire const* wire) const;

    private:
        int find(AbstractWire const* wire) const;
        void grow();

        QVector<AbstractWire const*> keys;
        QVector<int> values;
        int used = 0;
    };

    struct NetTable {
        FlatLists<AbstractWire> nets;
        WireTable netOfWire;
    };

    NetTable computeNets() const;
    FlatLists<HorWire> computeNetHorWires() const;
    int netOf(AbstractWire const* wire) const;

    GraphicsScene* const scene;
    Cells::FormulaCell<NetTable> table;
    Cells::FormulaCell<FlatLists<HorWire>> netHorizontalWires;
};
