/*
 * Redo takes the label out of the scene before detaching it from its wire, saving both places;
 * undo restores them in the opposite order.
 */
#include "CommandRemoveWireLabel.h"

#include "items/AbstractWireLabel.h"

CommandRemoveWireLabel::CommandRemoveWireLabel(AbstractWireLabel* label)
    : label(label)
{
}

CommandRemoveWireLabel::~CommandRemoveWireLabel()
{
    if (!inScene)
        delete label;
}

void CommandRemoveWireLabel::redo()
{
    placeInScene = label->removeFromScene();
    placeOnWire = label->detach();
    inScene = false;
}

void CommandRemoveWireLabel::undo()
{
    label->attachAt(placeOnWire);
    label->addToSceneAt(placeInScene);
    inScene = true;
}
