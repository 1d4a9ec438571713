#pragma once

#include "InternalPinItem.h"

// Inside a composite block: the net that drives one of the block's outputs.
class InternalOutput : public InternalPinItem {};
