/*
 * Draws the simulated value of one pin in a rounded box beside it. The look is a chain of formulas
 * in cells: the font and text give the label's rectangle, which gives the bounding rectangle,
 * while text and colours come from the diagram's simulator manager. Painting only reads these
 * cells.
 */
#include "SimulatorNetLabel.h"

#include "SimManager.h"

#include "editor/Diagram.h"
#include "items/AbstractComponent.h"
#include "items/AbstractPin.h"
#include "items/HorWire.h"
#include "items/ValueText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

constexpr int labelAlpha = 192;
// The free space around the text: 6 units on each side once the text is centred.
constexpr int labelPadding = 12;
constexpr int labelCornerRadius = 6;

} // namespace

SimulatorNetLabel::SimulatorNetLabel(AbstractPin* pin)
    : pin(pin)
{
    // The box without its text, one unit away from the pin and centred on the item's y = 0. A font
    // height of 14 gives a top of -8 and a height of 16.
    baseRectCell.setFormula([this] {
        int const h = QFontMetrics(fontCell.get()).height();
        QPointF const p = this->pin->pinPos();
        double const left = this->pin->simulatorLabelOnRight() ? p.x() + 1 : p.x() - 1 - labelPadding;
        double const top = -std::ceil((h + 2) / 2.0);
        return QRectF(left, top, labelPadding, h + 2);
    });
    // Grows away from the pin, so the edge next to it stays put. With the pin at x = 100 and text
    // 20 wide, the box spans 101 to 133 on the right or 67 to 99 on the left.
    labelRectCell.setFormula([this] {
        int const w = QFontMetrics(fontCell.get()).boundingRect(textCell.get()).width();
        QRectF r = baseRectCell.get();
        if (this->pin->simulatorLabelOnRight())
            r.setRight(r.right() + w);
        else
            r.setLeft(r.left() - w);
        return r;
    });
    backgroundColorCell.setFormula([this] {
        SimManager const* manager = simManager();
        HorWire const* wire = this->pin->wire();
        // Forced is tested before watched, so a net that is both is shown black.
        if (manager->isActive() && manager->isNetForced(wire))
            return QColor(0, 0, 0, labelAlpha);
        // Watch points outlive a run, so without the `isActive` test a watched wire would be red
        // with no run.
        if (manager->isActive() && manager->isWatchpoint(wire))
            return QColor(255, 0, 0, labelAlpha);
        return QColor(255, 255, 255, labelAlpha);
    });
    textColorCell.setFormula([this] {
        SimManager const* manager = simManager();
        HorWire const* wire = this->pin->wire();
        if (manager->isActive() && (manager->isWatchpoint(wire) || manager->isNetForced(wire)))
            return QColor(Qt::white);
        return QColor(Qt::black);
    });
    textCell.setFormula([this] {
        SimManager const* manager = simManager();
        if (!manager->isActive())
            return QStringLiteral("X");
        Diagram const* diagram = this->pin->component()->diagram();
        return formatValue(manager->pinValue(this->pin), diagram->simulatedValueSystem());
    });
    fontCell.setFormula([] { return GraphicsItem::normalFont(); });
    // As a child of the wire, the label moves with it and is deleted with it by Qt.
    setParentItem(pin->wire());
}

SimulatorNetLabel::~SimulatorNetLabel() = default;

SimManager* SimulatorNetLabel::simManager() const
{
    return pin->component()->simManager();
}

QString SimulatorNetLabel::text() const
{
    return textCell.get();
}

QRectF SimulatorNetLabel::labelRect() const
{
    return labelRectCell.get();
}

QColor SimulatorNetLabel::backgroundColor() const
{
    return backgroundColorCell.get();
}

QColor SimulatorNetLabel::textColor() const
{
    return textColorCell.get();
}

QRectF SimulatorNetLabel::calcBoundingRect() const
{
    // The outline pen is 2 wide and centred on the rectangle's edge, so 1 unit lies outside it.
    return labelRectCell.get().adjusted(-1, -1, 1, 1);
}

void SimulatorNetLabel::paintContent(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setFont(fontCell.get());
    painter->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(QBrush(backgroundColorCell.get(), Qt::SolidPattern));
    QRectF const r = labelRectCell.get();
    painter->drawRoundedRect(r, labelCornerRadius, labelCornerRadius, Qt::AbsoluteSize);
    // Text is drawn with the pen's colour, so the outline's black pen is replaced first.
    painter->setPen(textColorCell.get());
    painter->drawText(r, Qt::AlignCenter, textCell.get());
}
