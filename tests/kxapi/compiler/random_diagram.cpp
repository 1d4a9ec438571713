/*
 * Builds random, repeatable diagrams for the compiler tests, as records that nest composites,
 * close feedback loops and read output registers back. One engine drives each random choice, and
 * shared counters hand out nets, block numbers and output addresses across all levels. Filling a
 * level is recursive: its source nets come first, then the outputs of its elements and composites
 * are planned, then element inputs are drawn from that pool of nets, then the composites are
 * filled, and output registers come last. Registers read back wait on a shared list until some
 * level finishes and writes them.
 */
#include "random_diagram.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <random>
#include <utility>

namespace kxapi::test {

namespace {

// The element types of the diagram editor.
std::vector<Opcode> element_types()
{
    std::vector<Opcode> types;
    // Each number from AND to MAP must be an opcode with a known arity, because fill_level
    // dereferences the result of opcode_arity unchecked.
    for (Opcode op = opcode::AND; op <= opcode::MAP; ++op)
        if (op != opcode::MOV)
            types.push_back(op);
    types.push_back(opcode::DMOV);
    return types;
}

// Holds the state of one diagram in the making. The order of the random draws is part of the
// result: adding, dropping or moving one changes the diagrams that the tests get from their seeds.
class Generator {
public:
    Generator(std::uint32_t seed, RandomDiagramShape shape)
        : random(seed)
        , shape(shape)
    {
    }

    RandomDiagram make()
    {
        fill_level(DiagramRecords::ROOT, 0, {}, {});
        // Moving the member out means that a generator can make only one diagram.
        return std::move(result);
    }

    RandomDiagram make_large(int blocks)
    {
        constexpr int inner = 15;
        // A fifth of the blocks goes into composites of 15, rounded down: 1000 blocks give 200 /
        // 15 = 13 composites holding 195, and 805 stay at the top level. Below 75 blocks there are
        // no composites.
        int const composites = blocks / 5 / inner;
        shape.min_elements_per_level = shape.max_elements_per_level = blocks - composites * inner;
        shape.inner_elements = inner;
        shape.max_depth = composites > 0 ? 1 : 0;
        shape.max_composites_per_level = composites;
        shape.feedback_reach = 8;
        shape.common_elements_only = true;
        // Otherwise the number of composites would be drawn between 0 and the maximum, and the
        // total could fall short of the requested blocks.
        exact_composites = true;
        fill_level(DiagramRecords::ROOT, 0, {}, {});
        return std::move(result);
    }

private:
    struct PlannedElement {
        Opcode op;
        std::vector<Wire> outputs;
        std::size_t inputs;
        std::size_t earlier; // nets of the level driven before this element
    };
    struct PlannedComposite {
        std::size_t index;
        std::size_t inputs;
        std::vector<std::uint16_t> inner_inputs;
        // Used for its length alone; fill_level draws the net behind each output.
        std::vector<std::uint16_t> inner_outputs;
    };

    // Both ends are included and low must not exceed high, so a caller that indexes a list passes
    // size - 1 and must know that the list is not empty.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }
    // Nets count from 1 because 0 stands for an unconnected pin. The counter has 16 bits for all
    // levels together, so nets stay distinct only below 65536 of them.
    std::uint16_t fresh_net() { return next_net++; }
    std::uint16_t fresh_number() { return next_number++; }
    DiagramRecords::Position somewhere()
    {
        if (!shape.unique_places)
            return {between(0, 3000), between(0, 1500)};
        // Places follow a grid of 64 columns, so no two are the same: place 130 is column 2 of row
        // 2, at (400, 130).
        int const place = next_place++;
        return {(place % 64) * 200, (place / 64) * 65};
    }

    std::uint16_t constant_value()
    {
        // The 1 stands twice to double its weight. The last three values are the edges of the
        // signed and unsigned 16-bit ranges.
        static constexpr std::uint16_t common[] = {0, 1,  1,  2,   3,      5,      7,
                                                   8, 10, 16, 100, 0x7FFF, 0x8000, 0xFFFF};
        if (chance(0.7))
            return common[between(0, int(std::size(common)) - 1)];
        return static_cast<std::uint16_t>(between(0, 0xFFFF));
    }

    // Mostly a net driven earlier in the level (a source or an element placed before), sometimes
    // any net of the level (a feedback loop), rarely none or one that nothing drives.
    Wire input_from(std::vector<std::uint16_t> const& pool, std::size_t earlier)
    {
        Wire wire;
        // This net stays out of the pool, so nothing drives it. Unique places rule out this case
        // and, as long as the pool has a net, the unconnected input too.
        if (!shape.unique_places && chance(0.02))
            wire.net = fresh_net();
        else if (earlier > 0 && chance(0.7))
            wire.net = pool[between(0, int(earlier) - 1)];
        else if (!pool.empty() && (shape.unique_places || !chance(0.02)))
            wire.net = pool[feedback_source(pool.size(), earlier)];
        wire.inverted = chance(0.1);
        return wire;
    }

    Wire input_from(std::vector<std::uint16_t> const& pool) { return input_from(pool, pool.size()); }

    std::size_t feedback_source(std::size_t pool_size, std::size_t earlier)
    {
        if (shape.feedback_reach == 0)
            return std::size_t(between(0, int(pool_size) - 1));
        // The window reaches equally far back and ahead and is cut to the pool: with earlier 20, a
        // reach of 8 and 100 nets it covers indices 12 to 27. Indices from 20 on belong to the
        // element itself or to something planned after it, which is what closes a loop.
        int const from = std::max(0, int(earlier) - shape.feedback_reach);
        int const to = std::min(int(pool_size), int(earlier) + shape.feedback_reach);
        return std::size_t(between(from, std::max(from, to - 1)));
    }

    Wire fresh_output(std::vector<std::uint16_t>& pool)
    {
        Wire wire;
        // An output left open does not enter the pool, so each net in there has a driver.
        if (!chance(0.08)) {
            wire.net = fresh_net();
            pool.push_back(wire.net);
        }
        wire.inverted = chance(0.08);
        return wire;
    }

    Opcode element_type()
    {
        static std::vector<Opcode> const types = element_types();
        static std::vector<Opcode> const common{
            opcode::AND,   opcode::OR,   opcode::XOR,  opcode::NOT,  opcode::GE,   opcode::GT,
            opcode::LT,    opcode::EQ,   opcode::ADD,  opcode::SUB,  opcode::MUL,  opcode::TSR,
            opcode::TRS,   opcode::TD,   opcode::DLYN, opcode::DLYF, opcode::PCNT, opcode::RFDET,
            opcode::FFDET, opcode::COM2, opcode::BAND, opcode::BOR};
        if (shape.common_elements_only)
            return common[between(0, int(common.size()) - 1)];
        // Delays through DMOV make the loops that a real diagram closes on purpose.
        if (chance(0.08))
            return opcode::DMOV;
        return types[between(0, int(types.size()) - 1)];
    }

    // The selector input of a multiplexer or demultiplexer, or none.
    static std::size_t selector_input(Opcode op)
    {
        switch (op) {
        case opcode::COM2:
            return 2;
        case opcode::COM8:
            return 8;
        case opcode::COM16:
            return 16;
        case opcode::DOM2:
        case opcode::DOM8:
        case opcode::DOM16:
            return 1;
        default:
            // No input index reaches this value, so the comparison in fill_level fails for opcodes
            // without a selector.
            return std::size_t(-1);
        }
    }

    // A constant selector, now and then beyond the last way.
    Wire constant_selector(std::size_t level, Opcode op)
    {
        // Called only for opcodes with a selector, so the last branch means COM16 or DOM16. The
        // upper bound of the draw is included: COM8 gets 0 to 8, where 8 is one past its last way.
        int const ways = op == opcode::COM2 || op == opcode::DOM2   ? 2
                         : op == opcode::COM8 || op == opcode::DOM8 ? 8
                                                                    : 16;
        std::uint16_t const net = fresh_net();
        result.diagram.constant(level, static_cast<std::uint16_t>(between(0, ways)), {net, false},
                                somewhere());
        return {net, chance(0.1)};
    }

    // The address of the next output register, bit or word; none once every one is taken.
    std::optional<RegisterAddress> next_output_address()
    {
        if (outputs_placed >= 0x100)
            return std::nullopt;
        // Bits and words share one counter, hence 256 output registers in total: if the sixth is a
        // bit it gets 0xA05, and a word after it 0xC06.
        bool const bit = chance(0.3);
        return RegisterAddress{static_cast<std::uint16_t>((bit ? 0xA00 : 0xC00) + outputs_placed++), bit};
    }

    // Now and then an input register reads an output register that the diagram writes later (in
    // this level, an enclosing one or a composite inside): it sees what the last scan wrote there,
    // a word cut to a bit in a bit register.
    std::optional<RegisterAddress> read_back_address()
    {
        if (shape.common_elements_only || !chance(0.3))
            return std::nullopt;
        auto const address = next_output_address();
        // The address waits here until observe gives it a writer and adds it to result.outputs.
        if (address)
            unwritten_read_backs.push_back(*address);
        return address;
    }

    void add_registers(std::size_t level, std::vector<std::uint16_t>& pool)
    {
        // At least one input register per level keeps the pool from being empty when inputs are
        // drawn later.
        for (int k = between(1, 4); k > 0; --k) {
            std::uint16_t const net = fresh_net();
            pool.push_back(net);
            if (auto const read_back = read_back_address()) {
                result.diagram.input_register(level, read_back->address, {net, chance(0.1)}, read_back->bit,
                                              somewhere());
                if (chance(0.8))
                    mirrors.push_back({*read_back, chance(0.5) ? opcode::NOT : opcode::BNOT});
                continue;
            }
            bool const bit = chance(0.5);
            // The offset counts bit and word inputs together and starts again after 256.
            std::uint16_t const address =
                static_cast<std::uint16_t>((bit ? 0x800 : 0x900) + result.inputs.size() % 0x100);
            result.diagram.input_register(level, address, {net, chance(0.1)}, bit, somewhere());
            result.inputs.push_back({address, bit});
        }
        for (int k = between(0, 1); k > 0; --k) {
            std::uint16_t const net = fresh_net();
            pool.push_back(net);
            result.diagram.constant(level, constant_value(), {net, chance(0.05)}, somewhere());
        }
        add_mirrors(level, pool);
    }

    // A block on a register read back, and now and then in a later level the same block on the
    // same register read back again: the optimiser may join the two only where no write to the
    // register lies between them.
    void add_mirrors(std::size_t level, std::vector<std::uint16_t>& pool)
    {
        for (Mirror const& mirror : mirrors) {
            // A mirror noted by this level is not placed yet and gets its block for certain; one
            // from an earlier level gets a further block in 70% of cases.
            if (mirror.placed && !chance(0.7))
                continue;
            // Kept out of the pool, so that the mirror block is the only reader of this net.
            std::uint16_t const read = fresh_net();
            result.diagram.input_register(level, mirror.read_back.address, {read}, mirror.read_back.bit,
                                          somewhere());
            std::uint16_t const made = fresh_net();
            pool.push_back(made);
            result.diagram.element(level, mirror.op, fresh_number(), somewhere(), {{read}}, {{made}});
        }
        for (Mirror& mirror : mirrors)
            mirror.placed = true;
    }

    void observe(std::size_t level, std::vector<std::uint16_t> const& pool)
    {
        if (pool.empty())
            return;
        // Composites are filled before their enclosing level gets here, so a register read back at
        // the top is written by the first composite to finish, if there is one.
        for (RegisterAddress const& written : unwritten_read_backs) {
            result.diagram.output_register(level, written.address, input_from(pool), written.bit, somewhere());
            result.outputs.push_back(written);
            written_read_backs.push_back({written, level});
        }
        unwritten_read_backs.clear();
        // A register read back may have a second writer in another level: the later write wins.
        // (The top level has one writer per register, as the library builds its net list.)
        if (!written_read_backs.empty() && chance(0.3)) {
            auto const [again, first_level] = written_read_backs[between(0, int(written_read_backs.size()) - 1)];
            // Refused only when both writers would stand at the top level. Two writers within one
            // composite are possible, since the draw includes entries added just above.
            if (level != DiagramRecords::ROOT || first_level != DiagramRecords::ROOT)
                result.diagram.output_register(level, again.address, input_from(pool), again.bit, somewhere());
        }
        // A pool of 12 nets gives 1 to 4 registers, one of up to 5 nets exactly 1.
        int const count = between(1, std::max(1, int(pool.size()) / 3));
        for (int k = 0; k < count; ++k) {
            auto const address = next_output_address();
            if (!address)
                break;
            result.diagram.output_register(level, address->address, input_from(pool), address->bit, somewhere());
            result.outputs.push_back(*address);
        }
    }

    // Sometimes every input of an element is a constant, so that each stateless element is run
    // at compile time now and then.
    std::vector<Wire> constant_inputs(std::size_t level, std::size_t count)
    {
        std::vector<Wire> inputs;
        for (std::size_t i = 0; i < count; ++i) {
            // Not added to the pool, so each constant feeds just this one input.
            std::uint16_t const net = fresh_net();
            result.diagram.constant(level, constant_value(), {net, false}, somewhere());
            inputs.push_back({net, chance(0.1)});
        }
        return inputs;
    }

    // Plans every output of the level first, so that inputs can read nets driven later in the
    // list: that makes the feedback loops.
    void fill_level(std::size_t level, int depth, std::vector<std::uint16_t> pool,
                    std::vector<std::uint16_t> const& inner_outputs)
    {
        // The pool arrives by value, holding the nets of the composite's inputs, so nets added
        // here do not leak into the enclosing level.
        add_registers(level, pool);
        std::size_t const sources = pool.size();
        std::vector<PlannedElement> planned;
        int const elements = depth > 0 && shape.inner_elements > 0
                                 ? shape.inner_elements
                                 : between(shape.min_elements_per_level, shape.max_elements_per_level);
        for (int k = elements; k > 0; --k) {
            Opcode const op = element_type();
            OpcodeArity const arity = *opcode_arity(op);
            // The pool size is taken before the element's own outputs go in, so that its own nets
            // count as feedback.
            PlannedElement e{op, {}, arity.inputs, pool.size()};
            for (std::uint32_t o = 0; o < arity.outputs; ++o)
                e.outputs.push_back(fresh_output(pool));
            planned.push_back(std::move(e));
        }
        // Composites are planned before element inputs are drawn, so that elements can read
        // composite outputs as well.
        std::vector<PlannedComposite> children;
        if (depth < shape.max_depth)
            for (int k = exact_composites ? shape.max_composites_per_level
                                          : between(0, shape.max_composites_per_level);
                 k > 0; --k)
                children.push_back(plan_composite(level, pool, sources));

        for (PlannedElement const& e : planned) {
            if (!shape.common_elements_only && chance(0.15)) {
                result.diagram.element(level, e.op, fresh_number(), somewhere(), constant_inputs(level, e.inputs),
                                       e.outputs);
                continue;
            }
            std::vector<Wire> inputs;
            for (std::size_t i = 0; i < e.inputs; ++i)
                inputs.push_back(i == selector_input(e.op) && chance(0.4) ? constant_selector(level, e.op)
                                                                          : input_from(pool, e.earlier));
            result.diagram.element(level, e.op, fresh_number(), somewhere(), std::move(inputs), e.outputs);
        }
        for (PlannedComposite const& child : children)
            fill_level(child.index, depth + 1, child.inner_inputs, child.inner_outputs);
        for (std::size_t j = 0; j < inner_outputs.size(); ++j)
            result.diagram.inner_output(level, j, input_from(pool).net, somewhere());
        observe(level, pool);
    }

    PlannedComposite plan_composite(std::size_t parent, std::vector<std::uint16_t>& pool, std::size_t sources)
    {
        std::size_t const inputs = std::size_t(between(0, 3));
        std::size_t const outputs = std::size_t(between(1, 3));
        std::vector<Wire> outer_inputs;
        // The composite's own outputs are not in the pool yet, so these inputs cannot read them
        // directly.
        for (std::size_t j = 0; j < inputs; ++j)
            outer_inputs.push_back(input_from(pool));
        std::vector<Wire> outer_outputs;
        for (std::size_t j = 0; j < outputs; ++j) {
            std::uint16_t const net = fresh_net();
            pool.push_back(net);
            outer_outputs.push_back({net, chance(0.1)});
        }
        std::optional<Wire> enable;
        // Mostly a source net of the level, but the draw can fall on an element's or a composite's
        // output too.
        if (chance(0.6))
            enable = input_from(pool, sources);
        std::size_t const index = result.diagram.composite(parent, somewhere(), std::move(outer_inputs),
                                                           std::move(outer_outputs), enable);
        PlannedComposite child{index, inputs, {}, std::vector<std::uint16_t>(outputs, 0)};
        for (std::size_t j = 0; j < inputs; ++j) {
            // With net 0 the inner pin is unconnected, yet it still gets its record, so pin j
            // keeps matching outer input j.
            std::uint16_t const net = chance(0.9) ? fresh_net() : 0;
            child.inner_inputs.push_back(net);
            result.diagram.inner_input(index, j, net, somewhere());
        }
        // The rest seeds the pool of the composite, where a 0 would pass for a driven net.
        child.inner_inputs.erase(std::remove(child.inner_inputs.begin(), child.inner_inputs.end(), 0),
                                 child.inner_inputs.end());
        return child;
    }

    struct Mirror {
        RegisterAddress read_back;
        Opcode op;
        bool placed = false;
    };

    std::mt19937 random;
    RandomDiagramShape shape;
    RandomDiagram result;
    std::uint16_t next_net = 1;
    std::uint16_t next_number = 1;
    int next_place = 0;
    bool exact_composites = false;
    int outputs_placed = 0;
    std::vector<RegisterAddress> unwritten_read_backs;
    std::vector<std::pair<RegisterAddress, std::size_t>> written_read_backs; // with the writer's level
    std::vector<Mirror> mirrors;
};

} // namespace

// Each call has its own generator, so the same seed and shape repeat the diagram with the same
// compiler and standard library; the standard does not fix how the distributions turn engine
// output into numbers.
RandomDiagram random_diagram(std::uint32_t seed, RandomDiagramShape shape)
{
    return Generator(seed, shape).make();
}

RandomDiagram large_random_diagram(std::uint32_t seed, int blocks)
{
    return Generator(seed, {}).make_large(blocks);
}

} // namespace kxapi::test
