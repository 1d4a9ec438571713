#pragma once

#include "AbstractCommandSwap.h"

#include <QPair>
#include <QString>
#include <QVector>

class AbstractWireLabel;

// Gives every listed wire label one name; undo gives each its own text back.
class WireLabelRenamingCommand : public AbstractCommandSwap {
public:
    WireLabelRenamingCommand(QVector<AbstractWireLabel*> const& labels, QString const& name);

    void swap() override;
    // All the labels, in the order given.
    QVector<AbstractComponent*> components() const override;

private:
    // Each label with the text it gets at the next swap.
    QVector<QPair<AbstractWireLabel*, QString>> texts;
};
