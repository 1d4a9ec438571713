#include "CommandParser.h"

#include <gtest/gtest.h>

namespace {

struct CommandCase {
    char const* line;
    bool accepted;
    quint32 id;
    char const* data;
    quint64 count;
    bool eff;
    bool rtr;
    bool filter;
};

class CommandLines : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLines, Parse)
{
    CommandCase const& c = GetParam();
    std::optional<CommandParser::Command> command = CommandParser::parse(c.line);
    ASSERT_EQ(command.has_value(), c.accepted);
    if (!command)
        return;
    EXPECT_EQ(command->frame.id, c.id);
    EXPECT_EQ(command->frame.data.toHex().toStdString(), c.data);
    EXPECT_EQ(command->count, c.count);
    EXPECT_EQ(command->frame.eff, c.eff);
    EXPECT_EQ(command->frame.rtr, c.rtr);
    EXPECT_EQ(command->filter, c.filter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLines,
    ::testing::Values(CommandCase{"123 11 22 33", true, 0x123, "112233", 1, false, false, false},
                      CommandCase{"s 123 11 22 33", true, 0x123, "112233", 1, false, false, false},
                      CommandCase{"send 123,11,22,33", true, 0x123, "112233", 1, false, false, false},
                      CommandCase{"123:11:22:33", true, 0x123, "112233", 1, false, false, false},
                      CommandCase{"eff 1fffffff 01 02", true, 0x1FFFFFFF, "0102", 1, true, false, false},
                      CommandCase{"rtr 7ff", true, 0x7FF, "", 1, false, true, false},
                      CommandCase{"X123 45", true, 0x123, "45", 1, false, false, false},
                      CommandCase{"  SEND  EFF 10  sff ", true, 0x10, "", 1, false, false, false},
                      CommandCase{"123 1 2 3 4 5 6 7 8 9", true, 0x123, "0102030405060708", 1, false, false,
                                  false},
                      CommandCase{"123 1ff", true, 0x123, "ff", 1, false, false, false},
                      CommandCase{"123 11 repeat 10", true, 0x123, "11", 10, false, false, false},
                      CommandCase{"123 11 repeat 10 zz", true, 0x123, "11", 10, false, false, false},
                      CommandCase{"123 repeat 0", true, 0x123, "", 0, false, false, false},
                      CommandCase{"setfilter eff 1abcdef", true, 0x1ABCDEF, "", 1, true, false, true},
                      CommandCase{"ffffffff", true, 0xFFFFFFFF, "", 1, false, false, false},
                      CommandCase{"repeat 10 123", false, 0, "", 0, false, false, false},
                      CommandCase{"123 repeat", false, 0, "", 0, false, false, false},
                      CommandCase{"123 repeat ten", false, 0, "", 0, false, false, false},
                      CommandCase{"123 repeat -1", false, 0, "", 0, false, false, false},
                      CommandCase{"100000000", false, 0, "", 0, false, false, false},
                      CommandCase{"eff rtr", false, 0, "", 0, false, false, false},
                      CommandCase{"zz", false, 0, "", 0, false, false, false},
                      CommandCase{"", false, 0, "", 0, false, false, false},
                      CommandCase{"   ", false, 0, "", 0, false, false, false},
                      CommandCase{",:,", false, 0, "", 0, false, false, false}));

} // namespace
