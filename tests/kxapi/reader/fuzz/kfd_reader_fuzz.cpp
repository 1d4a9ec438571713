// Fuzz entry of the diagram-file reader: any bytes as a diagram file, through the reader and the
// net-list builder and on into the compiler's net-list reading. A net list that comes out must be
// one tree of composites, commands and pins; anything else stops the run.

#include "TemporaryStream.h"

#include "kxapi/api/kfd/kfd_load.h"
#include "kxapi/api/library_state.h"
#include "kxapi/lib/src/netlist/netlist.h"
#include "kxapi/lib/src/opcodes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace kxapi;

namespace {

// Aborting is what makes the fuzzer record the input as a failure. Since this never returns, the
// code after each check can rely on the condition it tested.
[[noreturn]] void broken(char const* what, std::size_t record)
{
    std::fprintf(stderr, "net list broken at record %zu: %s\n", record, what);
    std::abort();
}

bool is(kxapi_net_record const& r, NetListInstance instance)
{
    return r.instance == static_cast<std::int32_t>(instance);
}

// Checks one record against its owner alone; whether the owners form a tree is left to check_tree.
// The range check has to come first, because the owner is then used as an index.
void check_record(std::vector<kxapi_net_record> const& records, std::size_t i)
{
    kxapi_net_record const& r = records[i];
    std::size_t const count = records.size();
    if (r.owner < 0 || static_cast<std::size_t>(r.owner) >= count)
        broken("owner outside the array", i);
    auto const owner = static_cast<std::size_t>(r.owner);
    // A record that owns itself has no parent. In every other record the two fields must agree.
    if (r.parent != (owner == i ? NO_PARENT : owner))
        broken("parent differs from owner", i);
    kxapi_net_record const& o = records[owner];
    // This also covers a record that is its own owner: a command or pin would find itself as owner
    // and be refused, so only a composite can be a root.
    if (is(r, NetListInstance::Composite) || is(r, NetListInstance::Cmd)) {
        if (!is(o, NetListInstance::Composite))
            broken("composite or command not inside a composite", i);
    } else if (is(r, NetListInstance::Pin)) {
        if (!is(o, NetListInstance::Cmd) && !is(o, NetListInstance::Composite))
            broken("pin of neither a command nor a composite", i);
    } else {
        broken("unknown instance", i);
    }
    // The payload is read according to the instance, so the command fields are looked at only in a
    // command and the pin fields only in a pin.
    if (is(r, NetListInstance::Cmd) &&
        (r.payload.cmd.cmd_type < 0 || r.payload.cmd.cmd_type > 7 || r.payload.cmd.cmd >= opcode::COUNT))
        broken("command of an unknown type or opcode", i);
    if (is(r, NetListInstance::Pin)) {
        NetListPin const& p = r.payload.pin;
        if (p.pin_type < 0 || p.pin_type > 2 || p.isOutput > 1 || p.is_inverted > 1)
            broken("pin of an unknown type", i);
        if (p.pin_type == static_cast<std::int32_t>(NetListPinType::Const) && p.is_inverted)
            broken("inverted constant", i);
    }
}

void check_tree(std::vector<kxapi_net_record> const& records)
{
    if (records.size() < 2)
        broken("no program head and root", 0);
    kxapi_net_record const& head = records[0];
    if (!is(head, NetListInstance::Cmd) || head.payload.cmd.cmd != opcode::MAIN)
        broken("record 0 is not MAIN", 0);
    // Has to finish before the walk below, which follows owner indexes without checking their
    // range.
    for (std::size_t i = 0; i < records.size(); ++i)
        check_record(records, i);
    auto const root = static_cast<std::size_t>(head.owner);
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::size_t at = i;
        for (std::size_t steps = 0; at != root; ++steps) {
            // A path without repetition visits each record at most once, so more steps than
            // records means a loop, such as 3 owned by 4 and 4 by 3. A record owning itself before
            // the root is reached is a second root.
            if (steps > records.size() || static_cast<std::size_t>(records[at].owner) == at)
                broken("owners do not lead to the root", i);
            at = static_cast<std::size_t>(records[at].owner);
        }
    }
}

// An empty input gets a temporary stream because fmemopen may refuse a size of 0. The cast is
// harmless as the stream is opened for reading only; the data must outlive it.
std::FILE* open_bytes(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return openTemporaryStream();
    return fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
}

} // namespace

// The fuzzer calls this many times in one process, so the library is reset first to keep one input
// from affecting the next. A refused file is a normal outcome and returns 0 as well.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    api::reset_library(nullptr);
    std::FILE* const stream = open_bytes(data, size);
    if (!stream)
        return 0;
    std::vector<kxapi_net_record> records;
    std::uint16_t target = 0;
    bool const loaded = api::kfd_read_netlist(records, &target, stream, "fuzz input");
    // Closed before the result is looked at, so that a refused input does not leak the stream.
    std::fclose(stream);
    if (!loaded)
        return 0;
    check_tree(records);
    // The result is not examined: the step is there to run the compiler's reading over records
    // that have passed check_tree.
    auto const kfd = netlist::NetList::from_records(records.data(), records.size());
    (void)kfd;
    return 0;
}
