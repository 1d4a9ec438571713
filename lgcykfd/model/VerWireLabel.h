#pragma once

#include "lgcykfd/model/WireLabel.h"

namespace LegacyKfd {

class VerWire;

// A net-name label on a vertical wire (VerWire).
class VerWireLabel : public WireLabel<VerWireLabel, VerWire> {
public:
    using WireLabel::WireLabel;

    // The middle of the label: it extends upwards from its y.
    int centerY() const { return y() - width() / 2; }
};

} // namespace LegacyKfd
