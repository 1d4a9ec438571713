#pragma once

#include "AddressItem.h"

// A terminal that feeds a net from a controller register.
class InputAddress : public AddressItem {};
