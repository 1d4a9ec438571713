/*
 * Answers questions about an opcode from its row in the constant table; the name, arity and
 * descriptor lookups all go through one bounds-checked row lookup.
 */
#include "kxapi/lib/src/opcodes.h"

#include "kxapi/lib/src/opcode_table.h"

namespace kxapi {

OpcodeTemplate const* opcode_template(Opcode op)
{
    // The opcode is the row index, so rows must stay in the order of the opcode constants: 54
    // gives the DMOV row, 55 gives null.
    return op < opcode_templates.size() ? &opcode_templates[op] : nullptr;
}

val_t pin_val_t(char letter)
{
    switch (letter) {
    case 'I':
        return val_t::Int;
    case 'B':
        return val_t::Bit;
    default:
        return val_t::Auto;
    }
}

std::string_view val_t_name(val_t type)
{
    switch (type) {
    case val_t::Int:
        return "Int";
    case val_t::Bit:
        return "Bit";
    case val_t::Auto:
        break;
    }
    // Also reached by a value outside the enumerators.
    return "Auto";
}

std::optional<std::string_view> opcode_name(Opcode op)
{
    if (OpcodeTemplate const* row = opcode_template(op))
        return row->mnemonic;
    return std::nullopt;
}

Result<OpcodeArity> opcode_arity(Opcode op)
{
    OpcodeTemplate const* row = opcode_template(op);
    if (!row)
        return Error::Parsing;
    // One letter is one pin, so TJK gives 1 output, 3 statics, 3 inputs.
    return OpcodeArity{static_cast<std::uint32_t>(row->outputs.size()),
                       static_cast<std::uint32_t>(row->statics.size()),
                       static_cast<std::uint32_t>(row->inputs.size())};
}

std::optional<OpcodeDescriptor> opcode_descriptor(Opcode op)
{
    if (OpcodeTemplate const* row = opcode_template(op))
        return row->descriptor;
    return std::nullopt;
}

} // namespace kxapi
