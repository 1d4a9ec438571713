#pragma once

#include "AbstractSceneCommand.h"
#include "UndoCommands.h"

#include "cells/ValueCell.h"
#include "items/AbstractComponent.h"

#include <QVector>

#include <memory>

class AbstractPin;
class AbstractWire;
class HorWire;
class VerWire;

// The command a wire drawing becomes. It exists from the press on: the drawn segments are real
// wires in the scene, joined, painted and dotted like any other, and every change made to existing
// items is recorded as a step. The command owns its segments until its first execution, which ends
// the drawing and brings the resulting net into its normal form. An unfinished drawing is
// abandoned by redo, undo and deletion; deleting it unfinished does the same by itself.
class WiringCommand : public AbstractSceneCommand {
public:
    // Starts at a free pin: the wire runs from the pin to the cursor's column, then to its row.
    explicit WiringCommand(AbstractPin* pin);
    // Starts at the junction of the two wires. At the free end of a wire that wire is stretched
    // with the cursor; elsewhere a branch slides along the horizontal wire.
    WiringCommand(HorWire* h, VerWire* v);
    WiringCommand(WiringCommand const&) = delete;
    WiringCommand& operator=(WiringCommand const&) = delete;
    ~WiringCommand() override;

    // Moves the drawing end to the grid point nearest (x, y).
    void moveEnd(int x, int y);
    // Freezes the segment before the drawing end and continues with a perpendicular one.
    void addCorner();

    // A pin without a wire.
    static bool canConnectTo(AbstractPin* pin);
    // A wire, or the junction of `h`, outside the drawn net.
    bool canConnectTo(AbstractWire* wire) const;
    bool canConnectTo(HorWire* h, VerWire* v) const;
    // End the wire on the target; false, with nothing changed, when the target is refused. Ending
    // on a wire or a junction gives the labels of the target's net the drawn net's name.
    bool connectTo(AbstractPin* pin);
    bool connectTo(HorWire* h);
    bool connectTo(VerWire* v);
    bool connectTo(HorWire* h, VerWire* v);
    // Both wires belong to the drawing end together with the wire it hangs on; false once the
    // drawing is over.
    bool isWiringJunction(HorWire* h, VerWire* v) const;

    // Hands the finished drawing to the push of the scene of its first segment.
    static void pushToScene(std::unique_ptr<WiringCommand>&& command);

    void redo() override;
    void undo() override;
    GraphicsScene* scene() const override;
    QVector<QRectF> changedRects() const override;
    QVector<AbstractComponent*> components() const override;

private:
    struct EndLink {
        AbstractWire* end;
        AbstractWire* neighbour;
    };

    void appendSegment(std::unique_ptr<AbstractWire> wire);
    HorWire* currentHorWire() const;
    VerWire* currentVerWire() const;
    bool isInDrawnNet(AbstractWire* wire) const;
    // Records and performs one step.
    void connect(HorWire* w, AbstractPin* p);
    void connect(HorWire* h, VerWire* v);
    void adoptNetName(AbstractWire* target);
    void finishDrawing();
    void swapSavedCoordinate();
    // The ends of the drawn wire with the segment next to each: the links between the drawn wire
    // and existing items are the links of these ends to anything but that segment.
    QVector<EndLink> endLinks() const;

    bool ownsSegments = true;
    // An existing end stub that the drawing moves, and the coordinate exchanged with it on undo
    // and on every redo after the first.
    AbstractWire* savedWire = nullptr;
    int savedCoordinate = 0;
    // In drawing order; consecutive segments are perpendicular and joined.
    QVector<AbstractWire*> segments;
    // Where the last undo took the segments from in the scene, and the ends from the link lists
    // of existing items, so that a redo puts them back there.
    QVector<int> segmentPlaces;
    QVector<AbstractComponent::LinkPlaces> endLinkPlaces;
    AbstractComponent* selectedWire = nullptr;
    // The last segment while the drawing goes on, null once it is over.
    Cells::ValueCell<AbstractWire*> current{nullptr};
    UndoCommands subcommands;
};
