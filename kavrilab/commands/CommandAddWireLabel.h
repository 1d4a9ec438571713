#pragma once

#include "AbstractWireLabelCommand.h"

#include <QPoint>
#include <QString>

class AbstractWire;

// Puts a new net-name label on a wire.
class CommandAddWireLabel : public AbstractWireLabelCommand {
public:
    // The wire makes the label at the grid place nearest the position; the label shows the text
    // and takes the wire's selection state.
    CommandAddWireLabel(AbstractWire* wire, QString const& text, QPoint const& position);
    ~CommandAddWireLabel() override;

    void redo() override;
    void undo() override;
};
