#pragma once

#include "kxapi/lib/src/kfd/kfd.h"

#include <gtest/gtest.h>

namespace kxapi::test {

// Whether two net tables hold the same nets, field by field, whatever the order of their entries.
inline testing::AssertionResult same_nets(NetTable const& actual, NetTable const& expected)
{
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.size() << " nets instead of " << expected.size();
    for (auto const& [n, wanted] : expected) {
        auto const found = actual.find(n);
        if (found == actual.end())
            return testing::AssertionFailure() << "no net " << n;
        if (found->second.to_string() != wanted.to_string())
            return testing::AssertionFailure() << "net " << n << " is " << found->second.to_string()
                                               << " instead of " << wanted.to_string();
    }
    return testing::AssertionSuccess();
}

// Whether the nets of `kfd` are those that `Kfd::build_nets` makes for its blocks.
inline testing::AssertionResult nets_as_built(Kfd const& kfd)
{
    Kfd rebuilt = kfd;
    if (!rebuilt.build_nets().ok())
        return testing::AssertionFailure() << "the blocks do not make a net table";
    if (rebuilt.blocks.size() != kfd.blocks.size())
        return testing::AssertionFailure() << "deleted blocks are left in the level";
    return same_nets(kfd.nets, rebuilt.nets);
}

} // namespace kxapi::test
