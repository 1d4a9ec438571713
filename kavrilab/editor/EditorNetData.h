#pragma once

#include "cells/FormulaCell.h"

#include <QVector>

#include <cstdint>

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

    // The wires of each net, and the stamp with which this computation marked each wire's net
    // on the wire itself.
    struct NetTable {
        FlatLists<AbstractWire> nets;
        std::uint64_t computation = 0;
    };

    NetTable computeNets() const;
    FlatLists<HorWire> computeNetHorWires() const;
    int netOf(AbstractWire const* wire) const;
    // The wire's slot for computation `stamp`, cleared to no net when it holds an older one.
    static int& netSlotOf(AbstractWire const* wire, std::uint64_t stamp);

    GraphicsScene* const scene;
    Cells::FormulaCell<NetTable> table;
    Cells::FormulaCell<FlatLists<HorWire>> netHorizontalWires;
};
