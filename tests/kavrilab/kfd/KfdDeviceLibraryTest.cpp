#include "KfdSampleDiagrams.h"

#include "EditorTest.h"
#include "SimulationRun.h"

#include <QFile>
#include <QTemporaryFile>

#include <array>

namespace {

using kxapi::test::NodeKind;
using kxapi::test::SimulationRun;

// The device library reads every file the environment writes with a reader of its own: the
// temporary file the environment hands it must compile and simulate as drawn.
class KfdDeviceLibrary : public EditorTest {
protected:
    std::unique_ptr<SimulationRun> simulate() const
    {
        std::unique_ptr<QTemporaryFile> file = diagram->writeTemporary();
        EXPECT_TRUE(file->open());
        QByteArray const bytes = file->readAll();
        return std::make_unique<SimulationRun>(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }

    static int countOf(SimulationRun const& run, NodeKind kind)
    {
        int count = 0;
        for (std::int32_t i = 0; i < run.element_count(); ++i)
            count += run.kind(run.element(i)) == kind ? 1 : 0;
        return count;
    }
};

TEST_F(KfdDeviceLibrary, EveryItemKindIsReadAndCompiled)
{
    KfdSampleDiagrams::addEveryItemKind(*diagram);
    std::unique_ptr<SimulationRun> run = simulate();
    ASSERT_EQ(run->result(), kxapi2_err_no_error());
    EXPECT_EQ(run->created(), 1);
    EXPECT_EQ(countOf(*run, NodeKind::InRegister), 2);
    EXPECT_EQ(countOf(*run, NodeKind::OutRegister), 1);
    EXPECT_EQ(countOf(*run, NodeKind::Constant), 1);
    // One enable for each level: the diagram and the two composites.
    EXPECT_EQ(countOf(*run, NodeKind::CompositeEn), 3);
    // Register 200 = 100 AND NOT 101: the inverted pin came through.
    struct Inputs {
        std::uint16_t a, b, c;
    };
    for (Inputs const& in : {Inputs{1, 0, 1}, Inputs{1, 1, 0}, Inputs{0, 0, 0}}) {
        run->set_register(100, in.a);
        run->set_register(101, in.b);
        ASSERT_GT(run->cycle(5), 0);
        EXPECT_EQ(run->output_register(200), in.c) << in.a << " AND NOT " << in.b;
    }
}

// Register 200 = 100 AND 101, 201 = 5 + 102, and 202 counts the rising edges of 100 while 103
// enables the composite; worked out by hand from the operations.
TEST_F(KfdDeviceLibrary, RegisterLogicSimulatesAsDrawn)
{
    struct Cycle {
        std::uint16_t a, b, d, en;
        std::uint16_t c, e, q;
    };
    // clang-format off
    constexpr std::array<Cycle, 7> cycles = {{
        //  A  B  D       EN   C  E   Q
        {0, 0, 0,      1,   0, 5,  0},
        {1, 0, 7,      1,   0, 12, 1},
        {1, 1, 0xFFFF, 1,   1, 4,  1},
        {0, 1, 3,      1,   0, 8,  1},
        {1, 1, 3,      0,   1, 8,  1},
        {0, 0, 3,      0,   0, 8,  1},
        {1, 0, 3,      1,   0, 8,  2},
    }};
    // clang-format on
    KfdSampleDiagrams::addRegisterLogic(*diagram);
    std::unique_ptr<SimulationRun> run = simulate();
    ASSERT_EQ(run->result(), kxapi2_err_no_error());
    EXPECT_EQ(countOf(*run, NodeKind::InRegister), 4);
    EXPECT_EQ(countOf(*run, NodeKind::OutRegister), 3);
    for (std::size_t i = 0; i < cycles.size(); ++i) {
        SCOPED_TRACE(i + 1);
        Cycle const& c = cycles[i];
        run->set_register(100, c.a);
        run->set_register(101, c.b);
        run->set_register(102, c.d);
        run->set_register(103, c.en);
        ASSERT_GT(run->cycle(5), 0);
        EXPECT_EQ(run->output_register(200), c.c);
        EXPECT_EQ(run->output_register(201), c.e);
        EXPECT_EQ(run->output_register(202), c.q);
    }
}

} // namespace
