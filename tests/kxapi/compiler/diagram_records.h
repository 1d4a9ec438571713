#pragma once

#include "kxapi/lib/src/net_record.h"
#include "kxapi/lib/src/opcodes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kxapi::test {

// A pin's connection: a net number (0 = unconnected) and whether the pin inverts.
struct Wire {
    std::uint16_t net = 0;
    bool inverted = false;
};

// Where an item stands in the drawing.
struct DiagramPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// A diagram described item by item and laid out as net-list records in the order the library's
// builder writes them: MAIN, the composites, their outer pins, the elements, the enables, the
// composite inputs and outputs, the constants, the registers, and a MOV from net 0 for every net
// read but never written. Composite 0 is the root.
class DiagramRecords {
public:
    static constexpr std::size_t ROOT = 0;
    using Position = DiagramPosition;

    DiagramRecords();

    // A composite inside `parent` with outer pins reading `inputs` and driving `outputs`, and
    // its enable pin, if any. Its inner nets start unconnected (see `inner_input`).
    std::size_t composite(std::size_t parent, Position at, std::vector<Wire> inputs,
                          std::vector<Wire> outputs, std::optional<Wire> enable = std::nullopt);
    // The net an internal input (output) item of composite `c` connects to its pin `j`.
    void inner_input(std::size_t c, std::size_t j, std::uint16_t net, Position at = {});
    void inner_output(std::size_t c, std::size_t j, std::uint16_t net, Position at = {});

    void element(std::size_t composite, Opcode op, std::uint16_t number, Position at,
                 std::vector<Wire> inputs, std::vector<Wire> outputs);
    void constant(std::size_t composite, std::uint16_t value, Wire output, Position at = {});
    void input_register(std::size_t composite, std::uint16_t address, Wire output, bool bit = false,
                        Position at = {});
    void output_register(std::size_t composite, std::uint16_t address, Wire input, bool bit = false,
                         Position at = {});

    std::vector<kxapi_net_record> records() const;

private:
    struct Composite {
        std::size_t parent;
        Position at;
        std::vector<Wire> inputs;
        std::vector<Wire> outputs;
        std::optional<Wire> enable;
        std::vector<std::uint16_t> inner_inputs;
        std::vector<Position> inner_input_at;
        std::vector<std::uint16_t> inner_outputs;
        std::vector<Position> inner_output_at;
    };
    struct Element {
        std::size_t composite;
        Opcode op;
        std::uint16_t number;
        Position at;
        std::vector<Wire> inputs;
        std::vector<Wire> outputs;
    };
    struct Constant {
        std::size_t composite;
        std::uint16_t value;
        Wire output;
        Position at;
    };
    struct Register {
        std::size_t composite;
        std::uint16_t address;
        Wire net;
        bool bit;
        Position at;
    };

    std::vector<Composite> composites;
    std::vector<Element> elements;
    std::vector<Constant> constants;
    std::vector<Register> input_registers;
    std::vector<Register> output_registers;
};

// The root composite, for tests that name it often.
inline constexpr std::size_t ROOT = DiagramRecords::ROOT;

} // namespace kxapi::test
