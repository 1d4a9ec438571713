#pragma once

#include "diagram_records.h"

#include "kxapi/lib/src/kfd/block.h"
#include "kxapi/lib/src/kfd/kfd.h"
#include "kxapi/lib/src/netlist/netlist.h"
#include "kxapi/lib/src/normalizer/normalizer.h"
#include "kxapi/lib/src/optimizer/optimizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxapi::test {

// The root level of a diagram as the net list reads it.
inline Kfd read_level(DiagramRecords const& diagram)
{
    std::vector<kxapi_net_record> const records = diagram.records();
    auto kfd = netlist::NetList::from_records(records.data(), records.size());
    EXPECT_TRUE(kfd.ok());
    return kfd.ok() ? std::move(kfd).value() : Kfd{};
}

inline Kfd normalized(DiagramRecords const& diagram)
{
    Kfd kfd = read_level(diagram);
    EXPECT_TRUE(normalizer::normalize(kfd).ok());
    return kfd;
}

// The ordered program flattened into one list, with its nets, before any optimisation.
inline Kfd flattened(DiagramRecords const& diagram)
{
    Kfd kfd = normalized(diagram);
    kfd.blocks = optimizer::flatten(kfd, kfd.path_ids);
    EXPECT_TRUE(kfd.build_nets().ok());
    return kfd;
}

inline Kfd optimized(DiagramRecords const& diagram, std::uint32_t mode)
{
    Kfd kfd = normalized(diagram);
    EXPECT_TRUE(optimizer::optimize(kfd, mode).ok());
    return kfd;
}

// The numbers (tags) of the blocks with opcode `op`, in block order.
inline std::vector<std::uint16_t> tags_of(Kfd const& kfd, Opcode op)
{
    std::vector<std::uint16_t> tags;
    for (Block const& block : kfd.blocks)
        if (block.opcode == op && !block.is_null())
            tags.push_back(block.tag);
    return tags;
}

// The first live block with opcode `op`, or null.
inline Block const* first_of(Kfd const& kfd, Opcode op)
{
    for (Block const& block : kfd.blocks)
        if (block.opcode == op && !block.is_null())
            return &block;
    return nullptr;
}

inline std::size_t count_of(Kfd const& kfd, Opcode op)
{
    return tags_of(kfd, op).size();
}

} // namespace kxapi::test
