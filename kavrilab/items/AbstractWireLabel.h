#pragma once

#include "AbstractComponent.h"

#include <QString>

#include <functional>

class AbstractWire;

// A net-name label on a wire, as wires, nets and commands see labels of either orientation. The
// label names its wire in a cell of its own; the wire lists the label separately, and `attach` and
// `detach` edit only that list.
class AbstractWireLabel : public AbstractComponent {
public:
    // The wire stays in the label's cell, so that `relinkIf` restores what `unlinkIf` removed.
    LinkPlaces unlinkIf(std::function<bool(AbstractComponent*)> const& pred) override;
    void relinkIf(std::function<bool(AbstractComponent*)> const& pred, LinkPlaces const& places) override;

    // The label's wire, null when it has none; a tracked read.
    virtual AbstractWire* wire() const = 0;
    // Adds the label to its wire's label list, or removes it from there; nothing without a wire.
    // `detach` tells the place the label had in the list, -1 when it was not there.
    virtual void attach() = 0;
    virtual int detach() = 0;
    // `attach` at a place of the wire's list (where the label stood before its `detach`); a place
    // outside the list appends.
    virtual void attachAt(int place) = 0;
    // Dependents are told only when the text differs.
    virtual void setText(QString const& text) = 0;
    // The net name the label shows; a tracked read.
    virtual QString text() const = 0;
};
