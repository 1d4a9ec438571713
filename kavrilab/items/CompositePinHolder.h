#pragma once

#include "AbstractPinHolder.h"

#include <QVector>

template <class T>
class CompositeSideOf;

// The holder of pins of kind T (Composite::PinHolder<T>) for one side; it owns the pins in its
// slots and deletes them when it goes.
template <class T>
class CompositePinHolder : public AbstractPinHolder {
public:
    CompositePinHolder(CompositeSideOf<T>* side, int count);
    ~CompositePinHolder() override;
    CompositePinHolder(CompositePinHolder const&) = delete;
    CompositePinHolder& operator=(CompositePinHolder const&) = delete;

    CompositeSide* side() const override;
    void remove(int index) override;
    void insert(int index) override;
    void removeAtEnd() override;
    void insertAtEnd() override;
    QVector<AbstractCompositePin*> pins() const override;

    // Fills every slot with a new pin of the side's composite.
    void fillWithNewPins();

private:
    CompositeSideOf<T>* const target;
    QVector<T*> slotPins;
};
