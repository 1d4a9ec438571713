/*
 * Passes a label between the command and the scene; the raw pointer names it in both states, the
 * owning one is filled only while it is off the wire.
 */
#include "AbstractWireLabelCommand.h"

#include "items/AbstractWire.h"
#include "items/AbstractWireLabel.h"
#include "items/ItemRects.h"

AbstractWireLabelCommand::AbstractWireLabelCommand(std::unique_ptr<AbstractWireLabel> offWire)
    : label(offWire.get())
    , owned(std::move(offWire))
{
}

AbstractWireLabelCommand::AbstractWireLabelCommand(AbstractWireLabel* onWire)
    : label(onWire)
{
}

AbstractWireLabelCommand::~AbstractWireLabelCommand() = default;

QVector<QRectF> AbstractWireLabelCommand::changedRects() const
{
    return {boundingRectWithChildren(label)};
}

QVector<AbstractComponent*> AbstractWireLabelCommand::components() const
{
    return {label->wire()};
}

void AbstractWireLabelCommand::putOn()
{
    label->attachAt(placeOnWire);
    label->addToSceneAt(placeInScene);
    // Let go without deleting, or the command's destructor would destroy a label the scene now
    // owns.
    owned.release();
}

void AbstractWireLabelCommand::takeOff()
{
    // Both places are recorded for the next putOn, which goes through the steps in reverse.
    placeInScene = label->removeFromScene();
    placeOnWire = label->detach();
    owned.reset(label);
}
