#include "compiler_fixture.h"
#include "random_diagram.h"

#include "../lib/src/net_checks.h"

#include <gmock/gmock.h>

namespace kxapi::test {
namespace {

using ::testing::ElementsAre;


TEST(Normalizer, PutsAChainGivenBackwardsIntoDriverOrder)
{
    DiagramRecords d;
    d.input_register(ROOT, 0x900, {1});
    // C, B, A stand left to right, so the position sort alone gives C, B, A.
    d.element(ROOT, opcode::NOT, 3, {0, 0}, {{3}}, {{4}});
    d.element(ROOT, opcode::NOT, 2, {400, 0}, {{2}}, {{3}});
    d.element(ROOT, opcode::NOT, 1, {800, 0}, {{1}}, {{2}});
    d.output_register(ROOT, 0xC00, {4});
    EXPECT_THAT(tags_of(normalized(d), opcode::NOT), ElementsAre(1, 2, 3));
}

struct LoopCase {
    char const* name;
    std::int32_t a_x;
    std::int32_t b_x;
    std::vector<std::uint16_t> order; // the NOT blocks A (1) and B (2)
};

class LoopCut : public ::testing::TestWithParam<LoopCase> {};

// A -> B -> A: the block with the greatest x is cut; its reader in the loop runs first and reads
// its value of the previous scan.
TEST_P(LoopCut, CutsAtTheRightmostBlock)
{
    DiagramRecords d;
    d.element(ROOT, opcode::NOT, 1, {GetParam().a_x, 0}, {{2}}, {{1}});
    d.element(ROOT, opcode::NOT, 2, {GetParam().b_x, 0}, {{1}}, {{2}});
    d.output_register(ROOT, 0xC00, {2});
    EXPECT_EQ(tags_of(normalized(d), opcode::NOT), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(Positions, LoopCut,
                         ::testing::Values(LoopCase{"BRightOfA", 100, 300, {1, 2}},
                                           LoopCase{"ARightOfB", 300, 100, {2, 1}},
                                           LoopCase{"EqualXFirstInPositionOrder", 200, 200, {2, 1}}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(Normalizer, CutsALoopAtItsDmovWhereverItStands)
{
    DiagramRecords d;
    d.element(ROOT, opcode::NOT, 1, {100, 0}, {{3}}, {{1}});
    d.element(ROOT, opcode::DMOV, 2, {50, 0}, {{1}}, {{2}});
    d.element(ROOT, opcode::NOT, 3, {300, 0}, {{2}}, {{3}});
    d.output_register(ROOT, 0xC00, {3});
    Kfd const kfd = normalized(d);
    std::vector<std::uint16_t> order;
    for (Block const& block : kfd.blocks)
        if (block.tag >= 1 && block.tag <= 3)
            order.push_back(block.tag);
    // The DMOV's reader (3) no longer waits for it; the DMOV runs last in the loop.
    EXPECT_THAT(order, ElementsAre(3, 1, 2));
}

TEST(Normalizer, PlacesAnUnreadInputRegisterBeforeTheMainBlocks)
{
    DiagramRecords d;
    d.input_register(ROOT, 0x901, {9}, false, {3000, 600});
    d.input_register(ROOT, 0x900, {1}, false, {3000, 650});
    d.element(ROOT, opcode::NOT, 1, {0, 0}, {{1}}, {{2}});
    d.output_register(ROOT, 0xC00, {2}, false, {0, 0});
    Kfd const kfd = normalized(d);
    ASSERT_EQ(kfd.blocks.size(), 4u);
    EXPECT_EQ(kfd.blocks[0].group, BlockGroup::ExtInputs);
    EXPECT_EQ(kfd.blocks[0].tag, 0x901);
    EXPECT_EQ(kfd.blocks[1].tag, 0x900);
    EXPECT_EQ(kfd.blocks[2].opcode, opcode::NOT);
    EXPECT_EQ(kfd.blocks[3].group, BlockGroup::ExtOutputs);
}

// Inside a composite, the output block writes a net of the surrounding level; a block inside
// that reads the same net number does not wait for it.
TEST(Normalizer, MakesNoDependencyOnACompositeOutputBlock)
{
    DiagramRecords d;
    std::size_t const c = d.composite(ROOT, {0, 0}, {}, {{10}});
    d.constant(c, 7, {11});
    d.inner_output(c, 0, 11, {0, 0});
    d.element(c, opcode::NOT, 5, {2000, 0}, {{10}}, {{12}});
    d.output_register(ROOT, 0xC00, {10});
    Kfd const root = normalized(d);
    Block const* composite = nullptr;
    for (Block const& block : root.blocks)
        if (block.is_composite())
            composite = &block;
    ASSERT_NE(composite, nullptr);
    std::vector<BlockGroup> groups;
    for (Block const& block : composite->kfd->blocks)
        groups.push_back(block.group);
    EXPECT_THAT(groups, ElementsAre(BlockGroup::CompInputs, BlockGroup::Main, BlockGroup::CompOutputs));
    EXPECT_EQ(composite->kfd->blocks[1].opcode, opcode::NOT);
}

TEST(Normalizer, ReportsTwoDriversOfOneNet)
{
    DiagramRecords d;
    d.element(ROOT, opcode::NOT, 1, {0, 0}, {{1}}, {{2}});
    d.element(ROOT, opcode::NOT, 2, {200, 0}, {{1}}, {{2}});
    Kfd kfd = read_level(d);
    Status const status = normalizer::normalize(kfd);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error(), Error::Unknown);
}

void expect_levels_as_built(Kfd const& level, std::uint32_t seed)
{
    EXPECT_TRUE(nets_as_built(level)) << "seed " << seed << ", composite " << level.path_ids.front();
    for (Block const& block : level.blocks)
        if (block.is_composite())
            expect_levels_as_built(*block.kfd, seed);
}

// Each level's nets are carried over into the new order rather than built again: they must be
// what a rebuild makes, on every level of nested diagrams with feedback loops.
TEST(Normalizer, LeavesEveryLevelWithTheNetsThatARebuildMakes)
{
    RandomDiagramShape shape;
    shape.max_depth = 3;
    shape.max_composites_per_level = 3;
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
        expect_levels_as_built(normalized(random_diagram(seed, shape).diagram), seed);
}

} // namespace
} // namespace kxapi::test
