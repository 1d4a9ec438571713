#pragma once

#include "lgcykfd/model/WireLabel.h"

namespace LegacyKfd {

class HorWire;

// A net-name label on a horizontal wire (HorWire).
class HorWireLabel : public WireLabel<HorWireLabel, HorWire> {
public:
    using WireLabel::WireLabel;

    // The middle of the label: it extends to the right of its x.
    int centerX() const { return x() + width() / 2; }
};

} // namespace LegacyKfd
