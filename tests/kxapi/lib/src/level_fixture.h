/*
 * Gives tests a ready level made from hand-built records, and a short way to write lists of pin
 * bindings.
 */
#pragma once

#include "kxapi/lib/src/kfd/block.h"
#include "kxapi/lib/src/kfd/kfd.h"
#include "kxapi/lib/src/netlist/netlist.h"
#include "record_builder.h"

#include <gtest/gtest.h>

namespace kxapi::test {

// The root level read from hand-built records, with its net table built.
inline Kfd level_of(RecordBuilder const& records)
{
    auto kfd = netlist::NetList::from_records(records.data(), records.size());
    EXPECT_TRUE(kfd.ok());
    // The expectation above records a failure but does not return, so the value must not be taken
    // from a failed result.
    if (!kfd.ok())
        return Kfd{};
    EXPECT_TRUE(kfd->build_nets().ok());
    return std::move(kfd).value();
}

inline std::vector<PinBinding> pins(std::initializer_list<std::pair<std::size_t, std::size_t>> list)
{
    std::vector<PinBinding> result;
    for (auto const& [block, link] : list)
        result.push_back(PinBinding{block, link});
    return result;
}

} // namespace kxapi::test
