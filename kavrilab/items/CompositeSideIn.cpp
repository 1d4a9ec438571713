/*
 * Joins two pin sides of one composite: as block pins it lists EN and then the inputs, while the
 * inherited composite-pin calls see the inputs alone.
 */
#include "CompositeSideIn.h"

CompositeSideIn::CompositeSideIn(Composite* composite)
    : CompositeSideOf<CompositeIn>(composite)
    , en(std::make_unique<CompositeSideOf<CompositePinEn>>(composite))
{
}

CompositeSideIn::~CompositeSideIn()
{
    // The EN pin goes before the inputs.
    en.reset();
}

QVector<AbstractBlockPin*> CompositeSideIn::pins() const
{
    return en->pins() + CompositeSideOf<CompositeIn>::pins();
}

CompositeSideOf<CompositePinEn>* CompositeSideIn::enSide() const
{
    return en.get();
}
