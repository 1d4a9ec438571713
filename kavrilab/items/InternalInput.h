#pragma once

#include "InternalPinItem.h"

// Inside a composite block: the value of one of the block's inputs.
class InternalInput : public InternalPinItem {};
