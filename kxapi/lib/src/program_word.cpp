/*
 * Sorts program words by their top two bits, then plain opcodes by range; template_opcode relies
 * on that sorting.
 */
#include "kxapi/lib/src/program_word.h"

namespace kxapi::program_word {

WordKind kind_of(std::uint16_t word)
{
    // 0x6005 masks to 0x4000 and is a Jz word, whatever its net and inversion bits hold.
    switch (word & KIND_MASK) {
    case JZ:
        return WordKind::Jz;
    case LET:
        return WordKind::Let;
    case 0:
        return word < opcode::COUNT ? WordKind::Opcode : WordKind::Invalid;
    default:
        return WordKind::Invalid;
    }
}

std::optional<Opcode> template_opcode(std::uint16_t word)
{
    switch (kind_of(word)) {
    case WordKind::Opcode:
        return word;
    case WordKind::Jz:
        return opcode::JZ;
    case WordKind::Let:
        return opcode::LET;
    case WordKind::Invalid:
        break;
    }
    return std::nullopt;
}

} // namespace kxapi::program_word
