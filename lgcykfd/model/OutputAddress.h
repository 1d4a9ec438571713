#pragma once

#include "lgcykfd/model/AddressTerminal.h"

namespace LegacyKfd {

// A sink terminal that writes a controller register.
class OutputAddress : public AddressTerminal<OutputAddress> {
public:
    using AddressTerminal::AddressTerminal;
};

} // namespace LegacyKfd
