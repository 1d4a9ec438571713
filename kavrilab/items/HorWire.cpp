#include "HorWire.h"

void HorWire::add(AbstractPin* pin)
{
    pins.modify([pin](QVector<AbstractPin*>& list) { list.append(pin); });
}

void HorWire::remove(AbstractPin* pin)
{
    pins.modify([pin](QVector<AbstractPin*>& list) { list.removeOne(pin); });
}

QVector<AbstractPin*> HorWire::pinList() const
{
    return pins.get();
}
