/*
 * Moves pins between a side's list and a holder's slots, so that a command can take pins out and
 * later put the same objects back. Ownership follows the pins: the holder deletes what its slots
 * hold, and an insertion empties them. Filling and removing expect empty slots, inserting expects
 * filled ones.
 */
#include "CompositePinHolder.h"

#include "CompositeIn.h"
#include "CompositeOut.h"
#include "CompositePinEn.h"
#include "CompositeSideOf.h"

#include <algorithm>

template <class T>
CompositePinHolder<T>::CompositePinHolder(CompositeSideOf<T>* side, int count)
    : target(side)
    , slotPins(std::max(count, 0), nullptr)
{
}

template <class T>
CompositePinHolder<T>::~CompositePinHolder()
{
    qDeleteAll(slotPins);
}

template <class T>
CompositeSide* CompositePinHolder<T>::side() const
{
    return target;
}

template <class T>
void CompositePinHolder<T>::remove(int index)
{
    // The list's dependents hear of every edit, also one that moved nothing.
    target->pinListCell().modify([this, index](QVector<T*>& list) {
        // Copied out before the erase drops the pointers; index plus slot count must not exceed
        // the list's size.
        for (int i = 0; i < slotPins.size(); ++i)
            slotPins[i] = list.at(index + i);
        list.erase(list.begin() + index, list.begin() + index + slotPins.size());
    });
}

template <class T>
void CompositePinHolder<T>::insert(int index)
{
    target->pinListCell().modify([this, index](QVector<T*>& list) {
        for (int i = 0; i < slotPins.size(); ++i)
            list.insert(index + i, slotPins[i]);
    });
    // Without this the destructor would delete pins that are now in the list.
    std::fill(slotPins.begin(), slotPins.end(), nullptr);
}

template <class T>
void CompositePinHolder<T>::removeAtEnd()
{
    remove(target->compositePinCount() - slotPins.size());
}

template <class T>
void CompositePinHolder<T>::insertAtEnd()
{
    insert(target->compositePinCount());
}

template <class T>
QVector<AbstractCompositePin*> CompositePinHolder<T>::pins() const
{
    QVector<AbstractCompositePin*> result;
    for (T* pin : slotPins)
        result.append(pin);
    return result;
}

template <class T>
void CompositePinHolder<T>::fillWithNewPins()
{
    for (T*& pin : slotPins)
        pin = new T(target->composite());
}

// The member definitions live in this source file, so each pin kind used elsewhere needs an
// instantiation here.
template class CompositePinHolder<CompositeIn>;
template class CompositePinHolder<CompositeOut>;
template class CompositePinHolder<CompositePinEn>;
