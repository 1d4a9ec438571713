/*
 * Exercises the compiler from its outer entry, where net-list records go in and a success flag, an
 * error code, a program, a record table and two percentages come out. The first tests fix how
 * internal errors map to library codes and texts. The others go through compile_records and
 * compare successful compiles with failing ones, which must return no program. The last two check
 * how a ROM image is copied into a caller's buffer of a given length.
 */
#include "compiled_program.h"
#include "diagram_records.h"

#include "kxapi/lib/src/optimizer/optimizer.h"

#include <gmock/gmock.h>

namespace kxapi::test {
namespace {

using ::testing::Each;


struct CodeCase {
    Error error;
    int code;
};

// Only LowRAM, LowROM and Unknown have codes of their own. The other five kinds share 19, so the
// code alone cannot tell a parsing error from an overflow.
class ErrorMapping : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ErrorMapping, GivesTheLibraryCode)
{
    EXPECT_EQ(library_error_code(GetParam().error), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Errors, ErrorMapping,
                         ::testing::Values(CodeCase{Error::Io, 19}, CodeCase{Error::Rewire, 19},
                                           CodeCase{Error::Parsing, 19}, CodeCase{Error::Compile, 19},
                                           CodeCase{Error::LowRAM, 17}, CodeCase{Error::LowROM, 16},
                                           CodeCase{Error::Overflow, 19}, CodeCase{Error::Unknown, 1}),
                         [](auto const& info) { return std::string(error_name(info.param.error)); });

struct TextCase {
    Error error;
    char const* text;
};

class ErrorText : public ::testing::TestWithParam<TextCase> {};

TEST_P(ErrorText, IsTheFixedMessage)
{
    EXPECT_EQ(error_text(GetParam().error), GetParam().text);
    // An error made from its kind alone must agree with the free function and has no cause to
    // point to.
    CompilerError const error(GetParam().error);
    EXPECT_EQ(error.kind(), GetParam().error);
    EXPECT_EQ(error.message(), GetParam().text);
    EXPECT_EQ(error.cause(), nullptr);
}

// Io is left out because its message comes from the cause it carries; a separate test covers it.
INSTANTIATE_TEST_SUITE_P(Errors, ErrorText,
                         ::testing::Values(TextCase{Error::Rewire, "Rewire error."},
                                           TextCase{Error::Parsing, "Parsing error."},
                                           TextCase{Error::Compile, "Compile error."},
                                           TextCase{Error::LowRAM, "Insufficient target's RAM."},
                                           TextCase{Error::LowROM, "Insufficient target's ROM."},
                                           TextCase{Error::Overflow, "Data or address overflow."},
                                           TextCase{Error::Unknown, "Unknown error."}),
                         [](auto const& info) { return std::string(error_name(info.param.error)); });

TEST(ErrorText, AnIoErrorCarriesItsCauseAndShowsItsText)
{
    std::error_code const cause = std::make_error_code(std::errc::no_space_on_device);
    CompilerError const error = CompilerError::from_io(cause);
    EXPECT_EQ(error.kind(), Error::Io);
    ASSERT_NE(error.cause(), nullptr);
    EXPECT_EQ(*error.cause(), cause);
    EXPECT_EQ(error.message(), cause.message());
    EXPECT_EQ(error_text(Error::Io), "");
    EXPECT_EQ(library_error_code(error.kind()), 19);
}

// An inverter between two registers: after rewiring, the NOT reads and writes them itself.
DiagramRecords register_inverter()
{
    DiagramRecords d;
    // Added before the registers so that its records directly follow MAIN and the root: index 2
    // for the NOT, 3 and 4 for its pins. Other tests rely on these indices.
    d.element(ROOT, opcode::NOT, 5, {200, 0}, {{1}}, {{2}});
    d.input_register(ROOT, 0x900, {1});
    d.output_register(ROOT, 0xC00, {2}, false, {400, 0});
    return d;
}

TEST(CompileEntry, FillsTheRecordTableFromTheFinalProgram)
{
    std::vector<kxapi_net_record> const records = register_inverter().records();
    // 0 MAIN, 1 root, 2 NOT, 3 its input, 4 its output, 5 root enable, 6 its pin, 7 input register,
    // 8 its address, 9 its net, 10 output register, 11 its address, 12 its net.
    ASSERT_EQ(records.size(), 13u);
    CompiledProgram const program = compile_records(records, 17, optimizer::OPTIMISED);
    ASSERT_TRUE(program.ok);
    EXPECT_EQ(program.error_code, 0);
    ASSERT_NE(program.target, nullptr);
    // The NOT stands between MAIN (1) and END (2) and names both registers itself, so five words
    // are enough.
    EXPECT_EQ(program.target->rom, (std::vector<std::uint16_t>{1, opcode::NOT, 0xC00, 0x900, 2}));
    // The table has one entry for each net-list record: a block's record gets the block's place in
    // the program, a pin's record the cell or register it uses. The rest stays 0, since the root's
    // enable, the register copies and their nets are gone from the optimised program.
    std::vector<std::uint16_t> expected(records.size(), 0);
    expected[2] = 1;     // the NOT is the block after MAIN
    expected[3] = 0x900; // its input pin now reads the register
    expected[4] = 0xC00; // its output pin now writes the register
    EXPECT_EQ(program.record_table, expected);
    // Percentages are rounded up: 2 cells of 4095 are about 0.05 percent and count as 1, so a
    // small program never shows as using nothing.
    EXPECT_EQ(program.rom_percent, 1);
    EXPECT_EQ(program.ram_percent, 1); // the two reserved register cells of 4095
}

// Two output registers of one address on one net inside a composite are one write: both modes
// compile, and the optimised program writes the register once.
TEST(CompileEntry, EqualRegisterWritesInACompositeCompileInBothModes)
{
    DiagramRecords d;
    std::size_t const inner = d.composite(ROOT, {100, 0}, {{1}}, {});
    d.inner_input(inner, 0, 2);
    d.output_register(inner, 0xC00, {2}, false, {300, 0});
    d.output_register(inner, 0xC00, {2}, false, {300, 100});
    d.input_register(ROOT, 0x900, {1});
    std::vector<kxapi_net_record> const records = d.records();
    for (std::uint32_t mode : {optimizer::PLAIN, optimizer::OPTIMISED}) {
        CompiledProgram const program = compile_records(records, 17, mode);
        EXPECT_TRUE(program.ok) << "mode " << mode;
        EXPECT_EQ(program.error_code, 0) << "mode " << mode;
    }
}

TEST(CompileEntry, GivesThePlainProgramItsCells)
{
    std::vector<kxapi_net_record> const records = register_inverter().records();
    CompiledProgram const program = compile_records(records, 17, optimizer::PLAIN);
    ASSERT_TRUE(program.ok);
    // Nets 1 and 2 get the first cells above the reserved registers 0x900 and 0xC00.
    EXPECT_EQ(program.record_table[3], 1);
    EXPECT_EQ(program.record_table[4], 2);
    // The plain program keeps its register copies, so the register's address shows at the copy's
    // own record, while its net in record 9 has cell 1, the same cell the NOT's input pin reads.
    EXPECT_EQ(program.record_table[8], 0x900);
    EXPECT_EQ(program.record_table[9], 1);
    EXPECT_EQ(program.record_table[5], 1); // the root's enable is the JZ after MAIN
}

struct FailureCase {
    char const* name;
    std::uint32_t target;
    int code;
    // True where a program was generated and measured before it was refused, false where the
    // compile ended without one; both percentages are then 0.
    bool percentages;
};

class FailedCompile : public ::testing::TestWithParam<FailureCase> {};

// One word longer than the 1536 words of type 0: MAIN, the root's JZ, the register copy, 510 NOTs
// and END.
std::vector<kxapi_net_record> long_program()
{
    DiagramRecords d;
    d.input_register(ROOT, 0x900, {1});
    // Three words for each NOT make the total 1 + 2 + 3 + 510 * 3 + 1 = 1537.
    for (int k = 0; k < 510; ++k)
        d.element(ROOT, opcode::NOT, static_cast<std::uint16_t>(k + 1), {0, 0}, {{1}}, {{0}});
    return d.records();
}

TEST_P(FailedCompile, ReportsItsCodeAndNoProgram)
{
    // Target 0 stands for the ROM case and needs the long program. An unknown target fails with
    // any diagram, so the small one will do.
    std::vector<kxapi_net_record> const records =
        GetParam().target == 0 ? long_program() : register_inverter().records();
    CompiledProgram const program = compile_records(records, GetParam().target, optimizer::PLAIN);
    EXPECT_FALSE(program.ok);
    EXPECT_EQ(program.error_code, GetParam().code);
    EXPECT_EQ(program.target, nullptr);
    // The value 0xBEEF in each entry stands for an untouched table: a failed compile must not
    // write into it.
    EXPECT_THAT(program.record_table, Each(0xBEEF));
    if (GetParam().percentages) {
        EXPECT_EQ(program.rom_percent, 101); // ceil(1537 * 100 / 1536)
        EXPECT_EQ(program.ram_percent, 1);
    } else {
        EXPECT_EQ(program.rom_percent, 0);
        EXPECT_EQ(program.ram_percent, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedCompile,
                         ::testing::Values(FailureCase{"RomOverflow", 0, 16, true},
                                           FailureCase{"UnknownTarget", 22, 19, false}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST(CompileEntry, ReportsRamOverflowWithItsPercentages)
{
    DiagramRecords d;
    d.input_register(ROOT, 0x900, {1});
    // Each BNOT gets an output net of its own, so 300 of them and the input net ask for 301 cells.
    for (std::uint16_t k = 0; k < 300; ++k)
        d.element(ROOT, opcode::BNOT, static_cast<std::uint16_t>(k + 1), {0, 0}, {{1}},
                  {{static_cast<std::uint16_t>(k + 2)}});
    CompiledProgram const program = compile_records(d.records(), 0, optimizer::PLAIN);
    EXPECT_FALSE(program.ok);
    EXPECT_EQ(program.error_code, 17);
    EXPECT_EQ(program.ram_percent, 119); // ceil(301 * 100 / 255)
    EXPECT_EQ(program.target, nullptr);
}

TEST(CompileEntry, ReportsABrokenNetListAsUnknown)
{
    std::vector<kxapi_net_record> records = register_inverter().records();
    // Index 2 is the NOT. The damage must come back as code 1, the one for Unknown, not as the 19
    // used for parsing errors.
    records[2].owner = 0; // a command owned by the program head
    CompiledProgram const program = compile_records(records, 17, optimizer::PLAIN);
    EXPECT_FALSE(program.ok);
    EXPECT_EQ(program.error_code, 1);
    EXPECT_EQ(program.rom_percent, 0);
}

TEST(CompileEntry, RefusesMoreRecordsThanTheTableCanNumber)
{
    std::vector<kxapi_net_record> records = register_inverter().records();
    // Padding with copies of the last record brings the count to one above the limit. The expected
    // 19 sets this refusal apart from the 1 of a broken net list.
    records.resize(MAX_NET_RECORDS + 1, records.back());
    CompiledProgram const program = compile_records(records, 17, optimizer::PLAIN);
    EXPECT_FALSE(program.ok);
    EXPECT_EQ(program.error_code, 19);
}

TEST(CompileEntry, FreeAcceptsNull)
{
    // A failed compile leaves the program pointer null, so callers can free it without checking
    // first.
    kxapi3_trg_free(nullptr);
}

TEST(RomImage, FitsABufferOfExactlyItsSize)
{
    CompiledProgram const program = compile_records(register_inverter().records(), 17, optimizer::OPTIMISED);
    ASSERT_TRUE(program.ok);
    std::vector<std::uint8_t> const expected = program.target->write_rom_image();
    // The image is larger than the program's five words, or 10 bytes, so a buffer has to be sized
    // from the image and not from the word count.
    ASSERT_EQ(expected.size(), 128u);
    std::vector<std::uint8_t> buffer(expected.size(), 0);
    // The length works both ways: it holds the buffer's size going in and the image's size coming
    // out.
    std::size_t length = buffer.size();
    ASSERT_TRUE(kxapi3_trg_get_rom_image(program.target.get(), buffer.data(), &length));
    EXPECT_EQ(length, expected.size());
    EXPECT_EQ(buffer, expected);
}

TEST(RomImage, RefusesABufferOneByteShort)
{
    CompiledProgram const program = compile_records(register_inverter().records(), 17, optimizer::OPTIMISED);
    ASSERT_TRUE(program.ok);
    // The image needs 128 bytes. The 0xAA fill would reveal a partial copy, as a refusal must
    // leave both the buffer and the length as they were.
    std::vector<std::uint8_t> buffer(127, 0xAA);
    std::size_t length = buffer.size();
    EXPECT_FALSE(kxapi3_trg_get_rom_image(program.target.get(), buffer.data(), &length));
    EXPECT_EQ(length, 127u);
    EXPECT_THAT(buffer, Each(0xAA));
}

} // namespace
} // namespace kxapi::test
