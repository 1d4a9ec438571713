#pragma once

#include "kxapi/lib/src/result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace kxapi {

// A connection to net `id` (0 = unconnected, reads as 0). `addr` is the data cell that code
// generation assigns; `net_list_node_id` is the net-list pin record the link came from.
struct NetLink {
    std::uint32_t net_list_node_id = 0;
    std::uint16_t addr = 0;
    std::uint16_t id = 0;
    bool inv = false;
};

// A fixed register address of the device; `val` is its known constant value, if any.
struct ExtLink {
    std::uint32_t net_list_node_id = 0;
    std::uint16_t addr = 0;
    std::optional<std::uint16_t> val;
    bool inv = false;
    bool is_permanent = false;
    bool is_bit = false;
};

// A literal operand; never inverted.
struct ConstLink {
    std::uint16_t val = 0;
};

enum class LinkKind : std::uint8_t {
    NetLink = 0,
    ExtLink = 1,
    ConstLink = 2,
};

// A pin of a block.
class Link {
public:
    // The unbound link: a NetLink with every field 0.
    Link() = default;
    Link(NetLink link)
        : value(link)
    {
    }
    Link(ExtLink link)
        : value(std::move(link))
    {
    }
    Link(ConstLink link)
        : value(link)
    {
    }

    LinkKind kind() const { return static_cast<LinkKind>(value.index()); }

    NetLink* as_net() { return std::get_if<NetLink>(&value); }
    NetLink const* as_net() const { return std::get_if<NetLink>(&value); }
    ExtLink* as_ext() { return std::get_if<ExtLink>(&value); }
    ExtLink const* as_ext() const { return std::get_if<ExtLink>(&value); }
    ConstLink const* as_const() const { return std::get_if<ConstLink>(&value); }

    // The net number of a connected NetLink.
    std::optional<std::uint16_t> net_id() const;
    // Anything but a NetLink without net.
    bool is_bound() const;
    bool is_inverted() const;
    // A ConstLink cannot be inverted: asking for it is an internal error.
    Status set_inverted(bool inverted);
    // Replaces this link by `to`, keeping this link's inversion.
    Status rebind(Link const& to);
    // Rebinds to the unbound link, keeping the inversion, so the pin reads 0 (1 when inverted).
    void unbind();

    // The operand word: `addr` with 0x2000 when inverted, or a literal's value as it stands.
    std::uint16_t operand_word() const;

    // Same kind and: NetLinks the same `id` and inversion, ExtLinks the same `addr` and inversion,
    // ConstLinks the same `val`.
    bool operator==(Link const& other) const;
    bool operator!=(Link const& other) const { return !(*this == other); }
    // Covers exactly the fields that equality compares.
    std::size_t hash() const;

    // "N_5", "E_5", "C_5", with "!" in front when inverted.
    std::string to_string() const;
    // Every field, for dumps.
    std::string debug_string() const;

private:
    std::variant<NetLink, ExtLink, ConstLink> value;
};

struct LinkHash {
    std::size_t operator()(Link const& link) const { return link.hash(); }
};

} // namespace kxapi
