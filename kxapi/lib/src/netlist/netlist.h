#pragma once

#include "kxapi/lib/src/kfd/block.h"
#include "kxapi/lib/src/kfd/kfd.h"
#include "kxapi/lib/src/kfd/link.h"
#include "kxapi/lib/src/net_record.h"
#include "kxapi/lib/src/result.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kxapi::netlist {

// The pin records of one composite or command, inputs and outputs, each in pin order.
struct PinLists {
    std::vector<std::uint32_t> inputs;
    std::vector<std::uint32_t> outputs;
};

// A composite met while reading the records.
struct CompNode {
    Block block;
    std::uint32_t parent_id = 0;
    std::vector<std::uint32_t> child_ids;
    bool jz_present = false;

    std::string to_string() const;
};

// Composites nested deeper than this are refused; deeper trees would exhaust the stack of the
// passes that walk them.
constexpr std::size_t MAX_NESTING = 1000;

// Turns the net-list records of a diagram into the program model: the root level with one block
// per command and one composite block per sub-composite.
class NetList {
public:
    // `records` is read in place during the call (a large diagram's copy would cost more than
    // reading it); the caller's array is not kept. `Unknown` for a record array that does not
    // describe one tree of composites, commands and pins; `Parsing` for a command whose opcode is
    // above 54.
    static Result<Kfd> from_records(kxapi_net_record const* records, std::size_t count);

private:
    NetList(kxapi_net_record const* records, std::size_t count);

    Result<Kfd> read();
    Status place_node(std::uint32_t index);
    Status attach_cycle_moves();
    Result<Block> node_block(std::uint32_t index) const;
    Result<CompNode> comp_node_for(std::uint32_t index);
    Result<CompNode*> comp_node(std::uint32_t index);
    Result<Block> assemble_kfd(std::uint32_t index, std::vector<std::uint32_t> path);
    Result<std::vector<Link>> pin_links(std::vector<std::uint32_t> const& pins) const;
    bool is_composite_record(std::uint32_t index) const;

    // The caller's records.
    struct Records {
        kxapi_net_record const* first;
        std::size_t count;

        std::size_t size() const { return count; }
        kxapi_net_record const& operator[](std::size_t i) const { return first[i]; }
        kxapi_net_record const& at(std::size_t i) const
        {
            if (i >= count)
                throw std::out_of_range("net-list record");
            return first[i];
        }
    };
    Records records;
    std::map<std::uint32_t, PinLists> pin_lists;
    std::unordered_map<std::uint32_t, CompNode> comp_nodes;
    // The commands and composites each composite holds, so that its blocks are allocated once.
    std::unordered_map<std::uint32_t, std::size_t> level_sizes;
    std::map<std::pair<std::uint32_t, std::uint16_t>, Block> cycle_moves;
};

// The link a pin record stands for; `index` is the pin's record index. An inverted constant and an
// unknown pin type are `Unknown`.
Result<Link> pin_link(kxapi_net_record const& pin, std::uint32_t index);

// Files a diagram position in a grid of 200 by 65 units, row by row, then column by column:
// round(x / 200 + 1) + 65535 * round(y / 65 + 1), halves away from zero; NaN gives 0 and results
// beyond the 32-bit range saturate.
std::int32_t order_key(double x, double y);

// Makes `jz` (record `jz_index`, condition `link`) the enable of `node`; `Unknown` for a second one.
Status attach_jz(CompNode& node, std::uint32_t jz_index, Link const& link);

// Text forms of the records for diagnostics.
std::string record_text(kxapi_net_record const& record);
std::string pin_text(NetListPin const& pin);

} // namespace kxapi::netlist
