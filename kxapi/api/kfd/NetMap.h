#pragma once

#include "kxapi/api/kfd/kfd_model.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kxapi::api {

// The nets of a diagram: a union-find over its wires, each wire a key (direction, wire id), kept in
// the order the wires were first met. After `number` every net has a number from 1 on, given to
// the nets in the order in which their root wires were first met.
class NetMap {
public:
    // The entry of a wire, made when the wire is new.
    std::size_t entry(kfd_wire_direction direction, std::int32_t wire);

    // Puts the net of entry `first` under the net of entry `second`; nothing when they are one net.
    void join(std::size_t first, std::size_t second);

    // Numbers the nets. False when there are more nets than 16-bit net numbers.
    bool number();

    // The net number of a horizontal wire; 0 for wire id 0 and for a wire that was never met.
    std::uint16_t net_of(std::int32_t wire) const;

private:
    std::size_t root(std::size_t entry);

    std::unordered_map<std::uint64_t, std::size_t> entries;
    std::vector<std::size_t> parents; // an entry's own index for a root
    std::vector<std::uint16_t> numbers;
};

// Joins the wires that the diagram connects: wire links; labels with equal text in one composite;
// internal inputs (and outputs) of one composite with equal names; input (and output) registers
// of equal address in the root composite. Then numbers the nets. Empty when the nets do not fit
// 16-bit numbers.
std::optional<NetMap> net_map_build(kfd_model const& model);

} // namespace kxapi::api
