// The register and constant chooser over the target database supplied with the program
// (main.sqlite beside the test binary) and over small broken databases made here, with the
// dialog answered as a user would.

#include "dialogs/RegisterConstantChooser.h"

#include "dialogs/ConstSelectingDialog.h"

#include "CaseName.h"
#include "EventLoop.h"
#include "SqliteFixture.h"
#include "TextRoom.h"

#include "device/Database.h"
#include "editor/Diagram.h"
#include "settings/Settings.h"
#include "settings/Translator.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QJsonObject>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

// The dialog holds two tree widgets, one for the groups and one for the rows of the current group,
// so both helpers search by object name; the type alone would be ambiguous.
QTreeWidget* treeOf(QWidget* dialog)
{
    return dialog->findChild<QTreeWidget*>(QStringLiteral("tree"));
}

QTreeWidget* tableOf(QWidget* dialog)
{
    return dialog->findChild<QTreeWidget*>(QStringLiteral("table"));
}

QPushButton* okButtonOf(QWidget* dialog)
{
    return dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
}

QStringList topLevelNames(QTreeWidget const* tree)
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        names.append(tree->topLevelItem(i)->text(0));
    return names;
}

QStringList headerLabels(QTreeWidget const* table)
{
    QStringList labels;
    for (int i = 0; i < table->columnCount(); ++i)
        labels.append(table->headerItem()->text(i));
    return labels;
}

// The name must occur exactly once, at whatever depth. A failed ASSERT_EQ leaves just this
// function, so the caller carries on with the group that was current before.
void showGroup(QWidget* dialog, QString const& name)
{
    QList<QTreeWidgetItem*> const found = treeOf(dialog)->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    treeOf(dialog)->setCurrentItem(found.first());
}

// Compares the first column of the rows now in the table, so the group has to be shown first. The
// result is null when no row has the name, and the first match when several do.
QTreeWidgetItem* row(QWidget* dialog, QString const& name)
{
    QList<QTreeWidgetItem*> const found = tableOf(dialog)->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// A missing row gives false as well, so a false result alone does not show that the row is listed.
bool isEnabledRow(QWidget* dialog, QString const& name)
{
    QTreeWidgetItem const* item = row(dialog, name);
    return item && (item->flags() & Qt::ItemIsEnabled);
}

// Runs `look` on the chooser dialog once it is shown, then rejects it unless `look` closed it; the
// answer keeps what `look` returns.
template <typename Look>
auto onChooser(Look look)
{
    using Result = std::invoke_result_t<Look&, ConstSelectingDialog*>;
    // `look` is copied, because it runs after onChooser() has returned, and the lambda is mutable
    // so that a `look` with changing state can be called.
    return answerNextModal([look](QWidget* modal) mutable {
        auto* dialog = qobject_cast<ConstSelectingDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the modal widget is no chooser dialog";
            modal->close();
            // Result has to be default constructible for this path. When `look` returns nothing
            // this is `return void()`, which is valid.
            return Result();
        }
        if constexpr (std::is_void_v<Result>) {
            look(dialog);
            // A dialog that `look` has already accepted is hidden by now. Rejecting it again would
            // replace the accepted result before exec() gets to return it.
            if (dialog->isVisible())
                dialog->reject();
        } else {
            // The value is taken while the dialog is still open, and handed on after the dialog
            // has been rejected.
            Result seen = look(dialog);
            if (dialog->isVisible())
                dialog->reject();
            return seen;
        }
    });
}

// The user picks the row of that name in the group of that name and presses OK.
void pickOnChooser(QString const& group, QString const& name)
{
    onChooser([group, name](ConstSelectingDialog* dialog) {
        showGroup(dialog, group);
        QTreeWidgetItem* item = row(dialog, name);
        // On failure this leaves the lambda with the dialog still open; onChooser() then rejects
        // it, so the test goes on to fail instead of waiting for ever.
        ASSERT_NE(item, nullptr) << name.toStdString();
        tableOf(dialog)->setCurrentItem(item);
        okButtonOf(dialog)->click();
    });
}

// All bits set, an id that none of the records picked here has. Starting from it, the dialog has
// no current record, and finding it unchanged afterwards shows that nothing was written.
unsigned int const noRecord = ~0u;

// Sets up a chooser over the supplied database, for target 2 and in Russian, which the expected
// texts of most tests rely on. Tests that need another target or language change the diagram or
// the setting before they open the dialog.
class RegisterConstantChooserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::instance()->Application.Locale.set(QStringLiteral("ru"));
        diagram.newFile(2);
    }

    Settings::DialogSelectRegGroup& stored() { return Settings::instance()->DialogSelectReg; }

    // The order of these members matters: the chooser takes pointers to the window and the
    // diagram, so they are declared before it, and it is destroyed before them.
    QWidget window;
    Diagram diagram;
    RegisterConstantChooser chooser{&diagram, &window};
};

} // namespace

// Registers that cannot be read stay in the list but are disabled, so the count of rows is checked
// along with the flags. The error code and the cycle period are the pair to watch: here the first
// is enabled and the second is not, and the output chooser has it the other way round.
TEST_F(RegisterConstantChooserTest, InputChooserOffersReadableRegistersOnly)
{
    onChooser([this](ConstSelectingDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Выбор регистра"));
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
        EXPECT_TRUE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(dialog->parentWidget(), &window);
        EXPECT_EQ(headerLabels(tableOf(dialog)),
            (QStringList{QStringLiteral("Название"), QStringLiteral("Адрес"), QStringLiteral("Доступ"),
                QStringLiteral("Тип"), QStringLiteral("Примечание")}));
        EXPECT_EQ(topLevelNames(treeOf(dialog)), (QStringList{QStringLiteral("Входы и выходы"), QStringLiteral("Система")}));

        showGroup(dialog, QStringLiteral("Дискретные выходы"));
        EXPECT_EQ(tableOf(dialog)->topLevelItemCount(), 4);
        EXPECT_FALSE(isEnabledRow(dialog, QStringLiteral("Дискретный выход 1")));
        showGroup(dialog, QStringLiteral("Система"));
        EXPECT_TRUE(isEnabledRow(dialog, QStringLiteral("Код ошибки")));
        EXPECT_FALSE(isEnabledRow(dialog, QStringLiteral("Период цикла, мс")));
        QTreeWidgetItem const* one = row(dialog, QStringLiteral("Логическая единица"));
        // The texts below are read through this pointer, so the answer has to stop here when the
        // row is missing.
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one->text(1), QStringLiteral("1279"));
        EXPECT_EQ(one->text(2), QStringLiteral("чтение"));
        EXPECT_EQ(one->text(3), QStringLiteral("логический"));
        EXPECT_EQ(one->text(4), QStringLiteral("фиксированное значение"));
    });
    // This goes through the overload that takes a pointer. The dialog was rejected, so the call
    // returns false and the id keeps its starting value.
    unsigned int id = noRecord;
    EXPECT_FALSE(chooser.chooseInputRegister(&id));
    EXPECT_EQ(id, noRecord);
}

// The mirror of the input test: rows that cannot be written are listed but disabled, and the cycle
// period can now be chosen while the error code cannot.
TEST_F(RegisterConstantChooserTest, OutputChooserOffersWritableRegistersOnly)
{
    onChooser([](ConstSelectingDialog* dialog) {
        showGroup(dialog, QStringLiteral("Дискретные входы"));
        EXPECT_EQ(tableOf(dialog)->topLevelItemCount(), 6);
        EXPECT_FALSE(isEnabledRow(dialog, QStringLiteral("Дискретный вход 1")));
        showGroup(dialog, QStringLiteral("Система"));
        EXPECT_FALSE(isEnabledRow(dialog, QStringLiteral("Код ошибки")));
        EXPECT_TRUE(isEnabledRow(dialog, QStringLiteral("Период цикла, мс")));
    });
    unsigned int id = noRecord;
    EXPECT_FALSE(chooser.chooseOutputRegister(id));
}

// One pick through one method of the chooser. `choose` hides which overload is called, so the
// reference and the pointer variants run through the same test body; `id` is the record expected
// for the named row of the named group.
struct PickCase {
    char const* name;
    std::function<bool(RegisterConstantChooser&, unsigned int&)> choose;
    char const* group;
    char const* row;
    unsigned int id;
};

// Takes the parameter through WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class RegisterConstantChooserPick
    : public RegisterConstantChooserTest
    , public ::testing::WithParamInterface<PickCase> {
};

// Accepting must write the id and store all four parts of the dialog's look. Maximized has to be
// present although its value is false, so the ordinary window state is stored too and not left out
// as a default.
TEST_P(RegisterConstantChooserPick, AcceptingGivesTheChosenRecordAndStoresTheLook)
{
    PickCase const& pick = GetParam();
    pickOnChooser(QString::fromUtf8(pick.group), QString::fromUtf8(pick.row));
    unsigned int id = noRecord;
    EXPECT_TRUE(pick.choose(chooser, id));
    EXPECT_EQ(id, pick.id);
    EXPECT_TRUE(stored().Geometry.present());
    EXPECT_FALSE(stored().Geometry.get().isEmpty());
    EXPECT_TRUE(stored().Maximized.present());
    EXPECT_FALSE(stored().Maximized.get());
    EXPECT_FALSE(stored().SplitterState.get().isEmpty());
    EXPECT_FALSE(stored().TableHeaderState.get().isEmpty());
}

// The numbers are ids of records, not the addresses shown in the table. The names go to gtest
// unchanged, so a new case needs a unique one made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, RegisterConstantChooserPick,
    ::testing::Values(
        PickCase{"Input",
            [](RegisterConstantChooser& c, unsigned int& id) { return c.chooseInputRegister(id); },
            "Дискретные входы", "Дискретный вход 3", 103},
        PickCase{"InputByPointer",
            [](RegisterConstantChooser& c, unsigned int& id) { return c.chooseInputRegister(&id); },
            "Часы реального времени", "Минуты", 511},
        PickCase{"Output",
            [](RegisterConstantChooser& c, unsigned int& id) { return c.chooseOutputRegister(id); },
            "Дискретные выходы", "Дискретный выход 4", 204},
        PickCase{"OutputByPointer",
            [](RegisterConstantChooser& c, unsigned int& id) { return c.chooseOutputRegister(&id); },
            "Аналоговые выходы", "Аналоговый выход 1", 401},
        PickCase{"Constant",
            [](RegisterConstantChooser& c, unsigned int& id) { return c.chooseConstant(id); },
            "Интервалы, мс", "1 секунда", 1012}),
    [](::testing::TestParamInfo<PickCase> const& info) { return std::string(info.param.name); });

// Constants have two columns, a name and a value. Each row is joined as name=value, so one
// comparison covers the names, the values and their order, which is not alphabetical.
TEST_F(RegisterConstantChooserTest, ConstantChooserListsTheConstantGroups)
{
    onChooser([](ConstSelectingDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Выбор константы"));
        EXPECT_EQ(headerLabels(tableOf(dialog)), (QStringList{QStringLiteral("Название"), QStringLiteral("Значение")}));
        EXPECT_EQ(topLevelNames(treeOf(dialog)),
            (QStringList{QStringLiteral("Время"), QStringLiteral("Логические значения"), QStringLiteral("Пределы"),
                QStringLiteral("Коды ошибок")}));
        showGroup(dialog, QStringLiteral("Пределы"));
        QStringList rows;
        for (int i = 0; i < tableOf(dialog)->topLevelItemCount(); ++i)
            rows.append(tableOf(dialog)->topLevelItem(i)->text(0) + QLatin1Char('=') + tableOf(dialog)->topLevelItem(i)->text(1));
        EXPECT_EQ(rows,
            (QStringList{QStringLiteral("Ноль=0"), QStringLiteral("Полная шкала АЦП=4095"),
                QStringLiteral("Наибольшее значение=65535")}));
    });
    unsigned int id = noRecord;
    EXPECT_FALSE(chooser.chooseConstant(id));
}

// The id passed in decides what the dialog opens on: 511 is the minutes register, so its group and
// row are current and OK is enabled without a click.
TEST_F(RegisterConstantChooserTest, OpensOnTheCurrentRecord)
{
    onChooser([](ConstSelectingDialog* dialog) {
        EXPECT_EQ(treeOf(dialog)->currentItem()->text(0), QStringLiteral("Часы реального времени"));
        EXPECT_EQ(tableOf(dialog)->currentItem()->text(0), QStringLiteral("Минуты"));
        EXPECT_EQ(dialog->currentValue(), 511u);
        EXPECT_TRUE(okButtonOf(dialog)->isEnabled());
    });
    unsigned int id = 511;
    EXPECT_FALSE(chooser.chooseInputRegister(id));
}

// The answer selects another row and resizes the window, but leaves the dialog open, so
// onChooser() rejects it. Neither change may get out: the id stays 510, and no part of the look is
// stored, which present() shows whatever the defaults are.
TEST_F(RegisterConstantChooserTest, CancellingKeepsTheIdAndTheSettings)
{
    onChooser([](ConstSelectingDialog* dialog) {
        showGroup(dialog, QStringLiteral("Дискретные входы"));
        tableOf(dialog)->setCurrentItem(row(dialog, QStringLiteral("Дискретный вход 2")));
        dialog->resize(700, 600);
    });
    unsigned int id = 510;
    EXPECT_FALSE(chooser.chooseInputRegister(id));
    EXPECT_EQ(id, 510u);
    EXPECT_FALSE(stored().Geometry.present());
    EXPECT_FALSE(stored().Maximized.present());
    EXPECT_FALSE(stored().SplitterState.present());
    EXPECT_FALSE(stored().TableHeaderState.present());
}

// The window owns the dialogs as their Qt parent; a chooser that outlives it must neither delete
// them again nor give a new dialog the gone window as its parent.
TEST_F(RegisterConstantChooserTest, AWindowClosedBeforeTheChooserLeavesNothingToDeleteTwice)
{
    // Held by a pointer so that the window can be destroyed while the chooser, declared after it,
    // lives on.
    auto shortLived = std::make_unique<QWidget>();
    RegisterConstantChooser own(&diagram, shortLived.get());
    // An empty look is enough here: the dialog is created with the window as its parent, shown and
    // rejected.
    onChooser([](ConstSelectingDialog*) {});
    unsigned int id = noRecord;
    EXPECT_FALSE(own.chooseConstant(id));
    // Deleting the window deletes its child dialog too, so a chooser that still held the plain
    // pointer would use freed memory in the next call.
    shortLived.reset();
    auto const parent = onChooser([](ConstSelectingDialog* dialog) { return dialog->parentWidget(); });
    EXPECT_FALSE(own.chooseConstant(id));
    // Makes sure the second dialog really was shown before its answer is read; otherwise there
    // would be no parent to compare.
    ASSERT_TRUE(parent->came());
    EXPECT_EQ(parent->value(), nullptr);
}

// The first opening is cancelled on the analogue inputs. The second must reuse the same dialog,
// still on that group, and as the id names no record it has no current row. The returned pointers
// stay valid because the window keeps the dialog as its child.
TEST_F(RegisterConstantChooserTest, ReopensTheSameDialogWhereItWasLeft)
{
    auto const first = onChooser([](ConstSelectingDialog* dialog) {
        showGroup(dialog, QStringLiteral("Аналоговые входы"));
        return dialog;
    });
    unsigned int id = noRecord;
    chooser.chooseInputRegister(id);

    auto const second = onChooser([](ConstSelectingDialog* dialog) {
        EXPECT_EQ(treeOf(dialog)->currentItem()->text(0), QStringLiteral("Аналоговые входы"));
        EXPECT_EQ(tableOf(dialog)->currentItem(), nullptr);
        return dialog;
    });
    chooser.chooseInputRegister(id);
    EXPECT_NE(first->value(), nullptr);
    EXPECT_EQ(first->value(), second->value());
    EXPECT_EQ(window.findChildren<ConstSelectingDialog*>().size(), 1);
}

// Six openings give five dialogs: input, output and constant for target 2 in Russian, then input
// for target 3 in Russian and in English. The sixth goes back to target 2 in Russian and must meet
// the first one again.
TEST_F(RegisterConstantChooserTest, KeepsOneDialogPerKindTargetAndLanguage)
{
    QList<ConstSelectingDialog*> opened;
    auto open = [&](std::function<void()> choose) {
        auto const shown = onChooser([](ConstSelectingDialog* dialog) { return dialog; });
        choose();
        opened.append(shown->value());
    };
    unsigned int id = noRecord;
    open([&] { chooser.chooseInputRegister(id); });
    open([&] { chooser.chooseOutputRegister(id); });
    open([&] { chooser.chooseConstant(id); });
    diagram.newFile(3);
    open([&] { chooser.chooseInputRegister(id); });
    Settings::instance()->Application.Locale.set(QStringLiteral("en"));
    open([&] { chooser.chooseInputRegister(id); });
    // Both the target and the language have to be put back before the last opening; with just one
    // of them restored it would be yet another combination.
    diagram.newFile(2);
    Settings::instance()->Application.Locale.set(QStringLiteral("ru"));
    open([&] { chooser.chooseInputRegister(id); });

    ASSERT_EQ(opened.size(), 6);
    EXPECT_EQ(QSet<ConstSelectingDialog*>(opened.begin(), opened.end()).size(), 5);
    EXPECT_EQ(opened.at(5), opened.at(0));
    EXPECT_EQ(window.findChildren<ConstSelectingDialog*>().size(), 5);
}

// The chooser was built while the language was Russian, so the English names show that the
// language is taken at the opening and not at construction.
TEST_F(RegisterConstantChooserTest, ShowsTheNamesOfTheCurrentLanguage)
{
    Settings::instance()->Application.Locale.set(QStringLiteral("en"));
    onChooser([](ConstSelectingDialog* dialog) {
        EXPECT_EQ(topLevelNames(treeOf(dialog)), (QStringList{QStringLiteral("Inputs and outputs"), QStringLiteral("System")}));
    });
    unsigned int id = noRecord;
    chooser.chooseOutputRegister(id);
}

TEST_F(RegisterConstantChooserTest, RestoresTheStoredLookAtEveryOpening)
{
    auto const state = onChooser([](ConstSelectingDialog* dialog) {
        // The state is saved at a width of 240 and the column is then narrowed to 90. As the
        // dialog is reused, it would come back with 90 if it just kept its own layout; 240 shows
        // that the stored state is applied again.
        tableOf(dialog)->header()->resizeSection(0, 240);
        ConstSelectingDialog::State const saved = dialog->saveState();
        tableOf(dialog)->header()->resizeSection(0, 90);
        return saved;
    });
    unsigned int id = noRecord;
    chooser.chooseConstant(id);
    // The test stores the state itself, because a cancelled dialog stores nothing.
    stored().TableHeaderState.set(state->value().headerState);

    auto const width = onChooser([](ConstSelectingDialog* dialog) { return tableOf(dialog)->header()->sectionSize(0); });
    chooser.chooseConstant(id);
    EXPECT_EQ(width->value(), 240);
}

struct ChooserLanguageCase {
    char const* name;
    char const* locale;
    // The column layout stored before, in this language: none, or one whose Type column is too
    // narrow for any of its texts.
    char const* storedLayoutLocale;
    char const* typeLabel;
};

// gtest finds this by argument-dependent lookup and prints the case's name in messages instead of
// its raw bytes, so it has to stay in the namespace of ChooserLanguageCase.
void PrintTo(ChooserLanguageCase const& row, std::ostream* out)
{
    *out << row.name;
}

class ChooserInLanguage : public RegisterConstantChooserTest,
                          public ::testing::WithParamInterface<ChooserLanguageCase> {};

// In either language, also after a column layout stored in the other one, every text of every
// group's rows has the room its advance needs, the Type column is on view whole, and the window
// stays on its screen.
TEST_P(ChooserInLanguage, ShowsEveryTextOfTheTableWhole)
{
    // This local hides the helper function row(), which therefore cannot be called by its plain
    // name in this test.
    ChooserLanguageCase const& row = GetParam();
    Translator translator(nullptr);
    translator.setLanguages({QLocale::Russian, QLocale::English});
    translator.setSettings(Settings::instance());
    QCoreApplication::installTranslator(&translator);
    unsigned int id = noRecord;
    int const typeColumn = 3;
    // Cases with an earlier layout first open the chooser in the other language and store a header
    // whose Type column is 12 pixels wide. The later opening uses a separate dialog, one being
    // kept per language, so the narrow layout reaches it through the settings.
    if (*row.storedLayoutLocale) {
        Settings::instance()->Application.Locale.set(QString::fromLatin1(row.storedLayoutLocale));
        onChooser([this, typeColumn](ConstSelectingDialog* dialog) {
            tableOf(dialog)->header()->resizeSection(typeColumn, 12);
            stored().TableHeaderState.set(dialog->saveState().headerState);
        });
        chooser.chooseInputRegister(id);
    }
    Settings::instance()->Application.Locale.set(QString::fromLatin1(row.locale));
    auto const rowsLookedAt = onChooser([row, typeColumn](ConstSelectingDialog* dialog) {
        int looked = 0;
        EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
        QTreeWidget* table = tableOf(dialog);
        QHeaderView const* header = table->header();
        EXPECT_EQ(table->headerItem()->text(typeColumn), QString::fromUtf8(row.typeLabel));
        // The section must start at or right of the viewport's left edge and end within its width,
        // so no scrolling is needed. For example, a column at 300 that is 90 wide needs a viewport
        // of at least 390.
        EXPECT_GE(header->sectionViewportPosition(typeColumn), 0);
        EXPECT_LE(header->sectionViewportPosition(typeColumn) + header->sectionSize(typeColumn),
                  table->viewport()->width());
        QFontMetrics const metrics = table->fontMetrics();
        // Every text contains the empty string, so this search returns all groups at every depth.
        for (QTreeWidgetItem* group : treeOf(dialog)->findItems(QString(), Qt::MatchContains | Qt::MatchRecursive)) {
            // Making a group current fills the table with its rows, so the widths and texts below
            // are measured anew for each group.
            treeOf(dialog)->setCurrentItem(group);
            for (int column = 0; column < table->columnCount(); ++column) {
                // The size hint covers the header's own label; the cells are measured separately
                // below.
                EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
                    << table->headerItem()->text(column).toStdString();
            }
            for (int i = 0; i < table->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = table->topLevelItem(i);
                ++looked;
                for (int column = 0; column < table->columnCount(); ++column) {
                    EXPECT_GE(treeTextRoom(table, item, column), metrics.horizontalAdvance(item->text(column)))
                        << item->text(column).toStdString();
                }
            }
        }
        return looked;
    });
    chooser.chooseInputRegister(id);
    QCoreApplication::removeTranslator(&translator);
    // Guards against an empty pass: without rows the loops above would check nothing and still
    // succeed.
    EXPECT_GT(rowsLookedAt->value(), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ChooserInLanguage,
    ::testing::Values(ChooserLanguageCase{"Russian", "ru", "", "Тип"},
                      ChooserLanguageCase{"English", "en", "", "Type"},
                      ChooserLanguageCase{"RussianAfterAnEnglishLayout", "ru", "en", "Тип"},
                      ChooserLanguageCase{"EnglishAfterARussianLayout", "en", "ru", "Type"}),
    ByCaseName());

// Target 13 has no table in the database, which must lead to an empty dialog and not to an
// exception. A click on the disabled OK button does nothing, so the dialog is still visible
// afterwards, and the id stays 5 once it is rejected.
TEST_F(RegisterConstantChooserTest, ATargetWithoutATableGivesAnEmptyDialog)
{
    diagram.newFile(13);
    onChooser([](ConstSelectingDialog* dialog) {
        EXPECT_EQ(treeOf(dialog)->topLevelItemCount(), 0);
        EXPECT_EQ(tableOf(dialog)->topLevelItemCount(), 0);
        EXPECT_FALSE(okButtonOf(dialog)->isEnabled());
        okButtonOf(dialog)->click();
        EXPECT_TRUE(dialog->isVisible());
    });
    unsigned int id = 5;
    EXPECT_FALSE(chooser.chooseInputRegister(id));
    EXPECT_EQ(id, 5u);
}

namespace {

// A target table in the layout of the supplied database with one register row whose address is
// given as SQL text.
QStringList targetWithRegisterAddress(QString const& address)
{
    // The table's name ends in the target number, so it is read for a diagram made with
    // newFile(2). Row 1 is a group at the top level, and row 10 is a register whose ParentID of 1
    // puts it in that group. The address replaces %1 without quotes, so SQLite takes it as a
    // number.
    return {
        QStringLiteral("CREATE TABLE target2 (ID INTEGER, ParentID INTEGER, IsGroup INTEGER, IsAddress INTEGER, "
                       "Name_ru TEXT, Name_en TEXT, ShortName_ru TEXT, ShortName_en TEXT, Value INTEGER, "
                       "RO INTEGER, BIT INTEGER, PERM INTEGER, RecNum INTEGER);"),
        QStringLiteral("INSERT INTO target2 VALUES (1, 0, 1, 1, 'Группа', 'Group', NULL, NULL, NULL, NULL, NULL, NULL, 1);"),
        QStringLiteral("INSERT INTO target2 VALUES (10, 1, 0, 1, 'Регистр', 'Register', 'Р', 'R', %1, 1, 0, 0, 1);")
            .arg(address),
    };
}

} // namespace

// The address 70000 is above 65535, the largest value of 16 bits, so reading the table throws. No
// answer is registered because no dialog gets as far as being shown.
TEST(RegisterConstantChooserBrokenDatabase, AFailedReadIsThrownAndNothingIsKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("broken.sqlite"));
    runSqlite(path, targetWithRegisterAddress(QStringLiteral("70000")));
    // Qt keeps database connections in one list by name, so each test takes a unique name. Being
    // declared after the directory, the database is destroyed before the directory and its file
    // are removed.
    Database database(path, uniqueConnectionName());
    // This test does without the fixture, so it clears the shared settings itself, and clears them
    // again at the end to leave nothing behind for later tests.
    Settings::instance()->load(QJsonObject());
    Settings::instance()->Application.Locale.set(QStringLiteral("ru"));
    QWidget window;
    Diagram diagram;
    diagram.newFile(2);
    RegisterConstantChooser chooser(&diagram, &window, &database);

    unsigned int id = noRecord;
    EXPECT_THROW(chooser.chooseInputRegister(id), Database::ExceptionIntConversionFailed);
    EXPECT_TRUE(window.findChildren<ConstSelectingDialog*>().isEmpty());
    // The second call must read the table again and throw again. If a half-built dialog had been
    // kept from the first failure, this call would open it instead.
    EXPECT_THROW(chooser.chooseInputRegister(id), Database::ExceptionIntConversionFailed);
    EXPECT_EQ(id, noRecord);
    Settings::instance()->load(QJsonObject());
}

// 65535 is the largest address that fits 16 bits and is read without an exception, next to the
// 70000 refused above.
TEST(RegisterConstantChooserOwnDatabase, ReadsTheDatabaseItIsGiven)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString const path = dir.filePath(QStringLiteral("small.sqlite"));
    runSqlite(path, targetWithRegisterAddress(QStringLiteral("65535")));
    Database database(path, uniqueConnectionName());
    Settings::instance()->load(QJsonObject());
    Settings::instance()->Application.Locale.set(QStringLiteral("ru"));
    QWidget window;
    Diagram diagram;
    diagram.newFile(2);
    RegisterConstantChooser chooser(&diagram, &window, &database);

    pickOnChooser(QStringLiteral("Группа"), QStringLiteral("Регистр"));
    unsigned int id = noRecord;
    EXPECT_TRUE(chooser.chooseInputRegister(id));
    // The result is the ID column of the chosen row, 10, and not its address, 65535.
    EXPECT_EQ(id, 10u);
    Settings::instance()->load(QJsonObject());
}
