#pragma once

#include "items/GraphicsItem.h"

#include "cells/FormulaCell.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class AbstractPin;
class SimManager;

// The tag beside a pin that shows the simulated value of the pin's net. It hangs on the pin's
// horizontal wire, which sits at (0, its y), so x is a scene x and y = 0 the wire's line. Text,
// colours and geometry are formulas over the simulation manager's published state and the chosen
// numeral system, so the tag repaints and resizes by itself.
class SimulatorNetLabel : public GraphicsItem {
public:
    explicit SimulatorNetLabel(AbstractPin* pin);
    ~SimulatorNetLabel() override;

    SimManager* simManager() const;
    QString text() const;
    QRectF labelRect() const;
    QColor backgroundColor() const;
    QColor textColor() const;

protected:
    QRectF calcBoundingRect() const override;
    void paintContent(QPainter* painter) override;

private:
    AbstractPin* const pin;
    Cells::FormulaCell<QRectF> baseRectCell;
    Cells::FormulaCell<QRectF> labelRectCell;
    Cells::FormulaCell<QColor> backgroundColorCell;
    Cells::FormulaCell<QColor> textColorCell;
    Cells::FormulaCell<QString> textCell;
    Cells::FormulaCell<QFont> fontCell;
};
