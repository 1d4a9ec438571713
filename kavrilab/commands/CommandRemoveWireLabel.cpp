#include "CommandRemoveWireLabel.h"

#include "items/AbstractWire.h"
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
    placeOnWire = label->wire() ? label->wire()->labels().indexOf(label) : -1;
    label->removeFromScene();
    label->detach();
    inScene = false;
}

void CommandRemoveWireLabel::undo()
{
    label->attachAt(placeOnWire);
    label->addToScene();
    inScene = true;
}
