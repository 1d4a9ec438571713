#pragma once

#include "AbstractSceneCommand.h"

#include <memory>

class AbstractPin;
class AbstractPinComponent;
class HorWire;

// Puts a new terminal at a free pin, joined to it by a new horizontal wire of no length. The
// command owns the wire and the terminal while they are out of the scene.
class CommandCreatePinComponent : public AbstractSceneCommand {
public:
    // Places the terminal at the pin's connection point and makes the wire, which lists both
    // pins; the pins learn their wire only when it enters the scene.
    CommandCreatePinComponent(AbstractPin* pin, std::unique_ptr<AbstractPinComponent>&& terminal);
    // The wire goes before the terminal.
    ~CommandCreatePinComponent() override;

    void redo() override;
    void undo() override;
    QVector<AbstractComponent*> components() const override;

private:
    AbstractPinComponent* terminal;
    HorWire* wire;
    std::unique_ptr<AbstractPinComponent> ownedTerminal;
    std::unique_ptr<HorWire> ownedWire;
};
