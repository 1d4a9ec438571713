#pragma once

#include "kxapi/api/kfd/KfdMessageStream.h"
#include "kxapi/api/kfd/kfd_model.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kxapi::api {

// The content of one message as the model takes it, before it is filed into the model's tables
// (which gives the items their indices).

struct kfd_header_message {
    std::uint16_t target = 0;
};

struct kfd_composite_message {
    kfd_composite composite;
    std::optional<kfd_composite_pin> enable;
    std::vector<kfd_composite_pin> inputs;
    std::vector<kfd_composite_pin> outputs;
};

struct kfd_element_message {
    kfd_element element;
    std::vector<kfd_element_pin> inputs;
    std::vector<kfd_element_pin> outputs;
};

struct kfd_register_message {
    bool output = false;
    kfd_register item;
};

struct kfd_wire_message {
    kfd_wire wire;
    std::uint32_t composite_id = 0;
    std::vector<std::string> labels;
};

struct kfd_internal_message {
    bool output = false;
    kfd_internal_pin item;
};

// A message the model has no use for (raw blocks, comment labels, unknown ids).
struct kfd_skipped_message {};

using kfd_decoded_message =
    std::variant<kfd_skipped_message, kfd_header_message, kfd_composite_message, kfd_element_message,
                 kfd_constant, kfd_register_message, kfd_wire_message, kfd_wire_link, kfd_internal_message>;

// Decodes one message. Empty when a field lies beyond the payload, a pin count is negative, or an
// element's type is no element type (3 to 52, or 54).
std::optional<kfd_decoded_message> decode_message(KfdMessage const& message);

} // namespace kxapi::api
