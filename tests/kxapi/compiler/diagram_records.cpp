/*
 * Collects a diagram item by item and turns it into one flat list of net-list records, in which
 * each record names its owner by index. The adding methods only store what they are given, so
 * items can be added in an order unlike that of the list; record indices first exist when
 * records() runs. That method walks the stored items in a fixed sequence through a Writer, which
 * appends records and hands back their indices for pins to refer to. A last pass over the finished
 * list finds nets that are read but not written and appends a driver for them.
 */
#include "diagram_records.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace kxapi::test {

namespace {

// Append-only, so an index it returns stays valid, while a reference into the list lasts only
// until the next add.
class Writer {
public:
    std::vector<kxapi_net_record> records;

    std::uint32_t add(std::uint32_t owner, NetListInstance instance)
    {
        kxapi_net_record r;
        // Zeroing the whole record gives payload fields that the callers below leave alone a fixed
        // value of 0.
        std::memset(&r, 0, sizeof r);
        r.owner = static_cast<std::int32_t>(owner);
        r.instance = static_cast<std::int32_t>(instance);
        records.push_back(r);
        return static_cast<std::uint32_t>(records.size() - 1);
    }

    std::uint32_t cmd(std::uint32_t owner, NetListNodeType type, Opcode op, std::uint16_t number,
                      DiagramRecords::Position at)
    {
        // The record is added before the reference is taken, because push_back may move the whole
        // vector.
        std::uint32_t const index = add(owner, NetListInstance::Cmd);
        NetListCmd& c = records[index].payload.cmd;
        c.cmd_type = static_cast<std::int32_t>(type);
        c.idNumber = number;
        c.cmd = op;
        c.x = at.x;
        c.y = at.y;
        return index;
    }

    // The returned reference is meant for filling in the pin's value at once; adding another
    // record may leave it dangling.
    NetListPin& pin(std::uint32_t owner, bool output, std::uint32_t position, NetListPinType type,
                    bool inverted)
    {
        std::uint32_t const index = add(owner, NetListInstance::Pin);
        NetListPin& p = records[index].payload.pin;
        p.isOutput = output;
        p.inOrOutIndex = position;
        p.is_inverted = inverted;
        p.pin_type = static_cast<std::int32_t>(type);
        return p;
    }

    void net(std::uint32_t owner, bool output, std::uint32_t position, Wire wire)
    {
        pin(owner, output, position, NetListPinType::Net, wire.inverted).value.net = wire.net;
    }

    void address(std::uint32_t owner, bool output, std::uint16_t address, bool bit)
    {
        pin(owner, output, 0, NetListPinType::Addr, false).value.addr = {address, 0,
                                                                         static_cast<std::uint8_t>(bit)};
    }
};

// The composite records sit at 1..n in composite order.
std::uint32_t record_of(std::size_t composite)
{
    return static_cast<std::uint32_t>(composite + 1);
}

// Every net read but never written gets a MOV from net 0 in the scope of its last reader; the
// root's own enable and inputs read in the root's parent, which has none.
void add_undriven_drivers(Writer& w)
{
    std::vector<std::uint16_t> order;
    // Maps a net to the record of the composite that is to own its MOV. 0 stands for "no MOV
    // wanted", which is free for that because record 0 is MAIN and not a composite.
    std::map<std::uint16_t, std::uint32_t> scope;
    auto const& records = w.records;
    for (kxapi_net_record const& r : records) {
        if (r.instance != static_cast<std::int32_t>(NetListInstance::Pin))
            continue;
        NetListPin const& p = r.payload.pin;
        // The pin type is tested before the net is read, since constant and address pins keep
        // something else in their value. Net 0 means unconnected and needs no driver.
        if (p.isOutput || p.pin_type != static_cast<std::int32_t>(NetListPinType::Net) || p.value.net == 0)
            continue;
        auto const owner = static_cast<std::uint32_t>(r.owner);
        // For a command's pin this is the composite holding the command; for a composite's outer
        // pin it is the parent composite.
        std::uint32_t reader_scope = static_cast<std::uint32_t>(records[owner].owner);
        if (records[owner].instance == static_cast<std::int32_t>(NetListInstance::Cmd)) {
            auto const type = static_cast<NetListNodeType>(records[owner].payload.cmd.cmd_type);
            // These two commands are owned by the composite they serve but read nets from outside
            // it, so the scope moves one level up.
            if (type == NetListNodeType::CompositeEn || type == NetListNodeType::CompositeIn) {
                std::uint32_t const composite = reader_scope;
                std::uint32_t const parent = static_cast<std::uint32_t>(records[composite].owner);
                // The root record owns itself, which is how it is recognised here.
                reader_scope = parent == composite ? 0 : parent;
            }
        }
        if (scope.count(p.value.net) == 0)
            order.push_back(p.value.net);
        // A later reader replaces an earlier one, while the net keeps its place in the order of
        // first reads. If net 9 is read in record 1 and then in record 3, its single MOV belongs
        // to record 3.
        scope[p.value.net] = reader_scope;
    }
    // Runs after all reads are collected, so a net counts as driven wherever its writer stands in
    // the list.
    for (kxapi_net_record const& r : records) {
        NetListPin const& p = r.payload.pin;
        if (r.instance == static_cast<std::int32_t>(NetListInstance::Pin) && p.isOutput &&
            p.pin_type == static_cast<std::int32_t>(NetListPinType::Net) && p.value.net != 0)
            scope[p.value.net] = 0;
    }
    // Iterates over the separate list of nets because each MOV grows the record vector, which
    // would invalidate an iterator into it.
    for (std::uint16_t n : order) {
        if (scope[n] == 0)
            continue;
        std::uint32_t const mov = w.cmd(scope[n], NetListNodeType::Regular, opcode::MOV, 0, {});
        w.net(mov, false, 0, {0, false});
        w.net(mov, true, 0, {n, false});
    }
}

} // namespace

DiagramRecords::DiagramRecords()
{
    // The root is its own parent, so its record 1 gets owner 1, and it has no outer pins and no
    // enable.
    composites.push_back(Composite{ROOT, {}, {}, {}, std::nullopt, {}, {}, {}, {}});
}

std::size_t DiagramRecords::composite(std::size_t parent, Position at, std::vector<Wire> inputs,
                                      std::vector<Wire> outputs, std::optional<Wire> enable)
{
    Composite c{parent, at, std::move(inputs), std::move(outputs), enable, {}, {}, {}, {}};
    // The sizes come from the members because the parameters have already been moved from. One
    // inner slot per outer pin lets records() index both with the same j.
    c.inner_inputs.assign(c.inputs.size(), 0);
    c.inner_input_at.assign(c.inputs.size(), Position{});
    c.inner_outputs.assign(c.outputs.size(), 0);
    c.inner_output_at.assign(c.outputs.size(), Position{});
    composites.push_back(std::move(c));
    return composites.size() - 1;
}

void DiagramRecords::inner_input(std::size_t c, std::size_t j, std::uint16_t net, Position at)
{
    // Both lookups are checked: an unknown composite or a pin beyond its outer inputs throws
    // std::out_of_range.
    composites.at(c).inner_inputs.at(j) = net;
    composites.at(c).inner_input_at.at(j) = at;
}

void DiagramRecords::inner_output(std::size_t c, std::size_t j, std::uint16_t net, Position at)
{
    composites.at(c).inner_outputs.at(j) = net;
    composites.at(c).inner_output_at.at(j) = at;
}

void DiagramRecords::element(std::size_t composite, Opcode op, std::uint16_t number, Position at,
                             std::vector<Wire> inputs, std::vector<Wire> outputs)
{
    elements.push_back({composite, op, number, at, std::move(inputs), std::move(outputs)});
}

void DiagramRecords::constant(std::size_t composite, std::uint16_t value, Wire output, Position at)
{
    constants.push_back({composite, value, output, at});
}

void DiagramRecords::input_register(std::size_t composite, std::uint16_t address, Wire output, bool bit,
                                    Position at)
{
    input_registers.push_back({composite, address, output, bit, at});
}

void DiagramRecords::output_register(std::size_t composite, std::uint16_t address, Wire input, bool bit,
                                     Position at)
{
    output_registers.push_back({composite, address, input, bit, at});
}

// Builds a new list on each call and leaves the diagram unchanged. A root with one constant wired
// to one output register gives ten records: MAIN, the composite, JZ with its pin, LET with two
// pins and MOV with two pins.
std::vector<kxapi_net_record> DiagramRecords::records() const
{
    Writer w;
    // MAIN must be the first record, as it takes index 0 and so puts composite c at c + 1. Its
    // owner, record 1, is added just after it.
    w.cmd(record_of(ROOT), NetListNodeType::Regular, opcode::MAIN, 0, {});
    for (std::size_t c = 0; c < composites.size(); ++c) {
        std::uint32_t const index = w.add(record_of(composites[c].parent), NetListInstance::Composite);
        NetListComposite& record = w.records[index].payload.composite;
        record.idNumber = static_cast<std::uint16_t>(c);
        record.x = composites[c].at.x;
        record.y = composites[c].at.y;
    }
    // Outer pins wait for a second loop because a pin written between two composites would shift
    // the later ones away from the indices record_of computes.
    for (std::size_t c = 0; c < composites.size(); ++c) {
        for (std::size_t j = 0; j < composites[c].inputs.size(); ++j)
            w.net(record_of(c), false, static_cast<std::uint32_t>(j), composites[c].inputs[j]);
        for (std::size_t j = 0; j < composites[c].outputs.size(); ++j)
            w.net(record_of(c), true, static_cast<std::uint32_t>(j), composites[c].outputs[j]);
    }
    for (Element const& e : elements) {
        // DMOV becomes two commands with the same number, position and wires, the Regular one
        // directly before the CycleMove one.
        auto const types = e.op == opcode::DMOV ? std::vector<NetListNodeType>{NetListNodeType::Regular,
                                                                               NetListNodeType::CycleMove}
                                                : std::vector<NetListNodeType>{NetListNodeType::Regular};
        for (NetListNodeType type : types) {
            std::uint32_t const index = w.cmd(record_of(e.composite), type, e.op, e.number, e.at);
            for (std::size_t i = 0; i < e.inputs.size(); ++i)
                w.net(index, false, static_cast<std::uint32_t>(i), e.inputs[i]);
            for (std::size_t o = 0; o < e.outputs.size(); ++o)
                w.net(index, true, static_cast<std::uint32_t>(o), e.outputs[o]);
        }
    }
    for (std::size_t c = 0; c < composites.size(); ++c) {
        std::uint32_t const index = w.cmd(record_of(c), NetListNodeType::CompositeEn, opcode::JZ, 0, {});
        // A composite without an enable reads net 0 inverted, so its JZ still has one input pin.
        w.net(index, false, 0, composites[c].enable.value_or(Wire{0, true}));
    }
    for (std::size_t c = 1; c < composites.size(); ++c)
        for (std::size_t j = 0; j < composites[c].inputs.size(); ++j) {
            // The opcode carries the inversion, so the pin below is written as not inverted;
            // setting both would invert twice. An outer input {5, true} with inner net 8 becomes a
            // NOT from 5 to 8.
            Opcode const op = composites[c].inputs[j].inverted ? opcode::NOT : opcode::MOV;
            std::uint32_t const index = w.cmd(record_of(c), NetListNodeType::CompositeIn, op,
                                              static_cast<std::uint16_t>(j), composites[c].inner_input_at[j]);
            w.net(index, false, 0, {composites[c].inputs[j].net, false});
            w.net(index, true, 0, {composites[c].inner_inputs[j], false});
        }
    for (std::size_t c = 1; c < composites.size(); ++c)
        for (std::size_t j = 0; j < composites[c].outputs.size(); ++j) {
            Opcode const op = composites[c].outputs[j].inverted ? opcode::NOT : opcode::MOV;
            std::uint32_t const index =
                w.cmd(record_of(c), NetListNodeType::CompositeOut, op, static_cast<std::uint16_t>(j),
                      composites[c].inner_output_at[j]);
            // Here the outer net is the one written and the inner net the one read, and the output
            // pin comes first, the reverse of the composite inputs.
            w.net(index, true, 0, {composites[c].outputs[j].net, false});
            w.net(index, false, 0, {composites[c].inner_outputs[j], false});
        }
    for (Constant const& k : constants) {
        std::uint32_t const index =
            w.cmd(record_of(k.composite), NetListNodeType::Constant, opcode::LET, k.value, k.at);
        // The value is stored twice, as the command's number and in its constant pin.
        w.pin(index, false, 0, NetListPinType::Const, false).value.constant = k.value;
        w.net(index, true, 0, k.output);
    }
    for (Register const& r : input_registers) {
        std::uint32_t const index =
            w.cmd(record_of(r.composite), NetListNodeType::InRegister, opcode::MOV, r.address, r.at);
        // The address takes the place of the input net and also serves as the command's number.
        w.address(index, false, r.address, r.bit);
        w.net(index, true, 0, r.net);
    }
    for (Register const& r : output_registers) {
        std::uint32_t const index =
            w.cmd(record_of(r.composite), NetListNodeType::OutRegister, opcode::MOV, r.address, r.at);
        w.address(index, true, r.address, r.bit);
        w.net(index, false, 0, r.net);
    }
    // Has to come last: a net driven by a constant or an input register would look undriven before
    // those records exist.
    add_undriven_drivers(w);
    return w.records;
}

} // namespace kxapi::test
