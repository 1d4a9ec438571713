#pragma once

#include "CompositeSide.h"

#include "cells/ValueCell.h"

#include <QVector>

// A composite side of pins of kind T (Composite::Side<T>): it owns the pins in its list, side
// order, index 0 first. Made for CompositeIn, CompositeOut and CompositePinEn.
template <class T>
class CompositeSideOf : public CompositeSide {
public:
    explicit CompositeSideOf(Composite* composite);
    ~CompositeSideOf() override;

    Composite* composite() const override;
    QVector<AbstractCompositePin*> compositePins() const override;
    std::unique_ptr<AbstractPinHolder> createPins(int count) override;
    std::unique_ptr<AbstractPinHolder> createHolder(int count) override;
    CompositeSideInfo const& staticInfo() const override;

    // The pin list itself, which the holders edit in place; a tracked read.
    QVector<T*> typedPins() const;
    Cells::ValueCell<QVector<T*>>& pinListCell();

private:
    Cells::ValueCell<QVector<T*>> pinList;
    Composite* const owner;
};
