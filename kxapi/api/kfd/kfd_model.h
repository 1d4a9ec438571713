#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kxapi::api {

// What the net-list builder takes from a version-10 diagram file: one table per kind of item, each
// in file order. Items name their composite by the composite's id (its scene number in the file)
// and their wires by wire id; wire id 0 means not connected. Texts are kept up to their first zero
// byte.

struct kfd_composite_pin {
    bool inverted = false;
    std::int32_t wire = 0;
    std::string name; // empty for an enable pin
};

struct kfd_composite {
    std::uint32_t parent_id = 0; // 0 for the root composite
    std::uint32_t id = 0;
    std::uint16_t number = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::optional<std::size_t> enable_pin; // index into composite_pins
    std::uint32_t input_count = 0;
    std::uint32_t output_count = 0;
    std::size_t first_input = 0; // index into composite_pins
    std::size_t first_output = 0;
};

struct kfd_element_pin {
    bool inverted = false;
    std::int32_t wire = 0;
};

struct kfd_element {
    std::uint32_t composite_id = 0;
    std::uint16_t number = 0;
    std::uint16_t type = 0; // the opcode
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint32_t input_count = 0;
    std::uint32_t output_count = 0;
    std::size_t first_input = 0; // index into element_pins
    std::size_t first_output = 0;
};

struct kfd_constant {
    std::uint32_t composite_id = 0;
    std::uint16_t value = 0;
    std::int32_t wire = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct kfd_register {
    std::uint32_t composite_id = 0;
    std::uint16_t address = 0;
    std::int32_t wire = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool perm = false;
    bool bit = false;
};

enum class kfd_wire_direction : std::uint8_t {
    horizontal = 0,
    vertical = 1,
};

struct kfd_wire {
    kfd_wire_direction direction = kfd_wire_direction::horizontal;
    std::int32_t id = 0;
};

struct kfd_wire_label {
    std::uint32_t composite_id = 0;
    std::string text;
    std::size_t wire = 0; // index into wires
};

struct kfd_wire_link {
    std::int32_t horizontal = 0;
    std::int32_t vertical = 0;
};

// An internal input or output: a composite's pin as seen inside the composite.
struct kfd_internal_pin {
    std::uint32_t composite_id = 0;
    std::int32_t wire = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string name;
};

struct kfd_model {
    std::vector<std::uint16_t> header; // target numbers; the first one counts
    std::vector<kfd_composite> composites;
    std::vector<kfd_composite_pin> composite_pins;
    std::vector<kfd_element> elements;
    std::vector<kfd_element_pin> element_pins;
    std::vector<kfd_constant> constants;
    std::vector<kfd_register> input_registers;
    std::vector<kfd_register> output_registers;
    std::vector<kfd_wire> wires;
    std::vector<kfd_wire_label> wire_labels;
    std::vector<kfd_wire_link> wire_links;
    std::vector<kfd_internal_pin> internal_inputs;
    std::vector<kfd_internal_pin> internal_outputs;
    std::optional<std::size_t> root; // the first composite whose parent id is 0
};

} // namespace kxapi::api
