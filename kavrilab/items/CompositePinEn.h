#pragma once

#include "CompositeIn.h"

// The enable input of a composite block: an input that sits in the header's second row, is listed
// in the input side's EN side rather than among its inputs, and shows "EN" whatever name it stores.
// Known as Composite::SideIn::PinEn.
class CompositePinEn : public CompositeIn {
public:
    using CompositeIn::CompositeIn;

    QString name() const override;
};
