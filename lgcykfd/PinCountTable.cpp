/*
 * Works out how many pin records each body version stores per element type, as the sum of the
 * type's inputs and outputs. The readers fetch one of four shared tables, which stay unchanged
 * once built, and the section reader asks it for a count before it reads an element's pins.
 */
#include "lgcykfd/PinCountTable.h"

#include "lgcykfd/ElementTypeTable.h"
#include "lgcykfd/LegacyKfdException.h"

namespace LegacyKfd {

namespace {

unsigned short const pinCountConstantItem = 0;
unsigned short const pinCountAddressItem = 0xFFFD;

} // namespace

PinCountTable::PinCountTable(unsigned short lastElementType, bool addressItems)
{
    _counts[pinCountConstantItem] = 2;
    if (addressItems)
        _counts[pinCountAddressItem] = 2;
    // Types 1 and 2 get no entry, so `pinCount` refuses them just as it refuses types above the
    // last one.
    for (unsigned short type = 3; type <= lastElementType; ++type)
        _counts[type] = inputCount(type) + outputCount(type);
}

// Each table is built on first use; the initialisation of a local static is safe when two calls race.
PinCountTable const& PinCountTable::forVersions7And8()
{
    static PinCountTable const table(52, true);
    return table;
}

PinCountTable const& PinCountTable::forVersions5And6()
{
    static PinCountTable const table(50, false);
    return table;
}

PinCountTable const& PinCountTable::forVersion4()
{
    static PinCountTable const table(45, false);
    return table;
}

PinCountTable const& PinCountTable::forVersions2And3()
{
    static PinCountTable const table = [] {
        PinCountTable versions2And3(45, false);
        // Replaces the sum the constructor entered for this type. Doing it inside the lambda lets
        // the finished table be const.
        versions2And3._counts[32] = 3;
        return versions2And3;
    }();
    return table;
}

int PinCountTable::pinCount(unsigned short type) const
{
    // `find` leaves the map as it is, where `operator[]` would enter an unknown type with the
    // count 0.
    auto const found = _counts.find(type);
    if (found == _counts.end())
        throw ExceptionUnknownElementType();
    return found->second;
}

} // namespace LegacyKfd
