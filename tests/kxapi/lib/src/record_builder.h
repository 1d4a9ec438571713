/*
 * Assembles arrays of kxapi_net_record in memory for tests. Each adding method starts from a
 * zeroed record, fills in its own payload, appends it and returns its index, which the caller
 * passes on as the owner of later records. A parent is therefore normally added before its pins
 * and children, and the order of calls is the order of the array. Helpers that add several
 * records, such as gate and enable, return the index of the command, not of its last pin.
 */
#pragma once

#include "kxapi/lib/src/net_record.h"
#include "kxapi/lib/src/opcodes.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace kxapi::test {

// Builds net-list record arrays the way the diagram reader lays them out: record 0 is the
// program's MAIN command, a command is followed by its pins.
class RecordBuilder {
public:
    // Starts with MAIN at record 0 and the root composite at record 1.
    RecordBuilder()
    {
        // MAIN names ROOT as its owner before that record exists. Swapping the two calls would put
        // the composite at index 0 and leave ROOT pointing at MAIN.
        cmd(ROOT, NetListNodeType::Regular, opcode::MAIN);
        // The root composite is its own owner: record 1 with owner 1.
        composite(ROOT, 0);
    }

    static constexpr std::uint32_t ROOT = 1;

    std::uint32_t composite(std::uint32_t owner, std::uint16_t id, std::int32_t x = 0, std::int32_t y = 0)
    {
        kxapi_net_record r = blank(owner, NetListInstance::Composite);
        r.payload.composite.idNumber = id;
        r.payload.composite.x = x;
        r.payload.composite.y = y;
        return add(r);
    }

    std::uint32_t cmd(std::uint32_t owner, NetListNodeType type, std::uint16_t op, std::uint16_t id = 0,
                      std::int32_t x = 0, std::int32_t y = 0)
    {
        kxapi_net_record r = blank(owner, NetListInstance::Cmd);
        r.payload.cmd.cmd_type = static_cast<std::int32_t>(type);
        r.payload.cmd.idNumber = id;
        r.payload.cmd.cmd = op;
        r.payload.cmd.x = x;
        r.payload.cmd.y = y;
        return add(r);
    }

    std::uint32_t element(std::uint32_t owner, std::uint16_t op, std::uint16_t id = 0)
    {
        return cmd(owner, NetListNodeType::Regular, op, id);
    }

    // Inputs and outputs are numbered separately: gate gives its inputs the indexes 0 and 1 and
    // its output 0 again.
    std::uint32_t net_pin(std::uint32_t owner, bool output, std::uint32_t index, std::uint16_t net,
                          bool inverted = false)
    {
        kxapi_net_record r = pin(owner, output, index, NetListPinType::Net, inverted);
        r.payload.pin.value.net = net;
        return add(r);
    }

    std::uint32_t in(std::uint32_t owner, std::uint32_t index, std::uint16_t net, bool inverted = false)
    {
        return net_pin(owner, false, index, net, inverted);
    }

    std::uint32_t out(std::uint32_t owner, std::uint32_t index, std::uint16_t net, bool inverted = false)
    {
        return net_pin(owner, true, index, net, inverted);
    }

    // A constant can only feed an element, so the pin is always made an input.
    std::uint32_t const_pin(std::uint32_t owner, std::uint32_t index, std::uint16_t value,
                            bool inverted = false)
    {
        kxapi_net_record r = pin(owner, false, index, NetListPinType::Const, inverted);
        r.payload.pin.value.constant = value;
        return add(r);
    }

    // Address pins are built without inversion; perm and bit are stored as the bytes 0 or 1.
    std::uint32_t addr_pin(std::uint32_t owner, bool output, std::uint32_t index, std::uint16_t address,
                           bool perm = false, bool bit = false)
    {
        kxapi_net_record r = pin(owner, output, index, NetListPinType::Addr, false);
        r.payload.pin.value.addr = {address, static_cast<std::uint8_t>(perm), static_cast<std::uint8_t>(bit)};
        return add(r);
    }

    // A two-input, one-output element reading nets a and b and driving net q.
    std::uint32_t gate(std::uint32_t owner, std::uint16_t op, std::uint16_t a, std::uint16_t b,
                       std::uint16_t q)
    {
        std::uint32_t const index = element(owner, op);
        in(index, 0, a);
        in(index, 1, b);
        out(index, 0, q);
        return index;
    }

    // The enable of a composite: a JZ reading `net`.
    std::uint32_t enable(std::uint32_t composite, std::uint16_t net, bool inverted)
    {
        // The JZ belongs to the composite, while the net and its inversion sit on the JZ's input
        // pin 0.
        std::uint32_t const index = cmd(composite, NetListNodeType::CompositeEn, opcode::JZ);
        in(index, 0, net, inverted);
        return index;
    }

    // The reference, like the pointer from data(), is good only until the next record is added,
    // since the vector may move its contents when it grows.
    kxapi_net_record& operator[](std::uint32_t index) { return records[index]; }
    kxapi_net_record const* data() const { return records.data(); }
    std::size_t size() const { return records.size(); }

private:
    static kxapi_net_record blank(std::uint32_t owner, NetListInstance instance)
    {
        kxapi_net_record r;
        // Clears the whole record, padding included, so payload fields that a helper leaves unset
        // read as zero rather than as leftover stack bytes.
        std::memset(&r, 0, sizeof r);
        r.owner = static_cast<std::int32_t>(owner);
        r.instance = static_cast<std::int32_t>(instance);
        return r;
    }

    static kxapi_net_record pin(std::uint32_t owner, bool output, std::uint32_t index, NetListPinType type,
                                bool inverted)
    {
        kxapi_net_record r = blank(owner, NetListInstance::Pin);
        r.payload.pin.isOutput = output;
        r.payload.pin.inOrOutIndex = index;
        r.payload.pin.is_inverted = inverted;
        r.payload.pin.pin_type = static_cast<std::int32_t>(type);
        return r;
    }

    std::uint32_t add(kxapi_net_record const& r)
    {
        records.push_back(r);
        return static_cast<std::uint32_t>(records.size() - 1);
    }

    std::vector<kxapi_net_record> records;
};

// The root composite of every builder, for tests that name it often.
inline constexpr std::uint32_t ROOT = RecordBuilder::ROOT;

} // namespace kxapi::test
