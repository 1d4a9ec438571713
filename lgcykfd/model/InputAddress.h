#pragma once

#include "lgcykfd/model/AddressTerminal.h"

namespace LegacyKfd {

// A source terminal that reads a controller register.
class InputAddress : public AddressTerminal<InputAddress> {
public:
    using AddressTerminal::AddressTerminal;
};

} // namespace LegacyKfd
