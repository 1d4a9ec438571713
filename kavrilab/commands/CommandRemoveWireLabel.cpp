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
    label->removeFromScene();
    label->detach();
    inScene = false;
}

void CommandRemoveWireLabel::undo()
{
    label->attach();
    label->addToScene();
    inScene = true;
}
