// The chooser entries made from target-database rows.

#include "dialogs/ChooserRows.h"

#include <gtest/gtest.h>

namespace {

// Checks how a register or a constant of the target database becomes a chooser entry: id turns
// into value, parentId into groupId, and the texts follow the order of the column headers. Each
// RegisterCase holds the input flags together with the expected result, and the parameterized test
// builds one DbRegister from it. In the rows a read-only register is enabled for the input chooser
// and a writable one for the other chooser, whatever bit and perm say.
struct RegisterCase {
    bool readOnly;
    bool bit;
    bool perm;
    bool forInputChooser;
    bool enabled;
    char const* access;
    char const* type;
    char const* note;
};

class ChooserRowsRegister : public ::testing::TestWithParam<RegisterCase> {
};

} // namespace

TEST_P(ChooserRowsRegister, ShowsTheRegisterAndOffersItToItsSideOnly)
{
    RegisterCase const& row = GetParam();
    DbRegister reg;
    // Too large for a signed 32-bit int, so the entry has to carry the full unsigned range.
    reg.id = 4000000000u;
    reg.parentId = 7;
    reg.readOnly = row.readOnly;
    // The short name and recNum appear in none of the expected texts; the first column takes name.
    reg.shortName = QStringLiteral("СЕК");
    reg.name = QStringLiteral("Секунды");
    // The largest 16-bit address must read 65535, not -1.
    reg.address = 65535;
    reg.bit = row.bit;
    reg.perm = row.perm;
    reg.recNum = 3;

    ConstSelectingDialog::Entry const entry = ChooserRows::registerEntry(reg, row.forInputChooser);
    EXPECT_EQ(entry.value, 4000000000u);
    EXPECT_EQ(entry.groupId, 7u);
    EXPECT_EQ(entry.enabled, row.enabled);
    EXPECT_EQ(entry.texts,
        (QStringList{QStringLiteral("Секунды"), QStringLiteral("65535"), QString::fromUtf8(row.access),
            QString::fromUtf8(row.type), QString::fromUtf8(row.note)}));
}

INSTANTIATE_TEST_SUITE_P(Rows, ChooserRowsRegister,
    ::testing::Values(
        RegisterCase{true, false, false, true, true, "чтение", "числовой", ""},
        RegisterCase{true, false, false, false, false, "чтение", "числовой", ""},
        RegisterCase{false, true, false, false, true, "запись", "логический", ""},
        RegisterCase{false, true, false, true, false, "запись", "логический", ""},
        RegisterCase{true, true, true, true, true, "чтение", "логический", "фиксированное значение"},
        RegisterCase{false, false, true, false, true, "запись", "числовой", "фиксированное значение"}));

TEST(ChooserRows, RegisterHeaders)
{
    EXPECT_EQ(ChooserRows::registerHeaders(),
        (QStringList{QStringLiteral("Название"), QStringLiteral("Адрес"), QStringLiteral("Доступ"),
            QStringLiteral("Тип"), QStringLiteral("Примечание")}));
}

TEST(ChooserRows, AConstantIsAlwaysChoosable)
{
    DbConstant constant;
    constant.id = 12;
    constant.parentId = 3;
    constant.name = QStringLiteral("Сто");
    constant.value = 100;
    ConstSelectingDialog::Entry const entry = ChooserRows::constantEntry(constant);
    EXPECT_EQ(entry.value, 12u);
    EXPECT_EQ(entry.groupId, 3u);
    EXPECT_TRUE(entry.enabled);
    EXPECT_EQ(entry.texts, (QStringList{QStringLiteral("Сто"), QStringLiteral("100")}));
    EXPECT_EQ(ChooserRows::constantHeaders(), (QStringList{QStringLiteral("Название"), QStringLiteral("Значение")}));
}
