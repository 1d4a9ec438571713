/*
 * Runs small diagrams through the simulator that wraps the device library and checks its element
 * table, id paths, nets, the values a program cycle leaves, and the exceptions of failing calls. A
 * test first completes its diagram in the fixture's scene; open() then writes it to a file and
 * compiles it, and the helpers look up elements by type and id. runCycle() alternates load() and
 * evaluate() up to the end element. Stepping and single net reads happen while a LibraryHold
 * lives. The diagnostic lines of each case are captured, so the failure tests can compare them
 * exactly.
 */
#include "simulator/LowLevelSimulator.h"

#include "DiagnosticLinesShown.h"
#include "SimulatedDiagrams.h"
#include "SimulatorTest.h"

#include "items/Composite.h"

#include "kxapi/api/kxapi2.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using NodeType = LowLevelSimulator::NodeType;
using IdPath = LowLevelSimulator::IdPath;
using SimulatedDiagrams::addNotChain;
using SimulatedDiagrams::addRegisterWires;
using SimulatedDiagrams::RegisterWires;

class LowLevelSimulatorTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        SimulatorTest::SetUp();
        shown = std::make_unique<DiagnosticLinesShown>();
    }
    void TearDown() override
    {
        // Released before the base fixture is taken down, the reverse of the order in SetUp.
        shown.reset();
        SimulatorTest::TearDown();
    }

    // The diagnostic lines of the case, as a developer has them: a user's run writes none.
    QStringList lowLevelDebugLines() const { return shown->lines(); }

    // Writes the diagram as it stands at the call, so later changes to the scene do not reach the
    // simulator. The constructor compiles the file and throws if that fails.
    std::unique_ptr<LowLevelSimulator> open()
    {
        return std::make_unique<LowLevelSimulator>(writeDiagram(), LowLevelSimulator::Options());
    }

    // One program cycle, block by block up to the end element. The calls of a step are made
    // under a hold of the library lock, as the stepping engine makes them.
    static void runCycle(LowLevelSimulator& sim)
    {
        LowLevelSimulator::LibraryHold const hold;
        sim.setClock(5);
        int const last = sim.elementCount() - 1;
        // The bound turns a cycle that never reaches the end element into a test failure instead
        // of a hang.
        for (int guard = 0; guard < 1000; ++guard) {
            sim.load();
            int const at = sim.currentElementIndex();
            sim.evaluate();
            // Checked after evaluate(), so the end element is evaluated too and the next call
            // begins with a new cycle.
            if (at == last)
                return;
        }
        // FAIL() returns from this helper only; the calling test goes on with its own checks.
        FAIL() << "the program cycle did not end";
    }

    // Works on its own copy and keeps the order of the remaining paths, which the evaluation order
    // test relies on. For the inverting chain, 8 paths shrink to the 3 of its blocks.
    static QList<IdPath> nonEmpty(QList<IdPath> paths)
    {
        paths.erase(std::remove_if(paths.begin(), paths.end(), [](IdPath const& p) { return p.isEmpty(); }),
                    paths.end());
        return paths;
    }

private:
    // Set only between SetUp and TearDown; lowLevelDebugLines() dereferences it unchecked.
    std::unique_ptr<DiagnosticLinesShown> shown;
};

TEST_F(LowLevelSimulatorTest, TopLevelElementsArePathsOfTheirOwnIdInEvaluationOrder)
{
    addInvertingChain();
    std::unique_ptr<LowLevelSimulator> sim = open();
    // The two sentinels of the element table, the diagram's enable, the two registers and the
    // three elements.
    ASSERT_EQ(sim->elementCount(), 8);
    QList<IdPath> const paths = sim->elementIdPaths();
    ASSERT_EQ(paths.size(), 8);
    EXPECT_TRUE(paths.first().isEmpty());
    EXPECT_TRUE(paths.last().isEmpty());
    // The order follows the wiring from register 100 to register 200, not the ids, which would
    // give 2, 5, 9.
    EXPECT_EQ(nonEmpty(paths), (QList<IdPath>{{9}, {5}, {2}}));
    int const five = elementOf(*sim, NodeType::Regular, 5);
    ASSERT_GE(five, 0);
    // elementIdPath() names only the enclosing composites, so it is empty at the top level, while
    // the entry in elementIdPaths() ends with the element's own id.
    EXPECT_EQ(sim->elementIdPath(five), IdPath());
    EXPECT_GE(elementOf(*sim, NodeType::InRegister, 100), 0);
    EXPECT_GE(elementOf(*sim, NodeType::OutRegister, 200), 0);
}

// Composite 3 inside composite 7 holds element 12.
TEST_F(LowLevelSimulatorTest, NestedElementsArePathsOfTheirCompositesOutermostFirst)
{
    RegisterWires const wires = addRegisterWires(scene(), 100, 200);
    SimulatedDiagrams::PassComposite outer =
        SimulatedDiagrams::addPassComposite(scene(), BlockIdNumber(7), wires.in, wires.out);
    // The chain composite goes into the inner scene of the outer one, between the wires that the
    // outer one passes through.
    SimulatedDiagrams::addChainComposite(outer.composite->innerScene(), BlockIdNumber(3), {BlockIdNumber(12)},
                                         outer.in, outer.out);

    std::unique_ptr<LowLevelSimulator> sim = open();
    int const twelve = elementOf(*sim, NodeType::Regular, 12);
    ASSERT_GE(twelve, 0);
    EXPECT_EQ(sim->elementIdPath(twelve), (IdPath{7, 3}));
    // The enables, inputs and outputs of the composites lie inside them but are no blocks.
    QList<IdPath> const paths = nonEmpty(sim->elementIdPaths());
    EXPECT_EQ(paths.count(IdPath{7, 3, 12}), 1);
    EXPECT_GT(paths.count(IdPath{7}), 0);
    EXPECT_GT(paths.count(IdPath{7, 3}), 0);
    // The three kinds of path add up to the whole list, so no other path can be in it.
    EXPECT_EQ(paths.count(IdPath{7}) + paths.count(IdPath{7, 3}) + 1, paths.size());
}

TEST_F(LowLevelSimulatorTest, ElementNetsFollowTheWires)
{
    addInvertingChain();
    std::unique_ptr<LowLevelSimulator> sim = open();
    int const nine = elementOf(*sim, NodeType::Regular, 9);
    int const five = elementOf(*sim, NodeType::Regular, 5);
    int const two = elementOf(*sim, NodeType::Regular, 2);
    int const in = elementOf(*sim, NodeType::InRegister, 100);
    int const out = elementOf(*sim, NodeType::OutRegister, 200);
    // With one net known to be there, the comparison with the inputs of element 5 cannot pass on
    // two empty lists.
    ASSERT_EQ(sim->elementOutputNets(nine).size(), 1);
    EXPECT_EQ(sim->elementInputNets(nine), sim->elementOutputNets(in));
    EXPECT_EQ(sim->elementInputNets(five), sim->elementOutputNets(nine));
    EXPECT_EQ(sim->elementInputNets(two), sim->elementOutputNets(five));
    EXPECT_EQ(sim->elementInputNets(out), sim->elementOutputNets(two));
    // The register cells are the registers' addresses.
    EXPECT_EQ(sim->elementInputNets(in), QList<int>{100});
    EXPECT_EQ(sim->elementOutputNets(out), QList<int>{200});
}

TEST_F(LowLevelSimulatorTest, EvaluatedBlocksComputeTheDiagram)
{
    struct Row {
        unsigned short in, out;
    };
    // Three NOTs in a row invert: 0 gives 1, 0, 1 and 1 gives 0, 1, 0. NOT works on the whole
    // word, not bit by bit, so 0xFFFF counts as true and also ends in 0. The one simulator serves
    // all rows, so the second 0 shows that the output comes back to 1.
    addInvertingChain();
    std::unique_ptr<LowLevelSimulator> sim = open();
    int const in = registerNet(*sim, NodeType::InRegister, 100);
    int const out = registerNet(*sim, NodeType::OutRegister, 200);
    for (Row const& row : {Row{0, 1}, Row{1, 0}, Row{0, 1}, Row{0xFFFF, 0}}) {
        SCOPED_TRACE(row.in);
        sim->setNetValue(in, row.in);
        // The hold inside runCycle() ends with the call, so the reads after it take their own.
        runCycle(*sim);
        LowLevelSimulator::LibraryHold const hold;
        EXPECT_EQ(sim->netValue(out), row.out);
        EXPECT_EQ(sim->netValue(in), row.in);
    }
}

TEST_F(LowLevelSimulatorTest, LoadFetchesTheNextBlockWithItsOutputs)
{
    addInvertingChain();
    std::unique_ptr<LowLevelSimulator> sim = open();
    int const nine = elementOf(*sim, NodeType::Regular, 9);
    LowLevelSimulator::LibraryHold const hold;
    for (int guard = 0; guard < 8 && sim->currentElementIndex() != nine; ++guard) {
        sim->load();
        // The elements before NOT 9 are evaluated so that the next load moves on; NOT 9 itself is
        // left fetched but not evaluated for the checks below.
        if (sim->currentElementIndex() != nine)
            sim->evaluate();
    }
    ASSERT_EQ(sim->currentElementIndex(), nine);
    ASSERT_EQ(sim->outputCount(), 1);
    EXPECT_EQ(sim->outputNetIndex(0), sim->elementOutputNets(nine).value(0));
    sim->evaluate();
    // The fetched element stays current after its evaluation, until the next load.
    EXPECT_EQ(sim->currentElementIndex(), nine);
    // Register 100 holds 0, so the first NOT gives 1.
    EXPECT_EQ(sim->netValue(sim->elementOutputNets(nine).value(0)), 1);
}

TEST_F(LowLevelSimulatorTest, NetValuesCoverEveryNetAndResetClearsThem)
{
    addInvertingChain();
    std::unique_ptr<LowLevelSimulator> sim = open();
    ASSERT_EQ(sim->netCount(), 4096);
    int const out = registerNet(*sim, NodeType::OutRegister, 200);
    // No block of the chain writes nets 4095 and 7, so their values must survive the cycle. 0x8000
    // and 0x7FFF lie on either side of the top bit and show that the full 16 bits are kept.
    sim->setNetValue(4095, 0x8000);
    sim->setNetValue(7, 0x7FFF);
    runCycle(*sim);
    std::vector<unsigned short> const values = sim->allNetValues();
    ASSERT_EQ(values.size(), 4096u);
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[7], 0x7FFF);
    EXPECT_EQ(values[4095], 0x8000);
    EXPECT_EQ(values[static_cast<std::size_t>(out)], 1);
    LowLevelSimulator::LibraryHold const hold;
    EXPECT_EQ(sim->netValue(4095), 0x8000);

    sim->reset();
    std::vector<unsigned short> const cleared = sim->allNetValues();
    // Counting zeros over the whole array also covers the nets that no block writes, such as 7 and
    // 4095.
    EXPECT_EQ(std::count(cleared.begin(), cleared.end(), 0), 4096);
}

// A failure of the device library reaches the caller as an exception, after one debug line with
// the library's code; a diagram that does not compile gives the compiler's text as the detail.
struct LowLevelFailureCase {
    char const* name;
    // Builds the diagram; null for a file that does not exist.
    void (*build)(Diagram* diagram);
    // Held as a function, so the library is asked for the code when the case runs, not while the
    // table is initialised.
    int (*code)();
    // Selects which of the two exception types the constructor must throw.
    bool ramOverflow;
    char const* what;
    char const* detail;
};

class LowLevelSimulatorFailure : public LowLevelSimulatorTest,
                                 public ::testing::WithParamInterface<LowLevelFailureCase> {};

// Only the RAM code has an exception type of its own. The missing file has an empty detail, as
// nothing was compiled. The texts are compared byte by byte, so their encoding has to match that
// of detail().
LowLevelFailureCase const lowLevelFailureCases[] = {
    {"MissingFile", nullptr, kxapi2_err_file_read, false, "low level simulator error", ""},
    {"NetWithTwoDrivers", SimulatedDiagrams::addNetWithTwoDrivers, kxapi2_err_unknown, false,
     "low level simulator error", "Неизвестная ошибка."},
    {"NoCellLeftForAnInternalNet", SimulatedDiagrams::addRegistersFillingEveryCell, kxapi2_err_target_ram,
     true, "low level simulator ram overflow", "Недостаточно оперативной памяти (RAM) контроллера."},
    {"DeviceTypeWithoutTarget", SimulatedDiagrams::addChainOnDeviceTypeWithoutTarget, kxapi2_err_kxapi3,
     false, "low level simulator error", "Ошибка компиляции."},
    {"RegisterBeyondTheCells", SimulatedDiagrams::addChainFromRegisterBeyondTheCells, kxapi2_err_kxapi3,
     false, "low level simulator error", "Ошибка компиляции."},
};

TEST_P(LowLevelSimulatorFailure, ThrowsAfterTheDebugLineOfTheCode)
{
    LowLevelFailureCase const& c = GetParam();
    QString path = QStringLiteral("/nonexistent/diagram.kfd");
    if (c.build) {
        c.build(diagram.get());
        path = writeDiagram();
    }
    try {
        LowLevelSimulator sim(path, LowLevelSimulator::Options());
        FAIL() << "no exception";
    } catch (LowLevelSimulator::ExceptionRamOverflow const& e) {
        // This handler has to come first: the overflow is also an Exception, and the general
        // handler would take it.
        EXPECT_TRUE(c.ramOverflow);
        EXPECT_STREQ(e.what(), c.what);
        EXPECT_STREQ(e.detail(), c.detail);
    } catch (LowLevelSimulator::Exception const& e) {
        EXPECT_FALSE(c.ramOverflow);
        EXPECT_STREQ(e.what(), c.what);
        EXPECT_STREQ(e.detail(), c.detail);
    }
    // The list must equal a single line, so a second diagnostic fails the case as well.
    EXPECT_EQ(lowLevelDebugLines(),
              QStringList(QStringLiteral("LowLevelSimulator: kxapi error: %1").arg(c.code())));
}

INSTANTIATE_TEST_SUITE_P(LowLevelSimulator, LowLevelSimulatorFailure, ::testing::ValuesIn(lowLevelFailureCases),
                         [](::testing::TestParamInfo<LowLevelFailureCase> const& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(LowLevelSimulatorTest, CheckPassesOnlyTheSuccessCode)
{
    EXPECT_NO_THROW(LowLevelSimulator::check(kxapi2_err_no_error()));
    EXPECT_TRUE(lowLevelDebugLines().isEmpty());
    try {
        LowLevelSimulator::check(kxapi2_err_target_ram());
        ADD_FAILURE() << "no exception";
    } catch (LowLevelSimulator::ExceptionRamOverflow const& e) {
        // The same code from the constructor carries the compiler's text; from check() alone it
        // carries none.
        EXPECT_STREQ(e.detail(), "");
    }
    // The other codes, also the neighbouring ROM shortage, are plain simulator errors. A failed
    // call of a running simulator is no compile failure, so none has a compiler's text: the
    // unknown code there is the machine stopping on an error.
    for (int (*code)() :
         {kxapi2_err_unknown, kxapi2_err_target_rom, kxapi2_err_kxapi3, kxapi2_err_kfd_version}) {
        try {
            LowLevelSimulator::check(code());
            ADD_FAILURE() << "no exception for " << code();
        } catch (LowLevelSimulator::ExceptionRamOverflow const&) {
            ADD_FAILURE() << "ram overflow for " << code();
        } catch (LowLevelSimulator::Exception const& e) {
            EXPECT_STREQ(e.detail(), "") << code();
        }
    }
    // One line for each throwing call: the RAM code and the four codes of the loop. The success
    // code adds none.
    EXPECT_EQ(lowLevelDebugLines().size(), 5);
}

} // namespace
