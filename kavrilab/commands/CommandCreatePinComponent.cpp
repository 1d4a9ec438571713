/*
 * Builds the terminal and its joining wire in advance, then moves the two into and out of the
 * scene as a pair. The terminal enters first and leaves last, so the wire is in the scene only
 * while its terminal is.
 */
#include "CommandCreatePinComponent.h"

#include "items/AbstractPinComponent.h"
#include "items/HorWire.h"

CommandCreatePinComponent::CommandCreatePinComponent(AbstractPin* pin,
                                                     std::unique_ptr<AbstractPinComponent>&& terminal)
    : terminal(terminal.get())
    , wire(nullptr)
    , ownedTerminal(std::move(terminal))
{
    this->terminal->setPosition(pin->pinX(), pin->pinY());
    // Made only now because the wire takes its scene from the terminal, which knows it before
    // being added to it.
    ownedWire = std::make_unique<HorWire>(this->terminal->graphicsScene());
    wire = ownedWire.get();
    wire->setCoordinate(pin->pinY());
    wire->add(pin);
    wire->add(this->terminal);
}

CommandCreatePinComponent::~CommandCreatePinComponent() = default;

void CommandCreatePinComponent::redo()
{
    terminal->addToScene();
    wire->insertIntoScene();
    ownedTerminal.release();
    ownedWire.release();
}

void CommandCreatePinComponent::undo()
{
    // The reverse of redo: the wire leaves while its terminal is still in the scene.
    wire->takeOutOfScene();
    terminal->removeFromScene();
    ownedWire.reset(wire);
    ownedTerminal.reset(terminal);
}

QVector<AbstractComponent*> CommandCreatePinComponent::components() const
{
    return {terminal};
}
