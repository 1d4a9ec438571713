#pragma once

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/HorWireLabel.h"
#include "lgcykfd/model/VerWire.h"
#include "lgcykfd/model/VerWireLabel.h"

#include <QString>

#include <initializer_list>

// Wires and labels placed on a legacy sheet by hand: each is made through the sheet's factory and
// added to the sheet's list of its kind, so the sheet owns it.
namespace LegacySheetItems {

inline LegacyKfd::HorWire* addHorWire(LegacyKfd::Composite* sheet, int y)
{
    LegacyKfd::HorWire* const wire = sheet->newHorWire();
    wire->setY(y);
    wire->addToComposite();
    return wire;
}

// Joined to the given horizontal wires on both sides, in their order.
inline LegacyKfd::VerWire* addVerWire(
    LegacyKfd::Composite* sheet, int x, std::initializer_list<LegacyKfd::HorWire*> joined = {})
{
    LegacyKfd::VerWire* const wire = sheet->newVerWire();
    wire->setX(x);
    wire->addToComposite();
    for (LegacyKfd::HorWire* hor : joined)
        wire->connectWire(hor);
    return wire;
}

template <class Wire, class Label>
Label* attachLabel(Wire* wire, Label* label, char const* text)
{
    label->setText(QString::fromUtf8(text));
    label->setWire(wire);
    wire->addLabel(label);
    label->addToComposite();
    return label;
}

inline LegacyKfd::HorWireLabel* addLabel(LegacyKfd::HorWire* wire, char const* text)
{
    return attachLabel(wire, wire->composite()->newHorWireLabel(), text);
}

inline LegacyKfd::VerWireLabel* addLabel(LegacyKfd::VerWire* wire, char const* text)
{
    return attachLabel(wire, wire->composite()->newVerWireLabel(), text);
}

} // namespace LegacySheetItems
