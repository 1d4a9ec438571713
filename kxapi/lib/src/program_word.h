#pragma once

#include "kxapi/lib/src/opcodes.h"

#include <cstdint>
#include <optional>

namespace kxapi::program_word {

// An operand word names a net by its low 12 bits; bit 13 marks an inverted connection. Bits 12, 14
// and 15 of an operand carry nothing.
constexpr std::uint16_t NET_MASK = 0x0FFF;
constexpr std::uint16_t INVERTED = 0x2000;

// The top two bits tell a JZ word (01) and a LET word (10) from opcode words.
constexpr std::uint16_t KIND_MASK = 0xC000;
constexpr std::uint16_t JZ = 0x4000;
constexpr std::uint16_t LET = 0x8000;

// What the machine keeps of a JZ or LET word: the net and the inversion flag; bit 12 is dropped.
constexpr std::uint16_t JZ_LET_KEPT = 0x2FFF;

enum class WordKind {
    Opcode,  // 0 to 54, followed by the block's operand words
    Jz,      // 0x4000 to 0x7FFF, followed by the jump distance
    Let,     // 0x8000 to 0xBFFF, followed by the value
    Invalid, // 55 to 0x3FFF and 0xC000 to 0xFFFF: the machine stops on them
};

WordKind kind_of(std::uint16_t word);

// The opcode whose template a decoded word stands for: an opcode word its own, a JZ word JZ, a
// LET word LET; nothing for an invalid word.
std::optional<Opcode> template_opcode(std::uint16_t word);

// The part of a JZ or LET word that names its net (with the inversion flag).
inline std::uint16_t jz_let_operand(std::uint16_t word)
{
    return word & JZ_LET_KEPT;
}

inline std::uint16_t operand_net(std::uint16_t word)
{
    return word & NET_MASK;
}

inline bool operand_inverted(std::uint16_t word)
{
    return (word & INVERTED) != 0;
}

} // namespace kxapi::program_word
