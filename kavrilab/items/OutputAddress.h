#pragma once

#include "AddressItem.h"

// A terminal that writes a net into a controller register.
class OutputAddress : public AddressItem {};
