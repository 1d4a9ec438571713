#pragma once

#include "kxapi/lib/src/error.h"
#include "kxapi/lib/src/kfd/link.h"

#include <ostream>

namespace kxapi {

// Readable gtest messages for the compiler's values.
inline void PrintTo(Error error, std::ostream* os)
{
    *os << error_name(error);
}

inline void PrintTo(Link const& link, std::ostream* os)
{
    *os << link.debug_string();
}

} // namespace kxapi
