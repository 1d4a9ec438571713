#pragma once

#include "AbstractComponent.h"

#include <QPoint>
#include <QVector>

#include <cstdint>
#include <memory>

class AbstractWireLabel;
class EditorNetData;
class HorWire;
class UndoCommands;

// A wire of a diagram scene, horizontal or vertical. Its connected group is every wire reachable
// over wire links (a horizontal wire is linked to the vertical wires that join it, a vertical wire
// to its horizontal wires); pins, terminals and labels are not followed. Every link lives on both
// wires; the one-sided edits are the concrete wires' own.
class AbstractWire : public AbstractComponent {
public:
    // Selecting or clearing one wire does the same to its whole connected group and every label on
    // it; nothing happens when the wire is already in that state.
    void setSelectionState(bool on) override;
    // Wires show no text, so the scene's search never finds one.
    bool matchesText(QString const& text, Qt::CaseSensitivity cs) const override;

    // Records into `commands` the steps that bring the wire's connected group back into its normal
    // form after an edit.
    virtual void repairSubnet(UndoCommands& commands) = 0;
    // The cross coordinate: the y of a horizontal wire, the x of a vertical one; a tracked read.
    virtual void setCoordinate(int c) = 0;
    virtual int coordinate() const = 0;
    // The extent along the wire, which follows from its links (0 without any); tracked reads.
    virtual int startCoordinate() const = 0;
    virtual int endCoordinate() const = 0;
    // The wires directly linked to this one; a tracked read.
    virtual QVector<AbstractWire*> connectedWires() const = 0;
    // The labels on this wire, in the wire's order; a tracked read. The concrete wires hide it by
    // a list of their own label kind.
    QVector<AbstractWireLabel*> labels() const;
    // A new wire of the other orientation in this wire's scene whose only link is this wire; this
    // wire's own list is unchanged and the new wire is in no collection yet.
    virtual std::unique_ptr<AbstractWire> makePerpendicularWire() = 0;
    // A new label of this wire's kind naming this wire, at the scene point's place along the wire
    // rounded to the grid, on the wire's line. Neither the wire's label list nor the scene changes.
    virtual std::unique_ptr<AbstractWireLabel> createLabel(QPoint const& scenePos) = 0;
    // Puts the wire back where its own lists say: the far side of every link lists it again, then
    // the wire and its labels enter the scene.
    virtual void insertIntoScene() = 0;
    // Where the wire stood: its place in each partner's list (per entry of its own list), in the
    // scene's collection of its kind, and the place of each of its labels (in the wire's order) in
    // the scene's collection of labels; -1 where it was not listed.
    struct Places {
        QVector<int> inPartners;
        int inScene = -1;
        QVector<int> labelsInScene;
    };
    // `insertIntoScene` putting the wire back at the places it had, so that an undo gives back the
    // lists as they were; a place that is missing or out of its list appends.
    virtual void insertIntoSceneAt(Places const& places) = 0;
    // The reverse of `insertIntoScene`; the wire keeps its own lists, so that it can come back.
    // Tells the places it had.
    virtual Places takeOutOfScene() = 0;
    // The wire's only hold is one linked wire: an end stub that marks a free end of that wire.
    virtual bool isDangling() const = 0;

    // The labels of every wire of this wire's connected group, wire by wire in group order.
    QVector<AbstractWireLabel*> subnetLabels();

    // The net: the connected group and every other group of the scene whose labels carry an equal
    // text. Tracked reads, never cached here.
    EditorNetData* netData() const;
    QVector<AbstractWire*> netWires() const;
    QVector<HorWire*> netHorWires() const;
    // The net's wires, then the labels of each in turn.
    QVector<AbstractComponent*> netLabels() const;
    void setNetSelected(bool on);
    // The text of the first label on a horizontal wire of the net; labels on vertical wires do not
    // name it. Empty when there is none.
    QString netName() const;
    bool hasNetName() const;
    // A horizontal wire of the net lies outside this wire's connected group.
    bool hasOtherNetParts() const;
    // The labels of every horizontal wire of the net, wire by wire.
    QVector<AbstractWireLabel*> netHorWireLabels() const;

    // The connected group of `start`: the start wire first, then breadth first in the order in
    // which each wire lists its links, every wire once. Reads no net data.
    static QVector<AbstractWire*> collectNetWires(AbstractWire* start);
    // Each wire of `collectNetWires(start)` immediately followed by its own labels.
    static QVector<AbstractComponent*> collectNetLabels(AbstractWire* start);

    // Unique for the whole process and never reused, unlike addresses, so that what is kept
    // about a wire across edits (a watch point) cannot pass to a later wire.
    std::uint64_t serialNumber() const { return serial; }

protected:
    virtual QVector<AbstractWireLabel*> labelItems() const = 0;

private:
    friend class EditorNetData;

    // Where the net computation of the wire's scene left the wire: the computation's stamp and
    // the wire's net in it. Kept on the wire, so that finding a wire's net reads the wire alone;
    // a stamp other than the current computation's means the wire is in none of its nets.
    struct NetSlot {
        std::uint64_t computation = 0;
        int net = -1;
    };
    mutable NetSlot netSlot;
    std::uint64_t const serial = nextSerialNumber();

    static std::uint64_t nextSerialNumber();
};
