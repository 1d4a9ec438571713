/*
 * Builds blocks from opcode templates and turns them into program words, a word count and text. A
 * composite has no words of its own: encoding and counting recurse through the blocks of its
 * nested level and join the results in block order. Those two methods split the cases alike and
 * have to change together; neither looks at the group, so a Null block still in a level is counted
 * and emitted. Comparison and hash are a second pair, the hash covering only what the comparison
 * requires to be equal.
 */
#include "kxapi/lib/src/kfd/block.h"

#include "kxapi/lib/src/hashing.h"
#include "kxapi/lib/src/list_text.h"
#include "kxapi/lib/src/program_word.h"

#include <algorithm>

namespace kxapi {

std::string_view group_name(BlockGroup group)
{
    // Without a default label a compiler can warn when a new group is left out; Null and values
    // outside the enum both end at the last return.
    switch (group) {
    case BlockGroup::Init:
        return "Init";
    case BlockGroup::ExtInputs:
        return "ExtInputs";
    case BlockGroup::CompInputs:
        return "CompInputs";
    case BlockGroup::Main:
        return "Main";
    case BlockGroup::CompOutputs:
        return "CompOutputs";
    case BlockGroup::ExtOutputs:
        return "ExtOutputs";
    case BlockGroup::DMovesPairs:
        return "DMovesPairs";
    case BlockGroup::Null:
        break;
    }
    return "Null";
}

namespace {

void fill_pins(std::string_view letters, std::vector<Link>& links, std::vector<val_t>& types)
{
    // Each letter makes one link and one type, so link i and type i always describe the same pin.
    links.assign(letters.size(), Link{});
    types.clear();
    for (char letter : letters)
        types.push_back(pin_val_t(letter));
}

} // namespace

Result<Block> Block::from_opcode(Opcode op)
{
    OpcodeTemplate const* row = opcode_template(op);
    if (!row)
        return Error::Parsing;
    Block block;
    block.opcode = op;
    fill_pins(row->inputs, block.inputs, block.input_types);
    fill_pins(row->statics, block.statics, block.static_types);
    fill_pins(row->outputs, block.outputs, block.output_types);
    block.foldable = row->foldable;
    block.auto_typed = row->auto_typed;
    return block;
}

Block Block::new_composite()
{
    Block block;
    block.kfd = Boxed<Kfd>(Kfd{});
    return block;
}

std::uint32_t Block::scope() const
{
    // With comps {5, 2, 0} a JZ belongs to level 2, while another block there belongs to 5. A JZ
    // with a single entry has no surrounding level to name and falls back to the innermost one.
    if (is_jz() && comps.size() >= 2)
        return comps[1];
    return innermost();
}

bool Block::in_composite(std::uint32_t composite) const
{
    return std::find(comps.begin(), comps.end(), composite) != comps.end();
}

Result<std::vector<std::uint16_t>> Block::to_words() const
{
    std::vector<std::uint16_t> words;
    if (is_composite()) {
        for (Block const& inner : kfd->blocks) {
            auto inner_words = inner.to_words();
            if (!inner_words)
                return inner_words.error();
            words.insert(words.end(), inner_words->begin(), inner_words->end());
        }
        return words;
    }
    if (!is_command())
        return Error::Unknown;
    if (is_jz() || is_let()) {
        if (inputs.empty() || outputs.empty())
            return Error::Unknown;
        if (is_jz()) {
            // JZ folds its condition into the first word and LET its destination, so each takes
            // two words instead of an opcode word plus one per pin.
            words.push_back(static_cast<std::uint16_t>(inputs[0].operand_word() + program_word::JZ));
            words.push_back(outputs[0].operand_word());
        } else {
            words.push_back(static_cast<std::uint16_t>(outputs[0].operand_word() + program_word::LET));
            words.push_back(inputs[0].operand_word());
        }
        return words;
    }
    words.push_back(*opcode);
    // The same order as the operations' registers: dlyn has O at 0, S1 at 1, In at 2 and Delay at
    // 3, which with the opcode makes five words.
    for (auto const* list : {&outputs, &statics, &inputs})
        for (Link const& link : *list)
            words.push_back(link.operand_word());
    return words;
}

std::size_t Block::word_count() const
{
    if (is_composite()) {
        std::size_t sum = 0;
        for (Block const& inner : kfd->blocks)
            sum += inner.word_count();
        return sum;
    }
    if (!is_command())
        return 0;
    if (is_jz() || is_let())
        return 2;
    return 1 + inputs.size() + statics.size() + outputs.size();
}

namespace {

// Net numbers are not compared, since two separate commands drive different nets. Two nets clash
// only if both are bound with opposite inversion, and an unbound net output agrees with any net or
// external output. Agreement is therefore not transitive: a bound inverted and a bound plain
// output each agree with an unbound one but not with each other.
bool outputs_agree(Link const& a, Link const& b)
{
    if (a.kind() == LinkKind::NetLink && b.kind() == LinkKind::NetLink)
        return !(a.is_bound() && b.is_bound() && a.is_inverted() != b.is_inverted());
    if (a.kind() == LinkKind::NetLink && b.kind() == LinkKind::ExtLink)
        return !a.is_bound();
    if (a.kind() == LinkKind::ExtLink && b.kind() == LinkKind::NetLink)
        return !b.is_bound();
    if (a.kind() == LinkKind::ExtLink && b.kind() == LinkKind::ExtLink)
        return a == b;
    return false;
}

} // namespace

bool Block::same_command(Block const& other) const
{
    if (!is_command() || !other.is_command() || opcode != other.opcode || inputs != other.inputs)
        return false;
    std::size_t const shorter = std::min(outputs.size(), other.outputs.size());
    for (std::size_t j = 0; j < shorter; ++j)
        if (!outputs_agree(outputs[j], other.outputs[j]))
            return false;
    return true;
}

std::size_t Block::command_hash() const
{
    // Outputs stay out of the hash because commands can match with differing outputs. Inputs are
    // folded in pin order, so swapped operands normally hash differently, just as they compare
    // unequal.
    std::size_t seed = 0;
    hash_combine(seed, opcode.value_or(0));
    for (Link const& link : inputs)
        hash_combine(seed, link.hash());
    return seed;
}

namespace {

std::string links_text(std::vector<Link> const& links)
{
    return list_text(links, [](Link const& link) { return link.to_string(); });
}

std::string op_text(std::optional<Opcode> const& op)
{
    if (!op)
        return "\"Composite\"";
    // An opcode without a name is printed as its number.
    if (auto name = opcode_name(*op))
        return std::string(*name);
    return std::to_string(*op);
}

} // namespace

std::string Block::to_string() const
{
    return std::string(group_name(group)) + " { Tag: " + std::to_string(tag) + ", ID: " + std::to_string(id) +
           ", Comps: " + list_text(comps, [](std::uint32_t c) { return std::to_string(c); }) +
           ", Op: " + op_text(opcode) + " (" + std::to_string(x) + "," + std::to_string(y) + " (" +
           std::to_string(order) + ")), inps:" + links_text(inputs) + ", stas:" + links_text(statics) +
           ", outs:" + links_text(outputs) + "}";
}

} // namespace kxapi
