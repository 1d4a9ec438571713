#include "kxapi/lib/src/kfd/link.h"

#include "kxapi/lib/src/hashing.h"
#include "kxapi/lib/src/program_word.h"

namespace kxapi {

std::optional<std::uint16_t> Link::net_id() const
{
    if (NetLink const* net = as_net(); net && net->id != 0)
        return net->id;
    return std::nullopt;
}

bool Link::is_bound() const
{
    NetLink const* net = as_net();
    return !net || net->id != 0;
}

bool Link::is_inverted() const
{
    if (NetLink const* net = as_net())
        return net->inv;
    if (ExtLink const* ext = as_ext())
        return ext->inv;
    return false;
}

Status Link::set_inverted(bool inverted)
{
    if (NetLink* net = as_net())
        net->inv = inverted;
    else if (ExtLink* ext = as_ext())
        ext->inv = inverted;
    else if (inverted)
        return Error::Unknown;
    return {};
}

Status Link::rebind(Link const& to)
{
    bool const inverted = is_inverted();
    if (to.kind() == LinkKind::ConstLink && inverted)
        return Error::Unknown;
    *this = to;
    return set_inverted(inverted);
}

void Link::unbind()
{
    bool const inverted = is_inverted();
    value = NetLink{0, 0, 0, inverted};
}

std::uint16_t Link::operand_word() const
{
    if (ConstLink const* literal = as_const())
        return literal->val;
    std::uint16_t const addr = as_net() ? as_net()->addr : as_ext()->addr;
    return is_inverted() ? static_cast<std::uint16_t>(addr + program_word::INVERTED) : addr;
}

bool Link::operator==(Link const& other) const
{
    if (kind() != other.kind())
        return false;
    switch (kind()) {
    case LinkKind::NetLink:
        return as_net()->id == other.as_net()->id && as_net()->inv == other.as_net()->inv;
    case LinkKind::ExtLink:
        return as_ext()->addr == other.as_ext()->addr && as_ext()->inv == other.as_ext()->inv;
    case LinkKind::ConstLink:
        return as_const()->val == other.as_const()->val;
    }
    return false;
}

std::size_t Link::hash() const
{
    std::size_t seed = 0;
    hash_combine(seed, static_cast<int>(kind()));
    switch (kind()) {
    case LinkKind::NetLink:
        hash_combine(seed, as_net()->id);
        hash_combine(seed, as_net()->inv);
        break;
    case LinkKind::ExtLink:
        hash_combine(seed, as_ext()->addr);
        hash_combine(seed, as_ext()->inv);
        break;
    case LinkKind::ConstLink:
        hash_combine(seed, as_const()->val);
        break;
    }
    return seed;
}

std::string Link::to_string() const
{
    std::string const prefix = is_inverted() ? "!" : "";
    switch (kind()) {
    case LinkKind::NetLink:
        return prefix + "N_" + std::to_string(as_net()->id);
    case LinkKind::ExtLink:
        return prefix + "E_" + std::to_string(as_ext()->addr);
    case LinkKind::ConstLink:
        break;
    }
    return "C_" + std::to_string(as_const()->val);
}

namespace {

std::string flag(bool value)
{
    return value ? "true" : "false";
}

std::string optional_text(std::optional<std::uint16_t> const& value)
{
    return value ? std::to_string(*value) : "none";
}

} // namespace

std::string Link::debug_string() const
{
    switch (kind()) {
    case LinkKind::NetLink: {
        NetLink const& l = *as_net();
        return "NetLink { inv: " + flag(l.inv) + ", addr: " + std::to_string(l.addr) +
               ", id: " + std::to_string(l.id) + ", net_list_node_id: " + std::to_string(l.net_list_node_id) +
               " }";
    }
    case LinkKind::ExtLink: {
        ExtLink const& l = *as_ext();
        return "ExtLink { inv: " + flag(l.inv) + ", addr: " + std::to_string(l.addr) +
               ", val: " + optional_text(l.val) + ", is_permanent: " + flag(l.is_permanent) +
               ", is_bit: " + flag(l.is_bit) + ", net_list_node_id: " + std::to_string(l.net_list_node_id) +
               " }";
    }
    case LinkKind::ConstLink:
        break;
    }
    return "ConstLink { val: " + std::to_string(as_const()->val) + " }";
}

} // namespace kxapi
