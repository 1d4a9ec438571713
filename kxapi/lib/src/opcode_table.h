#pragma once

#include "kxapi/lib/src/opcodes.h"

#include <array>

namespace kxapi {

// The opcode table, indexed by opcode: pin templates, folding and typing flags, and the machine
// descriptor. Compile-time, so that the machine's dispatch table takes its descriptors from here.
// clang-format off
inline constexpr std::array<OpcodeTemplate, opcode::COUNT> opcode_templates{{
    // mnemonic  inputs               statics   outputs              foldable auto_typed descriptor
    {"LET",   "A",                  "",       "A",                  true,  true,  {1, 1, 0, 0}},
    {"MAIN",  "",                   "",       "",                   false, false, {0, 0, 0, 0}},
    {"END",   "",                   "",       "",                   false, false, {0, 0, 0, 0}},
    {"AND",   "BB",                 "",       "B",                  true,  false, {1, 3, 2, 1}},
    {"OR",    "BB",                 "",       "B",                  true,  false, {1, 3, 2, 1}},
    {"GE",    "II",                 "",       "B",                  true,  false, {1, 3, 2, 1}},
    {"DIV",   "II",                 "",       "I",                  true,  false, {1, 3, 2, 1}},
    {"MUL",   "II",                 "",       "I",                  true,  false, {1, 3, 2, 1}},
    {"XOR",   "BB",                 "",       "B",                  true,  false, {1, 3, 2, 1}},
    {"MOD",   "II",                 "",       "I",                  true,  false, {1, 3, 2, 1}},
    {"ADD",   "II",                 "",       "I",                  true,  false, {1, 3, 2, 1}},
    {"SUB",   "II",                 "",       "I",                  true,  false, {1, 3, 2, 1}},
    {"GT",    "II",                 "",       "B",                  true,  false, {1, 3, 2, 1}},
    {"LE",    "II",                 "",       "B",                  true,  false, {1, 3, 2, 1}},
    {"LT",    "II",                 "",       "B",                  true,  false, {1, 3, 2, 1}},
    {"EQ",    "II",                 "",       "B",                  true,  false, {1, 3, 2, 1}},
    {"NOT",   "B",                  "",       "B",                  true,  false, {1, 2, 1, 1}},
    {"BAND",  "II",                 "",       "I",                  true,  false, {1, 3, 2, 1}},
    {"BOR",   "II",                 "",       "I",                  true,  false, {1, 3, 2, 1}},
    {"BXOR",  "II",                 "",       "I",                  true,  false, {1, 3, 2, 1}},
    {"BNOT",  "I",                  "",       "I",                  true,  false, {1, 2, 1, 1}},
    {"SL",    "II",                 "",       "I",                  true,  false, {1, 3, 2, 1}},
    {"SR",    "II",                 "",       "I",                  true,  false, {1, 3, 2, 1}},
    {"TSR",   "AB",                 "A",      "A",                  false, true,  {2, 4, 3, 1}},
    {"TRS",   "AB",                 "A",      "A",                  false, true,  {2, 4, 3, 1}},
    {"TD",    "AB",                 "A",      "A",                  false, true,  {2, 4, 3, 1}},
    {"TT",    "AB",                 "AB",     "A",                  false, true,  {3, 5, 4, 1}},
    {"DLYN",  "AI",                 "I",      "A",                  false, true,  {2, 4, 3, 1}},
    {"DLYF",  "AI",                 "AI",     "A",                  false, true,  {3, 5, 4, 1}},
    {"PCNT",  "BBB",                "II",     "I",                  false, false, {3, 6, 5, 1}},
    {"RFDET", "B",                  "B",      "B",                  false, false, {2, 3, 2, 1}},
    {"PWM",   "IIB",                "I",      "B",                  false, false, {2, 5, 4, 1}},
    {"RND",   "I",                  "",       "I",                  true,  false, {1, 2, 1, 1}},
    {"MUX8",  "BBBBBBBB",           "",       "I",                  true,  false, {1, 9, 8, 1}},
    {"DUX8",  "I",                  "",       "BBBBBBBB",           true,  false, {8, 9, 1, 8}},
    {"MUX16", "BBBBBBBBBBBBBBBB",   "",       "I",                  true,  false, {1, 17, 16, 1}},
    {"DUX16", "I",                  "",       "BBBBBBBBBBBBBBBB",   true,  false, {16, 17, 1, 16}},
    {"COM2",  "AAI",                "",       "A",                  true,  true,  {1, 4, 3, 1}},
    {"DOM2",  "AI",                 "",       "AA",                 true,  true,  {2, 4, 2, 2}},
    {"COM8",  "AAAAAAAAI",          "",       "A",                  true,  true,  {1, 10, 1, 9}},
    {"DOM8",  "AI",                 "I",      "AAAAAAAA",           true,  true,  {1, 11, 3, 8}},
    {"COM16", "AAAAAAAAAAAAAAAAI",  "",       "A",                  true,  true,  {1, 18, 1, 17}},
    {"DOM16", "AI",                 "I",      "AAAAAAAAAAAAAAAA",   true,  true,  {1, 19, 3, 16}},
    {"MOV",   "A",                  "",       "A",                  true,  true,  {1, 2, 1, 1}},
    {"FFDET", "B",                  "B",      "B",                  false, false, {2, 3, 2, 1}},
    {"TJK",   "ABB",                "AAB",    "A",                  false, true,  {4, 7, 6, 1}},
    {"DIVI",  "II",                 "",       "II",                 true,  false, {2, 4, 2, 2}},
    {"ITOA",  "II",                 "",       "IIIIIIII",           true,  false, {8, 10, 2, 8}},
    {"ATOI",  "IIIIIIIII",          "",       "I",                  true,  false, {1, 10, 9, 1}},
    {"RSL",   "II",                 "",       "I",                  true,  false, {1, 3, 2, 1}},
    {"RSR",   "II",                 "",       "I",                  true,  false, {1, 3, 2, 1}},
    {"BUF",   "A",                  "A",      "A",                  false, true,  {2, 3, 2, 1}},
    {"MAP",   "IIIII",              "IIIIII", "I",                  true,  false, {7, 12, 11, 1}},
    {"JZ",    "B",                  "",       "I",                  false, false, {0, 1, 1, 1}},
    {"DMOV",  "A",                  "A",      "A",                  false, true,  {2, 3, 2, 1}},
}};
// clang-format on

} // namespace kxapi
