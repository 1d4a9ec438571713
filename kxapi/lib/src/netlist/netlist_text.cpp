/*
 * Writes net-list records and composite nodes as one-line text for diagnostics. `record_text`
 * picks the payload form by the record's instance and adds the owner and kind in front, while
 * `CompNode::to_string` describes a node built from such records. Values outside the enums are
 * printed as numbers instead of failing, so damaged records can be shown too.
 */
#include "kxapi/lib/src/list_text.h"
#include "kxapi/lib/src/netlist/netlist.h"
#include "kxapi/lib/src/opcodes.h"

namespace kxapi::netlist {

namespace {

std::string instance_name(std::int32_t instance)
{
    switch (static_cast<NetListInstance>(instance)) {
    case NetListInstance::NoInstance:
        return "NoInstance";
    case NetListInstance::Composite:
        return "Composite";
    case NetListInstance::Cmd:
        return "Cmd";
    case NetListInstance::Pin:
        return "Pin";
    }
    // An unknown kind appears as its signed number, for example "9".
    return std::to_string(instance);
}

std::string node_type_name(std::int32_t type)
{
    switch (static_cast<NetListNodeType>(type)) {
    case NetListNodeType::Regular:
        return "Regular";
    case NetListNodeType::CompositeEn:
        return "CompositeEn";
    case NetListNodeType::CompositeIn:
        return "CompositeIn";
    case NetListNodeType::CompositeOut:
        return "CompositeOut";
    case NetListNodeType::InRegister:
        return "InRegister";
    case NetListNodeType::OutRegister:
        return "OutRegister";
    case NetListNodeType::Constant:
        return "Constant";
    case NetListNodeType::CycleMove:
        return "CycleMove";
    }
    return std::to_string(type);
}

std::string flag(std::uint8_t value)
{
    return value ? "true" : "false";
}

std::string composite_text(NetListComposite const& c)
{
    return "NetListComposite { idNumber: " + std::to_string(c.idNumber) + ", x: " + std::to_string(c.x) +
           ", y: " + std::to_string(c.y) + " }";
}

std::string cmd_text(NetListCmd const& c)
{
    // An opcode without a name is written as its number, which then appears both in front of the
    // parenthesis and after `cmd`.
    auto const name = opcode_name(c.cmd);
    return (name ? std::string(*name) : std::to_string(c.cmd)) +
           "(NetListCmd { cmd_type: " + node_type_name(c.cmd_type) +
           ", idNumber: " + std::to_string(c.idNumber) + ", cmd: " + std::to_string(c.cmd) +
           ", x: " + std::to_string(c.x) + ", y: " + std::to_string(c.y) + " })";
}

std::string pin_value_text(NetListPin const& pin)
{
    // `pin_type` decides which member of the value union is read. For an unknown type the value is
    // left out, since nothing tells which member it holds.
    switch (static_cast<NetListPinType>(pin.pin_type)) {
    case NetListPinType::Net:
        return "Net: " + std::to_string(pin.value.net);
    case NetListPinType::Const:
        return "Const: " + std::to_string(pin.value.constant);
    case NetListPinType::Addr:
        return "Addr: NetListPinAddress { value: " + std::to_string(pin.value.addr.value) +
               ", perm: " + flag(pin.value.addr.perm) + ", bit: " + flag(pin.value.addr.bit) + " }";
    }
    return "pin_type " + std::to_string(pin.pin_type);
}

} // namespace

std::string pin_text(NetListPin const& pin)
{
    // The two flags are printed as raw numbers, so a byte other than 0 or 1 stays visible.
    // `std::to_string` takes the bytes as integers, not as characters.
    return "isOutput: " + std::to_string(pin.isOutput) +
           ", inOrOutIndex: " + std::to_string(pin.inOrOutIndex) +
           ", is_inverted: " + std::to_string(pin.is_inverted) + ", payload: " + pin_value_text(pin);
}

std::string record_text(kxapi_net_record const& record)
{
    std::string payload;
    switch (static_cast<NetListInstance>(record.instance)) {
    case NetListInstance::Composite:
        payload = "Composite: " + composite_text(record.payload.composite);
        break;
    case NetListInstance::Cmd:
        payload = "Cmd: " + cmd_text(record.payload.cmd);
        break;
    case NetListInstance::Pin:
        payload = "Pin: " + pin_text(record.payload.pin);
        break;
    default:
        // Unknown kinds end up here as well. Kind 9 gives "type: 9, payload: NoInstance", so the
        // type field is what tells them apart.
        payload = "NoInstance";
        break;
    }
    // "parentIndex" shows the raw `owner`, not the `parent` field that `link_parents` fills, so
    // the text does not depend on that call.
    return "parentIndex: " + std::to_string(record.owner) + ", type: " + instance_name(record.instance) +
           ", payload: " + payload;
}

std::string CompNode::to_string() const
{
    // Children are given by index, as in "[4, 7]", or "[]" when there are none; their blocks are
    // not printed.
    return "CompNode { block: " + block.to_string() + ", jz_present: " + (jz_present ? "true" : "false") +
           ", parent_id: " + std::to_string(parent_id) +
           ", child_ids: " + list_text(child_ids, [](std::uint32_t c) { return std::to_string(c); }) + " }";
}

} // namespace kxapi::netlist
