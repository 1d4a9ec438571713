/*
 * Keeps the pins of one side in a value cell and deletes those still listed when the side is
 * destroyed. New pins are made and named inside a holder built over this side, and they count as
 * part of it only once they are in the list.
 */
#include "CompositeSideOf.h"

#include "CompositeIn.h"
#include "CompositeOut.h"
#include "CompositePinEn.h"
#include "CompositePinHolder.h"

template <class T>
CompositeSideOf<T>::CompositeSideOf(Composite* composite)
    : owner(composite)
{
}

template <class T>
CompositeSideOf<T>::~CompositeSideOf()
{
    // Pins a holder has taken out have left the list, so they are not deleted here.
    qDeleteAll(pinList.get());
}

template <class T>
Composite* CompositeSideOf<T>::composite() const
{
    return owner;
}

template <class T>
QVector<AbstractCompositePin*> CompositeSideOf<T>::compositePins() const
{
    QVector<AbstractCompositePin*> result;
    for (T* pin : pinList.get())
        result.append(pin);
    return result;
}

template <class T>
std::unique_ptr<AbstractPinHolder> CompositeSideOf<T>::createPins(int count)
{
    auto holder = std::make_unique<CompositePinHolder<T>>(this, count);
    holder->fillWithNewPins();
    // Naming needs the pins to exist, so it follows the filling.
    nameNewPins(holder->pins());
    return holder;
}

template <class T>
std::unique_ptr<AbstractPinHolder> CompositeSideOf<T>::createHolder(int count)
{
    return std::make_unique<CompositePinHolder<T>>(this, count);
}

template <class T>
CompositeSideInfo const& CompositeSideOf<T>::staticInfo() const
{
    return T::sideStaticInfo();
}

template <class T>
QVector<T*> CompositeSideOf<T>::typedPins() const
{
    return pinList.get();
}

template <class T>
Cells::ValueCell<QVector<T*>>& CompositeSideOf<T>::pinListCell()
{
    return pinList;
}

// The member definitions are visible in this source file only, so a new pin kind needs its own
// line here or its users fail to link.
template class CompositeSideOf<CompositeIn>;
template class CompositeSideOf<CompositeOut>;
template class CompositeSideOf<CompositePinEn>;
