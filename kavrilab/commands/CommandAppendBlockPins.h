#pragma once

#include "AbstractSceneCommand.h"

#include <memory>

class AbstractPinHolder;
class CompositeSide;

// Appends new pins to a composite side. The holder keeps them while they are not in the side.
class CommandAppendBlockPins : public AbstractSceneCommand {
public:
    CommandAppendBlockPins(CompositeSide* side, int count);
    ~CommandAppendBlockPins() override;

    void redo() override;
    void undo() override;
    QVector<AbstractComponent*> components() const override;

private:
    std::unique_ptr<AbstractPinHolder> holder;
};
