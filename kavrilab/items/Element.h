#pragma once

#include "AbstractBlock.h"

// A block of the library of element types.
class Element : public AbstractBlock {};
