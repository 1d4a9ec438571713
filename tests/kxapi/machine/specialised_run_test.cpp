// The interpreter runs a block whose operation reaches only its frame through code specialised
// per opcode, and every other block, and every block near the end of the program, through its
// general steps. Over generated programs, whole cycles of the interpreter must leave the state
// exactly as the general steps alone leave it, after every cycle: every register, the program
// counters and every net.

#include "CaseName.h"
#include "machine_rig.h"

#include "kxapi/lib/src/fbdvm/fbdvm.h"
#include "kxapi/lib/src/fbdvm/fbdvm_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kxapi::machine_tests {
namespace {

using namespace opcode;

using Rom = std::vector<std::uint16_t>;

enum class Shape {
    // blocks that run once, MAIN, two rounds of every other opcode in a shuffled order, some
    // guarded by a JZ that skips them, END
    WellFormed,
    // a well-formed program cut after any word, even inside a block
    CutShort,
    // a well-formed program whose cyclic part stops at an invalid word (now and then guarded by a
    // JZ), followed by words of any kind
    InvalidTail,
    // blocks of every opcode in any order, MAIN and END among them, jumps of any distance, now
    // and then a word of any kind
    AnyOrder,
};

struct SpecialisedRunCase {
    char const* name;
    Shape shape;
    std::uint32_t target_type; // 10 has bit cells among the nets used, 17 none
};

void PrintTo(SpecialisedRunCase const& c, std::ostream* out)
{
    *out << c.name;
}

constexpr int PROGRAMS = 150;
constexpr int CYCLES = 8;
// Nets 1 .. 27 and 0x200 .. 0x20F (bit cells on target 10).
constexpr unsigned WORD_NETS = 27;
constexpr unsigned BIT_NETS = 16;
constexpr std::uint16_t FIRST_BIT_NET = 0x200;

class ProgramMaker {
public:
    explicit ProgramMaker(std::uint32_t seed)
        : random(seed)
    {
    }

    Rom make(Shape shape)
    {
        switch (shape) {
        case Shape::WellFormed:
            return well_formed().rom;
        case Shape::CutShort: {
            Rom rom = well_formed().rom;
            rom.resize(random() % (rom.size() + 1));
            return rom;
        }
        case Shape::InvalidTail:
            return invalid_tail();
        case Shape::AnyOrder:
            return any_order();
        }
        return {};
    }

    // One of the nets the programs use (now and then net 0).
    std::uint16_t net()
    {
        unsigned const pick = random() % (1 + WORD_NETS + BIT_NETS);
        return std::uint16_t(pick <= WORD_NETS ? pick : FIRST_BIT_NET + (pick - WORD_NETS - 1));
    }

    // Mostly small, so that selectors, bases, delays and periods fall in range and on boundaries.
    std::uint16_t value()
    {
        switch (random() % 8) {
        case 0:
            return std::uint16_t(random());
        case 1:
            return 0;
        case 2:
            return 10 + 6 * (random() % 2); // the bases of ITOA and ATOI
        default:
            return std::uint16_t(random() % 20);
        }
    }

    std::uint16_t elapsed_ms() { return std::uint16_t(random() % 13); }

private:
    struct WellFormedProgram {
        Rom rom;
        std::vector<std::size_t> cyclic_block_ends; // the word after each block of the cyclic part
    };

    std::uint16_t operand() { return std::uint16_t(net() | (random() % 5 == 0 ? 0x2000 : 0)); }

    std::uint16_t jz_word() { return std::uint16_t(0x4000 | operand()); }

    // A word that is no opcode, no LET and no JZ.
    std::uint16_t invalid_word()
    {
        return random() % 2 ? std::uint16_t(COUNT + random() % (0x4000 - COUNT))
                            : std::uint16_t(0xC000 | random());
    }

    // A block of `code`. A LET or a JZ either as a LET or JZ word or as its opcode word, which
    // leaves the target or the condition to what the second argument register holds; a JZ with the
    // given distance.
    Rom block(Opcode code, std::uint16_t jz_distance)
    {
        bool const opcode_word = random() % 4 == 0;
        if (code == LET)
            return {opcode_word ? LET : std::uint16_t(0x8000 | operand()), value()};
        if (code == JZ)
            return {opcode_word ? JZ : jz_word(), jz_distance};
        Rom words{code};
        for (unsigned k = 0; k < opcode_descriptor(code)->operand_words; ++k)
            words.push_back(operand());
        return words;
    }

    WellFormedProgram well_formed()
    {
        WellFormedProgram p;
        for (int k = 0; k < 3; ++k)
            append(p.rom, block(LET, 0));
        append(p.rom, block(ADD, 0));
        p.rom.push_back(MAIN);
        std::vector<Opcode> codes;
        for (int round = 0; round < 2; ++round) {
            for (Opcode code = 0; code < COUNT; ++code) {
                if (code != MAIN && code != END)
                    codes.push_back(code);
            }
        }
        std::shuffle(codes.begin(), codes.end(), random);
        for (Opcode code : codes) {
            // a JZ block of its own, or one that skips the next block when its condition is 0
            Rom const words = block(code, std::uint16_t(random() % 4));
            if (code != JZ && random() % 5 == 0)
                append(p.rom, {jz_word(), std::uint16_t(words.size())});
            append(p.rom, words);
            p.cyclic_block_ends.push_back(p.rom.size());
        }
        p.rom.push_back(END);
        return p;
    }

    Rom invalid_tail()
    {
        WellFormedProgram p = well_formed();
        std::size_t const end = p.cyclic_block_ends[random() % p.cyclic_block_ends.size()];
        p.rom.resize(end);
        if (random() % 3 == 0)
            append(p.rom, {jz_word(), 1});
        p.rom.push_back(invalid_word());
        for (std::size_t k = 0; k < FBDVM_LONGEST_BLOCK; ++k)
            p.rom.push_back(random() % 2 ? std::uint16_t(random() % COUNT) : std::uint16_t(random()));
        return p.rom;
    }

    Rom any_order()
    {
        Rom rom;
        for (int b = 0; b < 120; ++b) {
            if (random() % 20 == 0)
                rom.push_back(std::uint16_t(random()));
            append(rom, block(Opcode(random() % COUNT), std::uint16_t(random() % 40)));
        }
        if (random() % 2)
            rom.push_back(END);
        return rom;
    }

    static void append(Rom& rom, Rom const& words) { rom.insert(rom.end(), words.begin(), words.end()); }

    std::mt19937 random;
};

// One cycle of the interpreter through its general steps alone, as it runs a block it does not
// specialise: the single-block branch of fbdvm_run loads the block (timing, fetch, decode, operand
// words, inputs), then the operation runs and the outputs are written, until END or an invalid
// word sets the status. Every load repeats the timing step, so the clock is moved on by the
// elapsed time before each load after the first. False when the cycle would run more blocks than
// the program has words.
bool general_steps_cycle(sim::SimState& s, std::uint16_t ms)
{
    FbdvmRegisters& r = s.regs;
    fbdvm::init(&s, &r);
    std::uint8_t const flags = r.flags;
    r.clock = std::uint16_t(r.clock + ms);
    for (std::size_t block = 0; block <= s.program.rom.size(); ++block) {
        if (block > 0)
            r.clock = std::uint16_t(r.clock + r.ticks);
        r.flags = std::uint8_t(flags | FBDVM_FLAG_SINGLE_BLOCK);
        fbdvm_run();
        r.flags = flags;
        if (r.status != 0)
            return true;
        fbdvm_ops[r.func].handler(r);
        fbdvm_write_outputs(r);
        if (r.status != 0)
            return true;
    }
    return false;
}

// A field added to the registers must be compared below.
static_assert(sizeof(FbdvmRegisters) == 100);

// Every field in which the two states differ, by name.
std::string differences(sim::SimState const& run, sim::SimState const& general)
{
    std::ostringstream out;
    auto check = [&out](std::string const& name, unsigned a, unsigned b) {
        if (a != b)
            out << "\n  " << name << ": run " << a << ", general steps " << b;
    };
    FbdvmRegisters const& x = run.regs;
    FbdvmRegisters const& y = general.regs;
    check("func_id", x.func_id, y.func_id);
    check("ranges.out.count", x.ranges.out.count, y.ranges.out.count);
    check("ranges.out.from", x.ranges.out.from, y.ranges.out.from);
    check("ranges.imp.count", x.ranges.imp.count, y.ranges.imp.count);
    check("ranges.imp.from", x.ranges.imp.from, y.ranges.imp.from);
    check("func", x.func, y.func);
    for (std::size_t k = 0; k < FBDVM_ARG_REGS_COUNT; ++k) {
        check("addr[" + std::to_string(k) + "]", x.addr[k], y.addr[k]);
        check("data[" + std::to_string(k) + "]", x.data[k], y.data[k]);
    }
    check("ticks", x.ticks, y.ticks);
    check("clock", x.clock, y.clock);
    check("debug_clock", x.debug_clock, y.debug_clock);
    check("status", x.status, y.status);
    check("flags", x.flags, y.flags);
    check("block_pc", run.block_pc, general.block_pc);
    check("main_pc", run.main_pc, general.main_pc);
    check("pc", run.pc, general.pc);
    for (std::size_t n = 0; n < sim::NET_COUNT; ++n)
        check("net " + std::to_string(n), run.nets[n], general.nets[n]);
    return out.str();
}

std::string words_text(Rom const& rom)
{
    std::ostringstream out;
    for (std::uint16_t w : rom)
        out << ' ' << w;
    return out.str();
}

class SpecialisedRun : public ::testing::TestWithParam<SpecialisedRunCase> {};

TEST_P(SpecialisedRun, LeavesTheStateTheGeneralStepsLeave)
{
    SpecialisedRunCase const& c = GetParam();
    ProgramMaker maker(std::uint32_t(c.shape) * 1000 + c.target_type);
    for (int program = 0; program < PROGRAMS; ++program) {
        Rom const rom = maker.make(c.shape);
        MachineRig run(rom, c.target_type);
        MachineRig general(rom, c.target_type);
        auto set = [&](std::uint16_t net, std::uint16_t value) {
            run.set(net, value);
            general.set(net, value);
        };
        for (std::uint16_t net = 1; net <= WORD_NETS; ++net)
            set(net, maker.value());
        for (std::uint16_t net = FIRST_BIT_NET; net < FIRST_BIT_NET + BIT_NETS; ++net)
            set(net, maker.value());
        for (int cycle = 0; cycle < CYCLES; ++cycle) {
            for (int change = 0; change < 4; ++change)
                set(maker.net(), maker.value());
            std::uint16_t const ms = maker.elapsed_ms();
            run.run(ms);
            ASSERT_TRUE(general_steps_cycle(general.state(), ms))
                << "program " << program << ", cycle " << cycle
                << ": the general steps never ended the cycle";
            std::string const differ = differences(run.state(), general.state());
            ASSERT_TRUE(differ.empty()) << "program " << program << ", cycle " << cycle << ":" << differ
                                        << "\nprogram:" << words_text(rom);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SpecialisedRun,
                         ::testing::Values(SpecialisedRunCase{"WellFormed", Shape::WellFormed, 17},
                                           SpecialisedRunCase{"WellFormedOnBitCells", Shape::WellFormed, 10},
                                           SpecialisedRunCase{"CutShort", Shape::CutShort, 17},
                                           SpecialisedRunCase{"InvalidTail", Shape::InvalidTail, 17},
                                           SpecialisedRunCase{"AnyOrder", Shape::AnyOrder, 17},
                                           SpecialisedRunCase{"AnyOrderOnBitCells", Shape::AnyOrder, 10}),
                         ByCaseName());

} // namespace
} // namespace kxapi::machine_tests
