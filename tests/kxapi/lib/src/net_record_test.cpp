#include "kxapi/lib/src/net_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

using namespace kxapi;

namespace {

using Bytes = std::array<unsigned char, 32>;

kxapi_net_record from_bytes(Bytes const& bytes)
{
    kxapi_net_record record;
    std::memcpy(&record, bytes.data(), sizeof record);
    return record;
}

// Golden records. Reserved bytes hold 0xAA: no reader may depend on them.
// clang-format off
Bytes const cmdBytes{
    0x01, 0x00, 0x00, 0x00,  // owner 1
    0x01, 0x00, 0x00, 0x00,  // parent: record 1
    0x02, 0x00, 0x00, 0x00,  // Cmd
    0x05, 0x00, 0x00, 0x00,  // cmd_type OutRegister
    0x05, 0x01,              // idNumber 0x0105
    0x2B, 0x00,              // cmd 43 (MOV)
    0xFE, 0xFF, 0xFF, 0xFF,  // x -2
    0xFF, 0x7F, 0x00, 0x00,  // y 0x7FFF
    0xAA, 0xAA, 0xAA, 0xAA,
};
Bytes const addrPinBytes{
    0x07, 0x00, 0x00, 0x00,  // owner 7
    0x07, 0x00, 0x00, 0x00,  // parent: record 7
    0x03, 0x00, 0x00, 0x00,  // Pin
    0x01, 0xAA, 0xAA, 0xAA,  // isOutput
    0x02, 0x00, 0x00, 0x00,  // inOrOutIndex 2
    0x01, 0xAA, 0xAA, 0xAA,  // is_inverted
    0x02, 0x00, 0x00, 0x00,  // Addr
    0x06, 0x85,              // register 0x8506
    0x01,                    // perm
    0x00,                    // bit
};
Bytes const netPinBytes{
    0x07, 0x00, 0x00, 0x00,
    0x07, 0x00, 0x00, 0x00,
    0x03, 0x00, 0x00, 0x00,
    0x00, 0xAA, 0xAA, 0xAA,  // input
    0xFF, 0xFF, 0xFF, 0xFF,  // inOrOutIndex 0xFFFFFFFF
    0x00, 0xAA, 0xAA, 0xAA,
    0x00, 0x00, 0x00, 0x00,  // Net
    0xFF, 0x0F, 0xAA, 0xAA,  // net 4095; the last two value bytes mean nothing
};
Bytes const compositeBytes{
    0x03, 0x00, 0x00, 0x00,  // owner 3: its own index, a root
    0xFF, 0xFF, 0xFF, 0xFF,  // no parent
    0x01, 0x00, 0x00, 0x00,  // Composite
    0xFF, 0xFF, 0xAA, 0xAA,  // idNumber 0xFFFF
    0x00, 0x00, 0x00, 0x80,  // x INT32_MIN
    0x01, 0x00, 0x00, 0x00,  // y 1
    0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA,
};
// clang-format on

TEST(NetRecord, CommandFieldsSitAtTheirOffsets)
{
    kxapi_net_record const r = from_bytes(cmdBytes);
    EXPECT_EQ(r.owner, 1);
    EXPECT_EQ(r.parent, 1u);
    EXPECT_EQ(r.instance, static_cast<std::int32_t>(NetListInstance::Cmd));
    EXPECT_EQ(r.payload.cmd.cmd_type, static_cast<std::int32_t>(NetListNodeType::OutRegister));
    EXPECT_EQ(r.payload.cmd.idNumber, 0x0105);
    EXPECT_EQ(r.payload.cmd.cmd, 43);
    EXPECT_EQ(r.payload.cmd.x, -2);
    EXPECT_EQ(r.payload.cmd.y, 0x7FFF);
    EXPECT_EQ(record_id_number(r), 0x0105);
}

TEST(NetRecord, AddressPinFieldsSitAtTheirOffsets)
{
    kxapi_net_record const r = from_bytes(addrPinBytes);
    EXPECT_EQ(r.instance, static_cast<std::int32_t>(NetListInstance::Pin));
    EXPECT_EQ(r.payload.pin.isOutput, 1);
    EXPECT_EQ(r.payload.pin.inOrOutIndex, 2u);
    EXPECT_EQ(r.payload.pin.is_inverted, 1);
    EXPECT_EQ(r.payload.pin.pin_type, static_cast<std::int32_t>(NetListPinType::Addr));
    EXPECT_EQ(r.payload.pin.value.addr.value, 0x8506);
    EXPECT_EQ(r.payload.pin.value.addr.perm, 1);
    EXPECT_EQ(r.payload.pin.value.addr.bit, 0);
}

TEST(NetRecord, NetPinValueIsTheLowWord)
{
    kxapi_net_record const r = from_bytes(netPinBytes);
    EXPECT_EQ(r.payload.pin.isOutput, 0);
    EXPECT_EQ(r.payload.pin.inOrOutIndex, 0xFFFFFFFFu);
    EXPECT_EQ(r.payload.pin.pin_type, static_cast<std::int32_t>(NetListPinType::Net));
    EXPECT_EQ(r.payload.pin.value.net, 4095);
    EXPECT_EQ(r.payload.pin.value.constant, 4095);
}

TEST(NetRecord, CompositeFieldsSitAtTheirOffsets)
{
    kxapi_net_record const r = from_bytes(compositeBytes);
    EXPECT_EQ(r.owner, 3);
    EXPECT_EQ(r.parent, NO_PARENT);
    EXPECT_EQ(r.instance, static_cast<std::int32_t>(NetListInstance::Composite));
    EXPECT_EQ(r.payload.composite.idNumber, 0xFFFF);
    EXPECT_EQ(r.payload.composite.x, INT32_MIN);
    EXPECT_EQ(r.payload.composite.y, 1);
    EXPECT_EQ(record_id_number(r), 0xFFFF);
}

TEST(NetRecord, ParentsAreLinkedByIndexAfterTheArrayIsComplete)
{
    // MAIN at 0 owned by the root at 1; the root owns itself; a command and its pin; a record
    // whose owner lies outside the array.
    std::vector<kxapi_net_record> records(5);
    std::memset(records.data(), 0, records.size() * sizeof(kxapi_net_record));
    records[0].owner = 1;
    records[1].owner = 1;
    records[2].owner = 1;
    records[3].owner = 2;
    records[4].owner = 9;
    link_parents(records.data(), records.size());

    EXPECT_EQ(records[0].parent, 1u);
    EXPECT_EQ(records[1].parent, NO_PARENT);
    EXPECT_EQ(records[3].parent, 2u);
    EXPECT_EQ(records[4].parent, NO_PARENT);
    EXPECT_EQ(record_parent(records.data(), records.size(), records[0]), &records[1]);
    EXPECT_EQ(record_parent(records.data(), records.size(), records[1]), nullptr);
    EXPECT_EQ(record_parent(records.data(), records.size(), records[3]), &records[2]);
    EXPECT_EQ(record_parent(records.data(), records.size(), records[4]), nullptr);
}

TEST(NetRecord, ParentIndexBeyondTheArrayResolvesToNothing)
{
    kxapi_net_record record = from_bytes(cmdBytes);
    record.parent = 5;
    EXPECT_EQ(record_parent(&record, 1, record), nullptr);
}

} // namespace
