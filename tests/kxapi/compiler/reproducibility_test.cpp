// The same diagram always compiles to the same bytes: nothing may depend on the order of a hash
// map, nor on the order of the records where the net list sorts them itself.

#include "compiled_program.h"
#include "random_diagram.h"

#include "kxapi/lib/src/optimizer/optimizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace kxapi::test {
namespace {

// The second target these cases compile for, beside the simulation target.
constexpr std::uint32_t CONTROLLER_TARGET = 10;

// The composites and commands in another order, each followed by its own pins (a node's pins must
// come after it), every owner renumbered; MAIN stays at record 0.
std::vector<kxapi_net_record> shuffled(std::vector<kxapi_net_record> const& records, std::uint32_t seed)
{
    // A record is either a pin or a node that may own pins; the sort below moves nodes and lets
    // the pins follow.
    auto const is_pin = [&](std::size_t i) {
        return records[i].instance == static_cast<std::int32_t>(NetListInstance::Pin);
    };
    std::vector<std::size_t> nodes;
    // Record 0 is left out here and put back at the front after the shuffle, so it cannot move.
    for (std::size_t i = 1; i < records.size(); ++i)
        if (!is_pin(i))
            nodes.push_back(i);
    std::mt19937 random(seed);
    std::shuffle(nodes.begin(), nodes.end(), random);
    nodes.insert(nodes.begin(), 0);

    // The scan over all records keeps the pins of one node in their old relative order; only whole
    // nodes change places.
    std::vector<std::size_t> order;
    for (std::size_t node : nodes) {
        order.push_back(node);
        for (std::size_t i = 0; i < records.size(); ++i)
            if (is_pin(i) && static_cast<std::size_t>(records[i].owner) == node)
                order.push_back(i);
    }
    // The inverse of order: it maps an old index to the new one. With MAIN at 0, node 1 with pin 2
    // and node 3 with pin 4, shuffling the nodes to 0, 3, 1 gives order 0, 3, 4, 1, 2, so pin 4,
    // once owned by 3, is now owned by 1.
    std::vector<std::uint32_t> place(records.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        place[order[k]] = static_cast<std::uint32_t>(k);
    std::vector<kxapi_net_record> result;
    for (std::size_t old : order) {
        kxapi_net_record r = records[old];
        // Every owner, that of record 0 included, must be a valid index into the records, since it
        // is used as one here.
        r.owner = static_cast<std::int32_t>(place[static_cast<std::size_t>(r.owner)]);
        result.push_back(r);
    }
    return result;
}

// The compared parts of a compilation, copied out so that they outlive the CompiledProgram.
struct Program {
    std::vector<std::uint16_t> rom;
    std::vector<std::uint32_t> tags;
    std::vector<std::uint8_t> image;
};

Program program_of(std::vector<kxapi_net_record> const& records, std::uint32_t type, std::uint32_t mode)
{
    CompiledProgram const compiled = compile_records(records, type, mode);
    // ASSERT cannot be used in a function that returns a value. Two failed compilations would give
    // equal empty programs, so this check is what makes such a test fail.
    EXPECT_TRUE(compiled.ok) << "error " << compiled.error_code;
    if (!compiled.ok)
        return {};
    return {compiled.target->rom, compiled.target->tags, compiled.rom_image()};
}

void expect_same(Program const& a, Program const& b)
{
    // Separate checks show which part differs.
    EXPECT_EQ(a.rom, b.rom);
    EXPECT_EQ(a.tags, b.tags);
    EXPECT_EQ(a.image, b.image);
}

struct ModeCase {
    std::uint32_t target;
    std::uint32_t mode;
};

class Reproducible : public ::testing::TestWithParam<ModeCase> {};

TEST_P(Reproducible, CompilingTwiceGivesTheSameProgram)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        std::vector<kxapi_net_record> const records = random_diagram(seed).diagram.records();
        expect_same(program_of(records, GetParam().target, GetParam().mode),
                    program_of(records, GetParam().target, GetParam().mode));
    }
}

TEST_P(Reproducible, ShuffledRecordsGiveTheSameProgram)
{
    RandomDiagramShape shape;
    shape.unique_places = true;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        std::vector<kxapi_net_record> const records = random_diagram(seed, shape).diagram.records();
        Program const original = program_of(records, GetParam().target, GetParam().mode);
        for (std::uint32_t order = 1; order <= 3; ++order) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", order " + std::to_string(order));
            // With order from 1 to 3 and a step of 7 per seed, no two pairs share a shuffle: seed
            // 1 uses 8 to 10, seed 2 uses 15 to 17.
            expect_same(original,
                        program_of(shuffled(records, seed * 7 + order), GetParam().target, GetParam().mode));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, Reproducible,
                         ::testing::Values(ModeCase{SIMULATION_TARGET, optimizer::PLAIN},
                                           ModeCase{SIMULATION_TARGET, optimizer::OPTIMISED},
                                           ModeCase{CONTROLLER_TARGET, optimizer::OPTIMISED}),
                         [](auto const& info) {
                             // Test names must be unique, and the simulation target occurs in both
                             // modes, so the mode is part of the name.
                             return "Target" + std::to_string(info.param.target) +
                                    (info.param.mode == optimizer::PLAIN ? "Plain" : "Optimised");
                         });

} // namespace
} // namespace kxapi::test
