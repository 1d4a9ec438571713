#pragma once

#include "AbstractSceneCommand.h"

#include <QPoint>
#include <QString>

#include <memory>

class AbstractWire;
class AbstractWireLabel;

// Puts a new net-name label on a wire. The command owns the label while it is off the wire.
class CommandAddWireLabel : public AbstractSceneCommand {
public:
    // The wire makes the label at the grid place nearest the position; the label shows the text
    // and takes the wire's selection state.
    CommandAddWireLabel(AbstractWire* wire, QString const& text, QPoint const& position);
    ~CommandAddWireLabel() override;

    void redo() override;
    void undo() override;
    QVector<QRectF> changedRects() const override;
    // The wire, so that selecting it selects what the wire's selection takes in.
    QVector<AbstractComponent*> components() const override;

private:
    AbstractWireLabel* label;
    std::unique_ptr<AbstractWireLabel> owned;
};
