#pragma once

#include "AbstractWireLabelCommand.h"

// Takes a net-name label off its wire and out of the scene. The label keeps its wire, so that
// undo puts it back on the same wire.
class CommandDeleteWireLabel : public AbstractWireLabelCommand {
public:
    explicit CommandDeleteWireLabel(AbstractWireLabel* label);
    ~CommandDeleteWireLabel() override;

    void redo() override;
    void undo() override;
};
