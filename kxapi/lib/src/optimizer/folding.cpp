#include "kxapi/lib/src/optimizer/optimizer.h"
#include "kxapi/lib/src/optimizer/optimizer_steps.h"
#include "kxapi/lib/src/optimizer/pin_helpers.h"

#include "kxapi/lib/src/sim/sim.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

namespace kxapi::optimizer {

namespace {

// The machine evaluates at most this many inputs and outputs of a block.
constexpr std::size_t FOLD_VALUES = 20;
// Stateless blocks never look at the clock; the machine still wants one.
constexpr std::uint16_t FOLD_CLOCK = 1;

struct SelectorShape {
    std::size_t ways;
    bool combines; // COM: data inputs, then the selector; DOM: the value, the selector
};

std::optional<SelectorShape> selector_shape(Opcode op)
{
    switch (op) {
    case opcode::COM2:
        return SelectorShape{2, true};
    case opcode::COM8:
        return SelectorShape{8, true};
    case opcode::COM16:
        return SelectorShape{16, true};
    case opcode::DOM2:
        return SelectorShape{2, false};
    case opcode::DOM8:
        return SelectorShape{8, false};
    case opcode::DOM16:
        return SelectorShape{16, false};
    default:
        return std::nullopt;
    }
}

// One walk over the level that builds the next list of blocks. A kept block is recorded by
// position and moved into place at the end, so that what later rules do to it still counts.
class FoldPass {
public:
    explicit FoldPass(Kfd& kfd)
        : kfd(kfd)
    {
    }

    // Whether the pass changed something that another pass could build on.
    Result<bool> run();

private:
    Result<bool> apply_rules(std::size_t b);
    Result<bool> resolve_enable(std::size_t b);
    Result<bool> fold(std::size_t b);
    Result<bool> select(std::size_t b);
    Result<bool> replace_by_mov(std::size_t b, std::optional<std::size_t> input,
                                std::optional<std::size_t> output);
    Status add(Result<Block> block);
    void lay_out_next();

    // One entry per block of the next list: a kept block's position, or `made` + the index of a
    // block made by the pass.
    struct Entry {
        bool made;
        std::size_t index;
    };

    Kfd& kfd;
    std::vector<Entry> next;
    std::vector<Block> made;
    bool changed = false;
};

Result<bool> FoldPass::run()
{
    for (std::size_t b = 0; b < kfd.blocks.size(); ++b) {
        if (kfd.blocks[b].is_null())
            continue;
        auto replaced = apply_rules(b);
        if (!replaced)
            return replaced.error();
        if (!*replaced)
            next.push_back({false, b});
    }
    std::vector<std::size_t> from;
    from.reserve(next.size());
    for (Entry const& entry : next)
        from.push_back(entry.made ? PinBinding::NULL_BLOCK : entry.index);
    lay_out_next();
    // The pass edits pins only through the level's operations, which keep the nets naming them.
    if (Status s = kfd.follow_moves(from); !s)
        return s.error();
    return changed;
}

// Writes the next list over the current one. Kept blocks keep their order, so those that move
// towards the front, moved first to last, and those that move towards the back, moved last to
// first, only land on places already vacated; the blocks made by the pass fill the rest.
void FoldPass::lay_out_next()
{
    std::vector<Block>& blocks = kfd.blocks;
    if (next.size() > blocks.size())
        blocks.resize(next.size());
    for (std::size_t p = 0; p < next.size(); ++p)
        if (!next[p].made && next[p].index > p)
            blocks[p] = std::move(blocks[next[p].index]);
    for (std::size_t p = next.size(); p-- > 0;)
        if (!next[p].made && next[p].index < p)
            blocks[p] = std::move(blocks[next[p].index]);
    for (std::size_t p = 0; p < next.size(); ++p)
        if (next[p].made)
            blocks[p] = std::move(made[next[p].index]);
    blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(next.size()), blocks.end());
}

// The first rule that takes the block decides what the next list gets in its place.
Result<bool> FoldPass::apply_rules(std::size_t b)
{
    for (auto rule : {&FoldPass::resolve_enable, &FoldPass::fold, &FoldPass::select}) {
        auto taken = (this->*rule)(b);
        if (!taken || *taken)
            return taken;
    }
    return false;
}

Status FoldPass::add(Result<Block> block)
{
    if (!block)
        return block.error();
    next.push_back({true, made.size()});
    made.push_back(std::move(*block));
    return {};
}

// A JZ with a known condition: a composite that never runs disappears with all it holds; one that
// always runs joins its parent's scope.
Result<bool> FoldPass::resolve_enable(std::size_t b)
{
    if (!kfd.blocks[b].is_jz())
        return false;
    auto condition = known_input(kfd, b, 0);
    if (!condition)
        return condition.error();
    if (!*condition)
        return false;
    std::uint32_t const composite = kfd.blocks[b].innermost();
    bool const nested = kfd.blocks[b].comps.size() >= 2;
    kfd.blocks[b].group = BlockGroup::Null;
    // An always-enabled level without a parent has no scope to dissolve into: its blocks stay.
    if (**condition != 0 && !nested)
        return true;
    for (std::size_t x = b + 1; x < kfd.blocks.size() && kfd.blocks[x].in_composite(composite); ++x) {
        std::vector<std::uint32_t>& comps = kfd.blocks[x].comps;
        if (**condition == 0)
            kfd.blocks[x].group = BlockGroup::Null;
        else if (nested)
            comps.erase(std::find(comps.begin(), comps.end(), composite));
    }
    if (**condition == 0)
        changed = true;
    return true;
}

// A stateless command on known inputs runs in the machine now; LETs keep its non-zero results.
Result<bool> FoldPass::fold(std::size_t b)
{
    Block const& block = kfd.blocks[b];
    if (!block.is_command() || !block.foldable)
        return false;
    std::array<std::uint16_t, FOLD_VALUES> inputs{};
    for (std::size_t i = 0; i < std::min(block.inputs.size(), FOLD_VALUES); ++i) {
        auto value = known_input(kfd, b, i);
        if (!value)
            return value.error();
        if (!*value)
            return false;
        inputs[i] = **value;
    }
    std::array<std::uint16_t, FOLD_VALUES> outputs{};
    if (!sim::fold_block(*block.opcode, FOLD_CLOCK, inputs.data(), outputs.data()).ok())
        return false;

    for (std::size_t o = 0; o < std::min(block.outputs.size(), FOLD_VALUES); ++o)
        if (Status s = kfd.set_output_value(b, o, read_through(outputs[o], block.outputs[o].is_inverted()));
            !s)
            return s.error();
    bool let_needed = false;
    for (std::size_t o = 0; o < block.outputs.size(); ++o) {
        Link const& output = block.outputs[o];
        if (!output.is_bound())
            continue;
        auto value = kfd.output_value(b, o);
        if (!value)
            return value.error();
        if (*value && (**value != 0 || output.as_ext())) {
            if (Status s = add(make_let(block.comps, **value, output)); !s)
                return s.error();
            let_needed = true;
        }
    }
    bool const literal_inputs = std::all_of(block.inputs.begin(), block.inputs.end(), [](Link const& input) {
        return input.as_const() || !input.is_bound();
    });
    if (!let_needed && literal_inputs) {
        if (Status s = kfd.remove_block(b); !s)
            return s.error();
        changed = true;
    }
    return true;
}

// A selector whose selector input is known becomes a plain copy of the selected pin.
Result<bool> FoldPass::select(std::size_t b)
{
    Block const& block = kfd.blocks[b];
    if (!block.is_command())
        return false;
    auto const shape = selector_shape(*block.opcode);
    if (!shape)
        return false;
    auto const [ways, combines] = *shape;
    auto selector = known_input(kfd, b, combines ? ways : 1);
    if (!selector)
        return selector.error();
    if (!*selector)
        return false;
    std::size_t const chosen = **selector;
    std::optional<std::size_t> const none;
    auto replaced = chosen < ways ? (combines ? replace_by_mov(b, chosen, 0) : replace_by_mov(b, 0, chosen))
                                  : (combines ? replace_by_mov(b, none, 0) : replace_by_mov(b, 0, none));
    if (replaced && *replaced)
        changed = true;
    return replaced;
}

// Replaces block `b` by a MOV from its input `input` to its output `output`; a pin not given
// stays unconnected. An unselected output is 0, so one that is inverted gets a LET of 1.
Result<bool> FoldPass::replace_by_mov(std::size_t b, std::optional<std::size_t> input,
                                      std::optional<std::size_t> output)
{
    Block const& block = kfd.blocks[b];
    if (input && output) {
        Link const& from = block.inputs.at(*input);
        Link const& to = block.outputs.at(*output);
        if (from.net_id() && from.net_id() == to.net_id() && to.is_inverted())
            return false;
        if (auto w = from.net_id()) {
            auto net = net_of(kfd, *w);
            if (!net)
                return net.error();
            if (!(*net)->src.is_null() && (*net)->src.block_idx >= b)
                return false;
        }
    }
    for (std::size_t o = 0; o < block.outputs.size(); ++o)
        if (o != output && block.outputs[o].is_bound() && block.outputs[o].is_inverted())
            if (Status s = add(make_let(block.comps, 1, block.outputs[o])); !s)
                return s.error();
    auto copy = Block::from_opcode(opcode::MOV);
    if (!copy)
        return copy.error();
    copy->tag = block.tag;
    copy->comps = block.comps;
    if (input)
        copy->inputs[0] = block.inputs.at(*input);
    if (output)
        copy->outputs[0] = block.outputs.at(*output);
    if (Status s = add(std::move(copy)); !s)
        return s.error();
    return true;
}

} // namespace

Status fold_constants(Kfd& kfd)
{
    for (;;) {
        auto changed = FoldPass(kfd).run();
        if (!changed)
            return changed.error();
        if (!*changed)
            return {};
    }
}

} // namespace kxapi::optimizer
