/*
 * Reads the records of a diagram body and reduces its wiring to sets of connected pins and
 * terminals. bodyNets walks the records (id, length, payload) up to the id 0 and passes the
 * payload to the reader for its kind, and the readers tie node names together in one shared
 * BodyNetGraph. A node comes into being when it is first named, so records may arrive in whatever
 * order. nets() runs last and keeps the named pins and terminals, while wires and label texts
 * serve only as links between them.
 */
#include "BodyNets.h"

#include <QDataStream>

#include <cstdio>

#include <map>
#include <stdexcept>
#include <vector>

namespace {

// The wire field of a terminal record: after the sheet id, database id, value, (in version 9)
// the flag byte, x and y.
int bodyNetsTerminalWireOffset(int version)
{
    // The fields before the wire take 4 + 4 + 2 + 4 + 4 = 18 bytes, and the flag byte of version 9
    // makes it 19.
    return version == 9 ? 19 : 18;
}

// Pins, terminals and wires are nodes; each wire field or junction ties two of them.
class BodyNetGraph {
public:
    // Hangs the root of a under the root of b; when both already share a root, that root is set to
    // itself and nothing changes.
    void tie(std::string const& a, std::string const& b) { _parent[find(a)] = find(b); }
    void add(std::string const& node) { find(node); }

    BodyNetList nets()
    {
        std::map<std::string, BodyNet> byRoot;
        // Loops over a copy, because find writes to _parent while the loop runs.
        for (auto const& entry : std::map<std::string, std::string>(_parent)) {
            std::string const& node = entry.first;
            // Wire nodes start with '#'.
            if (node.front() != '#')
                byRoot[find(node)].insert(node);
        }
        BodyNetList result;
        for (auto const& entry : byRoot) {
            // A pin tied to nothing but wires or labels leaves a set of one, which joins nothing
            // and is dropped.
            if (entry.second.size() >= 2)
                result.insert(entry.second);
        }
        return result;
    }

private:
    // Returns the node that stands for the whole group. An unknown name becomes a group of its
    // own, so callers need not add nodes first.
    std::string find(std::string const& node)
    {
        auto it = _parent.find(node);
        if (it == _parent.end()) {
            _parent.emplace(node, node);
            return node;
        }
        if (it->second == node)
            return node;
        // Points the node straight at the root, so that later lookups skip the chain between them.
        std::string const root = find(it->second);
        _parent[node] = root;
        return root;
    }

    std::map<std::string, std::string> _parent;
};

std::string bodyNetsHex(unsigned int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
}

// bodyNetsWire builds the same name from "#h" and the id; the two spellings must agree, or labels
// would tie a node that no pin or junction uses.
std::string bodyNetsHorWire(qint32 id)
{
    return "#h" + std::to_string(id);
}

// QDataStream reads big-endian by default, so this has to come before the first read of each new
// stream.
QDataStream& bodyNetsStream(QDataStream& stream)
{
    stream.setByteOrder(QDataStream::LittleEndian);
    return stream;
}

void bodyNetsElement(BodyNetGraph& graph, QByteArray const& payload)
{
    QDataStream in(payload);
    bodyNetsStream(in);
    qint32 sheet = 0, x = 0, y = 0;
    quint16 type = 0, width = 0, id = 0;
    quint8 inputs = 0, outputs = 0;
    in >> sheet >> type >> inputs >> outputs >> width >> id >> x >> y;
    for (int pin = 0; pin < inputs + outputs; ++pin) {
        qint8 inverted = 0;
        qint32 wire = 0;
        in >> inverted >> wire;
        // Pins are stored inputs first, and outputs count from 0 again: with two inputs, pin 2 of
        // element 7 is "E7.out0".
        std::string const name = "E" + std::to_string(id)
            + (pin < inputs ? ".in" + std::to_string(pin) : ".out" + std::to_string(pin - inputs));
        graph.add(name);
        // Wire id 0 means not connected; the pin is still a node, but stays alone.
        if (wire != 0)
            graph.tie(name, bodyNetsHorWire(wire));
    }
}

void bodyNetsTerminal(BodyNetGraph& graph, QByteArray const& payload, char const* kind, int version)
{
    QDataStream in(payload);
    bodyNetsStream(in);
    in.skipRawData(8);
    quint16 value = 0;
    in >> value;
    // 10 bytes are already consumed, the 8 skipped and the 2 of the value, so 9 more are skipped
    // in version 9 and 8 in version 10.
    in.skipRawData(bodyNetsTerminalWireOffset(version) - 10);
    qint32 wire = 0;
    in >> wire;
    // The name holds only kind and value, so two terminals with the same address are one node and
    // their wires fall into one net.
    std::string const name = std::string(kind) + " " + bodyNetsHex(value);
    graph.add(name);
    if (wire != 0)
        graph.tie(name, bodyNetsHorWire(wire));
}

// Islands whose labels carry one text are one net: each label ties its wire to its text.
void bodyNetsWire(BodyNetGraph& graph, QByteArray const& payload, char const* kind)
{
    QDataStream in(payload);
    bodyNetsStream(in);
    qint32 sheet = 0, id = 0, position = 0, labels = 0;
    in >> sheet >> id >> position >> labels;
    for (qint32 label = 0; label < labels; ++label) {
        qint32 x = 0, y = 0;
        char* text = nullptr;
        in >> x >> y >> text;
        graph.tie(kind + std::to_string(id), std::string("#label ") + (text ? text : ""));
        // The stream operator allocates the text with new[], so it is released here once the name
        // is copied.
        delete[] text;
    }
}

} // namespace

BodyNetList bodyNets(QByteArray const& body, int version)
{
    BodyNetGraph graph;
    QDataStream in(body);
    bodyNetsStream(in);
    for (;;) {
        qint32 id = 0;
        QByteArray payload;
        in >> id;
        // A read past the end also gives 0, so the loop stops there too.
        if (id == 0)
            break;
        quint32 length = 0;
        in >> length;
        payload.resize(int(length));
        if (in.readRawData(payload.data(), int(length)) != int(length))
            throw std::runtime_error("record cut short");
        if (id == 4)
            bodyNetsElement(graph, payload);
        else if (id == 5)
            bodyNetsTerminal(graph, payload, "const", version);
        else if (id == 6)
            bodyNetsTerminal(graph, payload, "in", version);
        else if (id == 7)
            bodyNetsTerminal(graph, payload, "out", version);
        else if (id == 8 || id == 9)
            bodyNetsWire(graph, payload, id == 8 ? "#h" : "#v");
        else if (id == 10) {
            QDataStream junction(payload);
            bodyNetsStream(junction);
            qint32 hor = 0, ver = 0;
            junction >> hor >> ver;
            graph.tie(bodyNetsHorWire(hor), "#v" + std::to_string(ver));
        }
    }
    return graph.nets();
}

// With {E1.in0, in 0021} and {E1.out0, out 00fa}, joining through element 1 gives {in 0021, out
// 00fa}. Nets that hold neither pin pass through unchanged.
BodyNetList joinedThrough(BodyNetList const& nets, int element)
{
    std::string const input = "E" + std::to_string(element) + ".in0";
    std::string const output = "E" + std::to_string(element) + ".out0";
    BodyNetList result;
    BodyNet joined;
    for (BodyNet const& net : nets) {
        if (net.count(input) == 0 && net.count(output) == 0) {
            result.insert(net);
            continue;
        }
        for (std::string const& pin : net) {
            if (pin != input && pin != output)
                joined.insert(pin);
        }
    }
    // Without the two pins there may be fewer than two names left, and such a net is not listed,
    // as in nets().
    if (joined.size() >= 2)
        result.insert(joined);
    return result;
}
