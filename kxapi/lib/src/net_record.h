#pragma once

#include <cstddef>
#include <cstdint>

namespace kxapi {

enum class NetListInstance : std::uint32_t {
    NoInstance = 0,
    Composite = 1,
    Cmd = 2,
    Pin = 3,
};

enum class NetListNodeType : std::uint32_t {
    Regular = 0,
    CompositeEn = 1,
    CompositeIn = 2,
    CompositeOut = 3,
    InRegister = 4,
    OutRegister = 5,
    Constant = 6,
    CycleMove = 7,
};

enum class NetListPinType : std::uint32_t {
    Net = 0,
    Const = 1,
    Addr = 2,
};

struct NetListComposite {
    std::uint16_t idNumber;
    std::uint8_t reserved0[2];
    std::int32_t x;
    std::int32_t y;
    std::uint8_t reserved1[8];
};

struct NetListCmd {
    std::int32_t cmd_type; // NetListNodeType
    std::uint16_t idNumber;
    std::uint16_t cmd; // opcode
    std::int32_t x;
    std::int32_t y;
    std::uint8_t reserved[4];
};

struct NetListPinAddress {
    std::uint16_t value; // register address
    std::uint8_t perm;
    std::uint8_t bit;
};

union NetListPinValue {
    std::uint16_t net; // 0 = not connected
    std::uint16_t constant;
    NetListPinAddress addr;
};

struct NetListPin {
    std::uint8_t isOutput;
    std::uint8_t reserved0[3];
    std::uint32_t inOrOutIndex;
    std::uint8_t is_inverted;
    std::uint8_t reserved1[3];
    std::int32_t pin_type; // NetListPinType
    NetListPinValue value;
};

union NetListPayload {
    NetListComposite composite;
    NetListCmd cmd;
    NetListPin pin;
};

// `parent` holds this index when a record has no parent (it is its own owner).
constexpr std::uint32_t NO_PARENT = 0xFFFFFFFFu;

} // namespace kxapi

// One entry of the net list that the diagram reader hands to the compiler: a composite, a command
// or a pin. Little-endian, 32 bytes. `parent` is the index of the record at `owner` (not a pointer,
// so the record keeps its size on 64-bit hosts); `kxapi::record_parent` resolves it.
struct kxapi_net_record {
    std::int32_t owner;
    std::uint32_t parent;
    std::int32_t instance; // NetListInstance
    kxapi::NetListPayload payload;
};

static_assert(sizeof(kxapi_net_record) == 32);
static_assert(offsetof(kxapi_net_record, owner) == 0);
static_assert(offsetof(kxapi_net_record, parent) == 4);
static_assert(offsetof(kxapi_net_record, instance) == 8);
static_assert(offsetof(kxapi_net_record, payload) == 12);
static_assert(sizeof(kxapi::NetListPayload) == 20);
static_assert(offsetof(kxapi::NetListComposite, idNumber) == 0);
static_assert(offsetof(kxapi::NetListComposite, x) == 4);
static_assert(offsetof(kxapi::NetListComposite, y) == 8);
static_assert(offsetof(kxapi::NetListCmd, cmd_type) == 0);
static_assert(offsetof(kxapi::NetListCmd, idNumber) == 4);
static_assert(offsetof(kxapi::NetListCmd, cmd) == 6);
static_assert(offsetof(kxapi::NetListCmd, x) == 8);
static_assert(offsetof(kxapi::NetListCmd, y) == 12);
static_assert(offsetof(kxapi::NetListPin, isOutput) == 0);
static_assert(offsetof(kxapi::NetListPin, inOrOutIndex) == 4);
static_assert(offsetof(kxapi::NetListPin, is_inverted) == 8);
static_assert(offsetof(kxapi::NetListPin, pin_type) == 12);
static_assert(offsetof(kxapi::NetListPin, value) == 16);
static_assert(offsetof(kxapi::NetListPinAddress, value) == 0);
static_assert(offsetof(kxapi::NetListPinAddress, perm) == 2);
static_assert(offsetof(kxapi::NetListPinAddress, bit) == 3);

namespace kxapi {

// Fills `parent` of every record of a finished array from its `owner`: NO_PARENT for a record that
// owns itself or whose owner lies outside the array.
void link_parents(kxapi_net_record* records, std::size_t count);

// The record that `parent` of `record` names inside `records`, or null.
kxapi_net_record const* record_parent(kxapi_net_record const* records, std::size_t count,
                                      kxapi_net_record const& record);

// The number shown to the user: `idNumber` of a composite (offset 12) or of a command (offset 16,
// where any other kind of record is read as well).
std::uint16_t record_id_number(kxapi_net_record const& record);

} // namespace kxapi
