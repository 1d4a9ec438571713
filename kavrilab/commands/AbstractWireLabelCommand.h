#pragma once

#include "AbstractSceneCommand.h"

#include <memory>

class AbstractWireLabel;

// What the commands that put a net-name label on its wire or take it off share. The label keeps
// its wire throughout; the command owns the label while it is off the wire.
class AbstractWireLabelCommand : public AbstractSceneCommand {
public:
    ~AbstractWireLabelCommand() override;

    QVector<QRectF> changedRects() const override;
    // The label's wire, so that selecting it selects what the wire's selection takes in.
    QVector<AbstractComponent*> components() const override;

protected:
    // A label that starts off its wire.
    explicit AbstractWireLabelCommand(std::unique_ptr<AbstractWireLabel> offWire);
    // A label that starts on its wire.
    explicit AbstractWireLabelCommand(AbstractWireLabel* onWire);

    // Onto the wire's list and into the scene's collection, where it stood before it was taken off
    // (a new label at the end of both); the scene owns the label from then on.
    void putOn();
    // Out of the scene and off the wire's list, back into the command's hands.
    void takeOff();

    AbstractWireLabel* const label;

private:
    std::unique_ptr<AbstractWireLabel> owned;
    // The label's place in its wire's list before it was taken off (the first label of a net
    // names it) and in the scene's collection; none for a label that was never there.
    int placeOnWire = -1;
    int placeInScene = -1;
};
