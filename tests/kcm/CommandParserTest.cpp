/*
 * Runs command lines through CommandParser::parse and compares either the whole command or the
 * whole refusal text. Each table row is one line with its expected outcome, and a single test body
 * serves both kinds. The result holds an optional command beside a refusal, and the refusal must
 * be empty exactly when the line is accepted.
 */
#include "CommandParser.h"

#include <gtest/gtest.h>

namespace {

struct CommandCase {
    char const* line;
    bool accepted;
    quint32 id;
    char const* data;
    // How often the frame is to be sent: 1 without "repeat", and 0 is accepted.
    quint64 count;
    bool eff;
    bool rtr;
    bool filter;
    // Why a refused line is refused; empty for an accepted one.
    char const* refusal;
};

// The zeros and the empty data only fill the struct; the test returns before it compares them.
CommandCase refused(char const* line, char const* refusal)
{
    return CommandCase{line, false, 0, "", 0, false, false, false, refusal};
}

// Shared by two lines. In "800 11 repeat 2 eff" the "eff" stands after the repeat count, where the
// rest of the line is ignored, so 800 is still judged as a standard identifier.
char const* const kStandard800 =
    "The identifier 800 does not fit a standard frame, whose identifiers end at 7FF; "
    "\"eff\" makes an extended one.";

class CommandLines : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLines, Parse)
{
    CommandCase const& c = GetParam();
    CommandParser::Parsed const parsed = CommandParser::parse(c.line);
    std::optional<CommandParser::Command> const& command = parsed.command;
    // Must end the test on a mismatch: a line expected to pass but refused would otherwise have
    // its fields compared with nothing, or be taken for a proper refusal.
    ASSERT_EQ(command.has_value(), c.accepted);
    EXPECT_EQ(parsed.refusal.toStdString(), c.refusal);
    if (!command)
        return;
    EXPECT_EQ(command->frame.id, c.id);
    EXPECT_EQ(command->frame.data.toHex().toStdString(), c.data);
    EXPECT_EQ(command->count, c.count);
    EXPECT_EQ(command->frame.eff, c.eff);
    EXPECT_EQ(command->frame.rtr, c.rtr);
    EXPECT_EQ(command->filter, c.filter);
}

// The first number is the identifier and later ones are data bytes, cut to their low eight bits
// (1ff gives ff) and to eight in number. Keywords ignore case, and of "eff" and "sff" the later
// one wins. The identifier's range is judged after the flags are read, so "18fef100 01 eff" passes
// although "eff" comes last. 100000000 needs 33 bits and is refused as a word, while ffffffff is
// read as a number and refused for its range. A refusal quotes at most 24 characters of a long
// word.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLines,
    ::testing::Values(
        CommandCase{"123 11 22 33", true, 0x123, "112233", 1, false, false, false, ""},
        CommandCase{"s 123 11 22 33", true, 0x123, "112233", 1, false, false, false, ""},
        CommandCase{"send 123,11,22,33", true, 0x123, "112233", 1, false, false, false, ""},
        CommandCase{"123:11:22:33", true, 0x123, "112233", 1, false, false, false, ""},
        CommandCase{"eff 1fffffff 01 02", true, 0x1FFFFFFF, "0102", 1, true, false, false, ""},
        CommandCase{"rtr 7ff", true, 0x7FF, "", 1, false, true, false, ""},
        CommandCase{"X123 45", true, 0x123, "45", 1, false, false, false, ""},
        CommandCase{"  SEND  EFF 10  sff ", true, 0x10, "", 1, false, false, false, ""},
        CommandCase{"123 1 2 3 4 5 6 7 8 9", true, 0x123, "0102030405060708", 1, false, false, false, ""},
        CommandCase{"123 1ff", true, 0x123, "ff", 1, false, false, false, ""},
        CommandCase{"123 11 repeat 10", true, 0x123, "11", 10, false, false, false, ""},
        CommandCase{"123 11 repeat 10 zz", true, 0x123, "11", 10, false, false, false, ""},
        CommandCase{"123 repeat 0", true, 0x123, "", 0, false, false, false, ""},
        CommandCase{"setfilter eff 1abcdef", true, 0x1ABCDEF, "", 1, true, false, true, ""},
        CommandCase{"18fef100 01 eff", true, 0x18FEF100, "01", 1, true, false, false, ""},
        CommandCase{"eff 0", true, 0, "", 1, true, false, false, ""},
        // An identifier its format cannot carry, sent or filtered.
        refused("800", kStandard800),
        refused("ffffffff",
                "The identifier FFFFFFFF does not fit a standard frame, whose identifiers end at 7FF; "
                "\"eff\" makes an extended one."),
        refused("800 11 repeat 2 eff", kStandard800),
        refused("eff 20000000",
                "The identifier 20000000 does not fit an extended frame, whose identifiers end at 1FFFFFFF."),
        refused("setfilter eff ffffffff",
                "The identifier FFFFFFFF does not fit an extended frame, whose identifiers end at 1FFFFFFF."),
        // Words out of place or of no meaning.
        refused("repeat 10 123", "\"repeat\" comes after the identifier."),
        refused("123 repeat", "\"repeat\" needs the number of times after it."),
        refused("123 repeat ten", "\"ten\" after \"repeat\" is not a decimal number of times."),
        refused("123 repeat -1", "\"-1\" after \"repeat\" is not a decimal number of times."),
        refused("100000000",
                "\"100000000\" is neither a keyword nor a hexadecimal number of at most 32 bits."),
        refused("eff rtr", "The line names no identifier."),
        refused("123 0123456789abcdefghijklmnopqrstuvwxyz",
                "\"0123456789abcdefghijklmn...\" is neither a keyword nor a hexadecimal number of at most 32 "
                "bits."),
        refused("zz", "\"zz\" is neither a keyword nor a hexadecimal number of at most 32 bits."),
        // Lines without a word.
        refused("", "The line holds no command."), refused("   ", "The line holds no command."),
        refused(",:,", "The line holds no command.")));

} // namespace
