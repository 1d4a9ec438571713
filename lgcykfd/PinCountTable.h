#pragma once

#include <map>

namespace LegacyKfd {

// How many pin records follow an element record of each type, per body version. A type without an
// entry cannot be read in step with the rest of the body and is refused.
class PinCountTable {
public:
    // Versions 7 and 8: the constant item (type 0), the address item (type 0xFFFD) and types 3 to 52.
    static PinCountTable const& forVersions7And8();
    // Versions 5 and 6: the constant item and types 3 to 50.
    static PinCountTable const& forVersions5And6();
    // Version 4: the constant item and types 3 to 45.
    static PinCountTable const& forVersion4();
    // Versions 2 and 3: as version 4, with a third pin record for type 32.
    static PinCountTable const& forVersions2And3();

    // Throws `ExceptionUnknownElementType` for a type without an entry.
    int pinCount(unsigned short type) const;

private:
    PinCountTable(unsigned short lastElementType, bool addressItems);

    std::map<unsigned short, int> _counts;
};

} // namespace LegacyKfd
