// The uploader maker dialog offscreen: the parameter table with its JSON and text forms, the
// parameter editor and the value dialog, import, export and clearing, and making uploaders with
// the messages the user sees.

#include "CaseName.h"
#include "DiagnosticLinesShown.h"
#include "FileFaults.h"
#include "FileKinds.h"
#include "FileMode.h"
#include "FileSizeLimit.h"
#include "LanguageCaseName.h"
#include "LongNames.h"
#include "ModalWatch.h"
#include "OrdinaryFileRights.h"
#include "TestFiles.h"

#include "filefailure/PathDisplay.h"

#include "settings/Language.h"
#include "settings/ParametersText.h"
#include "settings/Settings.h"
#include "settings/Translator.h"
#include "sfx/MakerDialog.h"
#include "sfx/ValueEditingDialog.h"

#include "StubPayload.h"
#include "tests/kxapi/kvx/KvxFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>

#include <functional>
#include <memory>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

using Sfx::MakerDialog;

QJsonValue json(char const* text)
{
    return QJsonDocument::fromJson(text).object();
}

// QJsonObject keeps its keys sorted, so equal tables give equal text and the expected strings list
// their keys in alphabetical order: Index, Name, Values.
std::string compact(QJsonValue const& value)
{
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact).toStdString();
}

// Looks the widget up by object name, so renaming one in the dialog breaks the tests here. EXPECT
// is used because ASSERT needs a function that returns void; the missing name is reported before
// the pointer is used.
template <class T>
T* child(QWidget* parent, char const* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class MakerDialogTest : public ::testing::Test {
protected:
    // The stub the uploaders are built on lies beside the test program.
    MakerDialogTest() { input.stub = QCoreApplication::applicationDirPath() + "/kxsfx"; }

    // Call it after `input` is filled: the dialog shows the table that the record holds when it is
    // opened.
    std::unique_ptr<MakerDialog> open()
    {
        auto dialog = std::make_unique<MakerDialog>(&input, nullptr);
        dialog->setDeviceNames({{11, "KV-11"}, {2, "KV-2"}});
        return dialog;
    }

    // The dialog gets a pointer to this record and writes its state back when it finishes. As a
    // member it outlives the dialogs, which are locals of the tests.
    Sfx::MakerInput input;
};

// The table's JSON form through the dialog and back, and the parameters text it gives.
struct TableRow {
    char const* name;
    // The table as the settings hold it, which may contain values the dialog does not accept.
    char const* stored;
    // The table as the dialog gives it back, with unusable elements gone and numbers brought into
    // range.
    char const* json;
    // The parameters text: comment, vertical tab, then one line for each parameter and each of its
    // values.
    QByteArray text;
};

void PrintTo(TableRow const& row, std::ostream* os)
{
    *os << row.name;
}

class MakerDialogTable : public MakerDialogTest, public ::testing::WithParamInterface<TableRow> {};

TEST_P(MakerDialogTable, KeepsTheTableAndWritesItsText)
{
    input.properties = json(GetParam().stored);
    auto dialog = open();
    // An empty stored comment starts as the date and time; the table's own comment is wanted here.
    if (input.properties.toObject().value("Comment").toString().isEmpty())
        child<QTextEdit>(dialog.get(), "commentTextEdit")->clear();
    EXPECT_EQ(compact(dialog->propertiesJson()), GetParam().json);
    EXPECT_EQ(dialog->parametersText(), GetParam().text);
    // The text reads back into the same table.
    ASSERT_TRUE(dialog->importFile(GetParam().text));
    EXPECT_EQ(dialog->parametersText(), GetParam().text);
}

// A parameter's line ends in 0 for a number and 1 for a list, and each list value follows on a
// line with the same index. Values are clamped to 0..65535: 70000 becomes 65535 and -5 becomes 0.
// A value of 2.5 becomes 0, while an index of 4.9 is cut to 4. Indexes outside 0..15 or given as a
// string are dropped, and so are values without a name or a number.
INSTANTIATE_TEST_SUITE_P(Cases, MakerDialogTable, ::testing::Values(
    TableRow{"Empty", R"({"Comment":"","Parameters":[]})", R"({"Comment":"","Parameters":[]})",
             QByteArray("\v\n", 2)},
    TableRow{"NumberAndList",
             R"({"Comment":"One line","Parameters":[{"Index":0,"Name":"Speed"},)"
             R"({"Index":3,"Name":"Mode","Values":[{"Name":"Slow","Value":1},{"Name":"Fast","Value":2}]}]})",
             R"({"Comment":"One line","Parameters":[{"Index":0,"Name":"Speed"},)"
             R"({"Index":3,"Name":"Mode","Values":[{"Name":"Slow","Value":1},{"Name":"Fast","Value":2}]}]})",
             "One line\v\n0\tSpeed\t0\n3\tMode\t1\n3\tSlow\t1\n3\tFast\t2\n"},
    TableRow{"TwoLineCommentInCrLf", R"({"Comment":"first\nsecond","Parameters":[]})",
             R"({"Comment":"first\nsecond","Parameters":[]})", "first\r\nsecond\v\n"},
    TableRow{"ListWithoutValues", R"({"Comment":"","Parameters":[{"Index":15,"Name":"L","Values":[]}]})",
             R"({"Comment":"","Parameters":[{"Index":15,"Name":"L","Values":[]}]})", "\v\n15\tL\t1\n"},
    TableRow{"BoundaryValues",
             R"({"Comment":"","Parameters":[{"Index":1,"Name":"B","Values":[{"Name":"lo","Value":0},{"Name":"hi","Value":65535}]}]})",
             R"({"Comment":"","Parameters":[{"Index":1,"Name":"B","Values":[{"Name":"lo","Value":0},{"Name":"hi","Value":65535}]}]})",
             "\v\n1\tB\t1\n1\tlo\t0\n1\thi\t65535\n"},
    TableRow{"ValuesOutsideTheRangeAreClamped",
             R"({"Comment":"","Parameters":[{"Index":2,"Name":"C","Values":[{"Name":"big","Value":70000},{"Name":"neg","Value":-5}]}]})",
             R"({"Comment":"","Parameters":[{"Index":2,"Name":"C","Values":[{"Name":"big","Value":65535},{"Name":"neg","Value":0}]}]})",
             "\v\n2\tC\t1\n2\tbig\t65535\n2\tneg\t0\n"},
    TableRow{"AFractionLeavesAsZero",
             R"({"Comment":"","Parameters":[{"Index":2,"Name":"C","Values":[{"Name":"half","Value":2.5}]}]})",
             R"({"Comment":"","Parameters":[{"Index":2,"Name":"C","Values":[{"Name":"half","Value":0}]}]})",
             "\v\n2\tC\t1\n2\thalf\t0\n"},
    TableRow{"UnusableElementsAreLeftOut",
             R"({"Comment":7,"Parameters":[{"Index":16,"Name":"X"},{"Index":"1"},{"Index":-1},5,)"
             R"({"Index":4.9,"Name":"Four","Values":[{"Name":"a"},{"Value":3},{"Name":"b","Value":4}]}]})",
             R"({"Comment":"","Parameters":[{"Index":4,"Name":"Four","Values":[{"Name":"b","Value":4}]}]})",
             "\v\n4\tFour\t1\n4\tb\t4\n"},
    TableRow{"ControlCharactersInNamesBecomeSpaces",
             "{\"Comment\":\"\",\"Parameters\":[{\"Index\":0,\"Name\":\"a\\tb\\nc\\u0007d\\u0000e\",\"Values\":"
             "[{\"Name\":\"v\\u000bw\\rx\",\"Value\":1}]}]}",
             R"({"Comment":"","Parameters":[{"Index":0,"Name":"a b c d e","Values":[{"Name":"v\u000bw\rx","Value":1}]}]})",
             "\v\n0\ta b c d e\t1\n0\tv w x\t1\n"},
    TableRow{"CyrillicNames",
             R"({"Comment":"Насос","Parameters":[{"Index":9,"Name":"Режим насоса","Values":[{"Name":"Ручной","Value":0},{"Name":"Автоматический","Value":65535}]}]})",
             R"({"Comment":"Насос","Parameters":[{"Index":9,"Name":"Режим насоса","Values":[{"Name":"Ручной","Value":0},{"Name":"Автоматический","Value":65535}]}]})",
             "Насос\v\n9\tРежим насоса\t1\n9\tРучной\t0\n9\tАвтоматический\t65535\n"},
    TableRow{"CommentWithBothLanguages", R"({"Comment":"Рус\u0007\nEng","Parameters":[]})",
             R"({"Comment":"Рус\u0007\nEng","Parameters":[]})", "Рус\x07\r\nEng\v\n"}),
    [](auto const& info) { return std::string(info.param.name); });

// The one vertical tab of the text is the separator: one in the comment is written as a line feed,
// a zero byte, which would end the text for the stub, as a blank; the text reads back.
TEST_F(MakerDialogTest, ACommentKeepsTheTextReadable)
{
    input.properties = json("{\"Comment\":\"a\\u000bb\\nc\\u0000d\",\"Parameters\":[]}");
    auto dialog = open();
    QByteArray const text = dialog->parametersText();
    // Only the real line break becomes CR LF. The vertical tab is written as a bare line feed, so
    // one separator is left in the text, and the parser then reads both breaks as line feeds.
    EXPECT_EQ(text, QByteArray("a\nb\r\nc d\v\n"));
    EXPECT_EQ(Sfx::parseParametersText(text).toObject().value("Comment").toString(), "a\nb\nc d");
}

TEST_F(MakerDialogTest, ANullSettingLeavesEveryRowOff)
{
    // A null value, as opposed to an object with an empty list: nothing was stored at all.
    input.properties = QJsonValue();
    auto dialog = open();
    QJsonObject const stored = dialog->propertiesJson().toObject();
    EXPECT_TRUE(stored.value("Parameters").toArray().isEmpty());
    // With no stored comment the comment starts with the date and time.
    EXPECT_EQ(stored.value("Comment").toString().size(), 16);
}

TEST_F(MakerDialogTest, AnIdOfSixteenIsReadAndLeftOut)
{
    auto dialog = open();
    // The import succeeds although index 16 has no row: the rows run from 0 to 15, so "Big" is
    // dropped and "Two" is kept.
    ASSERT_TRUE(dialog->importFile("\v\n16\tBig\t0\n2\tTwo\t0\n"));
    EXPECT_EQ(compact(dialog->propertiesJson()), R"({"Comment":"","Parameters":[{"Index":2,"Name":"Two"}]})");
}

TEST_F(MakerDialogTest, AnInvalidImportLeavesTheTable)
{
    input.properties = json(R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
    auto dialog = open();
    // Set up before the import, so that it collects the line the failing parser reports.
    DiagnosticLinesShown const shown;
    EXPECT_FALSE(dialog->importFile("no vertical tab"));
    EXPECT_EQ(shown.lines(), QStringList(QStringLiteral("sfx error: invalid count of \\v characters")));
    // The stored table is compared once more, because a failed import may not clear it before the
    // new text has proved readable.
    EXPECT_EQ(compact(dialog->propertiesJson()), R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
}

TEST_F(MakerDialogTest, TheParametersFileHoldsTheText)
{
    input.properties = json(R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
    auto dialog = open();
    QString name;
    {
        // The temporary file lives as long as this pointer, hence the inner block: the name is
        // kept outside to see that the file goes with it.
        std::unique_ptr<QTemporaryFile> file = dialog->writeParametersFile();
        name = file->fileName();
        // Read through a second QFile, which sees only what has really left the writer's buffer.
        QFile written(name);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), QByteArray("c\v\n1\tOne\t0\n"));
    }
    EXPECT_FALSE(QFile::exists(name));
}

// A disk that is full takes the file's bytes into its buffer and fails only when they are flushed.
TEST_F(MakerDialogTest, AParametersFileThatCannotBeWrittenFails)
{
    input.properties = json(R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
    auto dialog = open();
    // With a limit of 0 not one byte can be written. It is set after the dialog was opened, so
    // that only writing the parameters file meets it.
    FileSizeLimit const full(0);
    EXPECT_THROW(dialog->writeParametersFile(), Sfx::Exception);
}

TEST_F(MakerDialogTest, RowTitlesShowTheEnabledParameters)
{
    auto dialog = open();
    auto* list = child<QListWidget>(dialog.get(), "tableListWidget");
    // The list has its 16 rows from the start; enabling a parameter changes a row's title and font
    // but adds none.
    ASSERT_EQ(list->count(), 16);
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("Параметр 0"));
    EXPECT_EQ(list->item(15)->text(), QString::fromUtf8("Параметр 15"));
    dialog->setPropertyEnabled(3, true);
    EXPECT_EQ(list->item(3)->text(), QString::fromUtf8("Параметр 3 (включен)"));
    // On Qt 5's scale 75 is the bold weight and 50, checked below, the normal one.
    EXPECT_EQ(list->item(3)->font().weight(), 75);
    dialog->setPropertyEnabled(3, false);
    EXPECT_EQ(list->item(3)->text(), QString::fromUtf8("Параметр 3"));
    EXPECT_EQ(list->item(3)->font().weight(), 50);
}

TEST_F(MakerDialogTest, TheEditorFollowsTheCurrentParameter)
{
    auto dialog = open();
    auto* list = child<QListWidget>(dialog.get(), "tableListWidget");
    auto* group = child<QGroupBox>(dialog.get(), "propertyGroupBox");
    auto* name = child<QLineEdit>(dialog.get(), "nameLineEdit");
    auto* type = child<QComboBox>(dialog.get(), "propertyTypeComboBox");
    auto* tree = child<QTreeWidget>(dialog.get(), "tableWidget");
    // The row comes first: the group box, the name and the type edit whichever parameter is
    // current.
    list->setCurrentRow(2);
    group->setChecked(true);
    name->setText("Mode\twith tab");
    // The tab separates the fields of the parameters text, so the editor turns it into a space as
    // soon as it is entered.
    EXPECT_EQ(name->text(), "Mode with tab");
    // Index 1 is the list type, which has values; index 0 is a plain number.
    type->setCurrentIndex(1);
    // Added out of order on purpose, so that keeping the order can be told from sorting below.
    for (char const* value : {"c", "a", "b"})
        dialog->addPropertyValue(2, value, "1");
    // Going to an untouched parameter must empty the editor, and coming back must bring the values
    // again in the order they were added.
    list->setCurrentRow(5);
    EXPECT_FALSE(group->isChecked());
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    list->setCurrentRow(2);
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "c");
    EXPECT_EQ(tree->topLevelItem(2)->text(0), "b");
    EXPECT_EQ(type->currentIndex(), 1);

    // Number and back keeps the values.
    type->setCurrentIndex(0);
    type->setCurrentIndex(1);
    EXPECT_EQ(tree->topLevelItemCount(), 3);

    // Sorts c, a, b by name into a, b, c; the values are equal, so the name alone decides.
    dialog->sortCurrentPropertyValues();
    // No comment was stored, so it began with the date and time. The expected text takes it from
    // the editor instead of guessing it.
    EXPECT_EQ(dialog->parametersText(), QByteArray("\v\n2\tMode with tab\t1\n2\ta\t1\n2\tb\t1\n2\tc\t1\n").prepend(
                                            child<QTextEdit>(dialog.get(), "commentTextEdit")
                                                ->toPlainText().toUtf8()));
}

TEST_F(MakerDialogTest, ValueButtonsFollowTheCurrentValue)
{
    auto dialog = open();
    auto* tree = child<QTreeWidget>(dialog.get(), "tableWidget");
    auto enabled = [&](char const* name) { return child<QPushButton>(dialog.get(), name)->isEnabled(); };
    dialog->setPropertyEnabled(0, true);
    // The buttons for values matter only for a list, so the type is set to 1 first.
    dialog->setPropertyType(0, 1);
    EXPECT_TRUE(enabled("addLinePushButton"));
    EXPECT_FALSE(enabled("changeLinePushButton"));
    EXPECT_FALSE(enabled("sortPushButton"));
    dialog->addPropertyValue(0, "one", "1");
    tree->setCurrentItem(tree->topLevelItem(0));
    // A single value can be neither sorted nor moved, even when it is the current one.
    EXPECT_FALSE(enabled("sortPushButton"));
    EXPECT_FALSE(enabled("upPushButton"));
    EXPECT_FALSE(enabled("downPushButton"));
    dialog->addPropertyValue(0, "two", "2");
    tree->setCurrentItem(tree->topLevelItem(0));
    // With two values the first can only go down and the second only up; sorting is possible from
    // two on.
    EXPECT_TRUE(enabled("downPushButton"));
    EXPECT_TRUE(enabled("sortPushButton"));
    EXPECT_FALSE(enabled("upPushButton"));
    tree->setCurrentItem(tree->topLevelItem(1));
    EXPECT_TRUE(enabled("upPushButton"));
    EXPECT_FALSE(enabled("downPushButton"));

    dialog->raiseCurrentPropertyValue();
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "two");
    // The current item moves along with the raised value, so a repeated raise, or the deletion
    // below, acts on the same value.
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    // endsWith, because the text begins with the comment, here the date and time.
    EXPECT_TRUE(dialog->parametersText().endsWith("0\ttwo\t2\n0\tone\t1\n"));
    dialog->deleteCurrentPropertySelection();
    EXPECT_EQ(tree->topLevelItemCount(), 1);
}

TEST_F(MakerDialogTest, TheValueDialogAddsAndEditsValues)
{
    auto dialog = open();
    auto* tree = child<QTreeWidget>(dialog.get(), "tableWidget");
    dialog->setPropertyType(0, 1);
    // The answer is arranged before the call that opens the dialog: that call does not return
    // until the modal dialog is closed.
    answerNextModal([](QWidget* modal) {
        auto* values = qobject_cast<Sfx::ValueEditingDialog*>(modal);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values->windowTitle(), QString::fromUtf8("Добавить значение"));
        values->setName("Fast");
        // The dialog itself clamps to 65535, so a larger number never reaches the table.
        values->setValue(70000);
        EXPECT_EQ(values->value(), 65535);
        values->accept();
    });
    dialog->addCurrentPropertyValue();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(1), "65535");

    // Editing acts on the current item, so the new value has to be selected first.
    tree->setCurrentItem(tree->topLevelItem(0));
    answerNextModal([](QWidget* modal) {
        auto* values = qobject_cast<Sfx::ValueEditingDialog*>(modal);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values->name(), "Fast");
        EXPECT_EQ(values->value(), 65535);
        values->setValue(7);
        // Rejecting drops the 7 that was entered; the table must still show 65535.
        values->reject();
    });
    dialog->editCurrentPropertyValue();
    EXPECT_EQ(tree->topLevelItem(0)->text(1), "65535");
}

TEST_F(MakerDialogTest, ClearAllAsksAndEmptiesTheTable)
{
    input.properties = json(R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
    auto dialog = open();
    // Clearing asks first, and the table is emptied on Yes.
    answerNextModal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Yes)->click();
    });
    dialog->clearAllClicked();
    EXPECT_EQ(compact(dialog->propertiesJson()), R"({"Comment":"","Parameters":[]})");
    // The row's title font goes back to normal too, so the list does not go on marking a parameter
    // that is gone.
    EXPECT_EQ(child<QListWidget>(dialog.get(), "tableListWidget")->item(1)->font().weight(), 50);
}

TEST_F(MakerDialogTest, FinishingStoresTheStateInTheRecord)
{
    input.kvx = "/x/firmware.kvx";
    input.sfx = "/x/out.exe";
    // The opposite of what the check box is set to below, so that the stored value can only come
    // from the dialog.
    input.optimise = false;
    auto dialog = open();
    child<QCheckBox>(dialog.get(), "checkBoxDiagramOptimization")->setChecked(true);
    dialog->setPropertyEnabled(4, true);
    dialog->setPropertyName(4, "Four");
    // A name for a parameter that is not enabled. It is not stored, which leaves one parameter in
    // the count below.
    dialog->setPropertyName(5, "Not used");
    // Closing by reject stores the state as well: the table, the optimisation and the paths are
    // kept without an uploader being made.
    dialog->reject();
    EXPECT_TRUE(input.optimise);
    EXPECT_EQ(input.kvx, "/x/firmware.kvx");
    EXPECT_EQ(input.sfx, "/x/out.exe");
    EXPECT_EQ(input.properties.toObject().value("Parameters").toArray().size(), 1);
}

// Making uploaders: the file dialog, the messages, and the uploader the stub reads.
class MakerDialogMake : public MakerDialogTest {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Arranges the answer to the next save dialog and returns the chosen path, so that a test can
    // name the file in the same statement.
    QString answerSave(QString const& file)
    {
        // Shared, because the handler runs after this function has returned; the title is empty
        // until the dialog has really appeared.
        auto title = std::make_shared<QString>();
        answerNextModal([file, title](QWidget* modal) {
            *title = modal->windowTitle();
            chooseInFileDialog(modal, file);
        });
        // Kept in the order the answers were arranged, so titles.front() belongs to the first save
        // dialog.
        titles.push_back(title);
        return file;
    }

    // Answers the next message box, passing over a file dialog that comes first.
    void answerMessage()
    {
        answerNextModal(
            [this](QWidget* modal) {
                // The cast needs no check here: the second function lets only message boxes
                // through.
                auto* box = static_cast<QMessageBox*>(modal);
                messages << box->text();
                box->accept();
            },
            [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; });
    }

    QTemporaryDir folder;
    // The window titles of the save dialogs answered by answerSave.
    std::vector<std::shared_ptr<QString>> titles;
    // The texts of the message boxes answered, in the order they were shown. An empty list proves
    // that nothing was reported.
    QStringList messages;
};

TEST_F(MakerDialogMake, WritesTheUploaderAndSaysSo)
{
    kxapi::test::ScratchFile kvx{kxapi::test::kvxText(kxapi::test::patternBytes(300, 2), 0, "0510000100120000C000")};
    input.kvx = QString::fromStdString(kvx.path());
    input.properties = json(R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
    auto dialog = open();
    // Both answers are arranged before makeSfx is called, in the order the boxes come up.
    QString const output = answerSave(folder.filePath("made.exe"));
    // The information box follows the save dialog.
    answerMessage();
    dialog->makeSfx();
    // The title already names the device, so the type is read from the system software before the
    // user is asked for a file.
    EXPECT_EQ(*titles.front(), QString::fromUtf8("Сохранить SFX файл (KV-11)"));
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Файл SFX успешно создан.\nТип устройства: KV-11")});
    // No wait cursor may be left over once the work is done; the tests for failures and for
    // cancelling check the same.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    auto payload = std::make_unique<kxsfx::StubPayload>();
    ASSERT_EQ(payload->loadFile(output.toStdString()), 0);
    EXPECT_STREQ(payload->parametersText(), "c\v\n1\tOne\t0\n");
    // The path of the new uploader is looked for in the record after the dialog has finished, when
    // its state is written back.
    dialog->reject();
    EXPECT_EQ(input.sfx, output);
}

// Exporting onto a full disk says so and keeps the file that was there.
TEST_F(MakerDialogMake, AnExportThatCannotBeWrittenFailsAndKeepsTheOldFile)
{
    QString const target = folder.filePath("tables.txt");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The 10 is the length of "old tables", so a short write fails here and not in the
        // comparison at the end.
        ASSERT_EQ(old.write("old tables"), 10);
    }
    input.properties = json(R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
    auto dialog = open();
    // The target exists, so the helper also has to agree to replacing it.
    answerNextModal([target](QWidget* modal) { chooseReplacingInFileDialog(modal, target); });
    answerMessage();
    {
        // In a block of its own, so that the limit covers the export alone and is lifted before
        // the checks.
        FileSizeLimit const full(0);
        dialog->exportTables();
    }
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Во время экспорта произошла ошибка.\nФайл: %1\n"
                                                      "Причина: файл превышает допустимый размер.")
                                        .arg(PathDisplay::wrappable(target))});
    // The failed export must not have emptied or shortened the file, and the listing below shows
    // that no partly written file was left next to it.
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old tables"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"tables.txt"});
}

// The exported text replaces a file of a name up to the system's limit, in both scripts, with
// nothing left beside it, and keeps the replaced file's mode.
TEST_F(MakerDialogMake, AnExportReplacesLongNamesAndKeepsTheMode)
{
    input.properties = json(R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
    auto dialog = open();
    int row = 0;
    // Names of 255 bytes are the longest that common Linux file systems take. A helper file named
    // after the target with something added would fail here: 250 bytes and a suffix of 6 make 256.
    for (int bytes = 250; bytes <= 255; ++bytes) {
        // A Cyrillic letter takes two bytes in UTF-8, so the limit is met with about half as many
        // characters.
        for (bool const cyrillic : {false, true}) {
            // A folder for each run, so that the count of files below has to be exactly 1.
            QString const rowFolder = folder.filePath(QString::number(row));
            ASSERT_TRUE(QDir().mkdir(rowFolder));
            QString const target = writeTestFile(rowFolder + '/' + longNameOfBytes(bytes, cyrillic, ".txt"), "old tables");
            // The twelve runs go round the four modes, so each mode is met three times; the Latin
            // names get 0600 and 0644, the Cyrillic ones 0700 and 0755.
            mode_t const mode = std::array<mode_t, 4>{0600, 0700, 0644, 0755}[row++ % 4];
            ASSERT_TRUE(setFileMode(target, mode));
            answerNextModal([target](QWidget* modal) { chooseReplacingInFileDialog(modal, target); });
            // No answer to a message box is arranged: a successful export shows none.
            dialog->exportTables();
            SCOPED_TRACE(target.toStdString());
            EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
            QFile written(target);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_EQ(written.readAll(), QByteArray("c\v\n1\tOne\t0\n"));
            // Hidden files are counted too, since a leftover helper file might have a name that
            // begins with a dot.
            EXPECT_EQ(QDir(rowFolder).entryList(QDir::Files | QDir::Hidden).size(), 1);
            EXPECT_EQ(fileModeOf(target), mode);
        }
    }
}

// On a real full disk (where the machine allows one) the old file stays byte for byte, with its
// mode, and the box names the file and the reason.
TEST_F(MakerDialogMake, AnExportOntoAFullDiskKeepsTheOldFile)
{
    FileFaults faults;
    QString const disk = faults.smallDisk(folder.path());
    if (disk.isEmpty())
        GTEST_SKIP() << faults.whyNoDisk();
    // Written while the disk still has room; the disk is filled only afterwards.
    QString const target = writeTestFile(disk + QStringLiteral("/tables.txt"), "old tables");
    // A mode that differs from the usual 0644, so that a file made anew would stand out in the
    // last check.
    ASSERT_TRUE(setFileMode(target, 0640));
    ASSERT_TRUE(faults.disk->fill());
    // Taken after the disk was filled, so that whatever fills it counts as having been there.
    QStringList const before = folderContents(disk);
    input.properties = json(R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
    auto dialog = open();
    answerNextModal([target](QWidget* modal) { chooseReplacingInFileDialog(modal, target); });
    answerMessage();
    dialog->exportTables();
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Во время экспорта произошла ошибка.\nФайл: %1\n"
                                                      "Причина: на диске нет места.")
                                        .arg(PathDisplay::wrappable(target))});
    EXPECT_EQ(folderContents(disk), before);
    EXPECT_EQ(fileModeOf(target), 0640u);
}

// An import that fails names the file: with the reason where it cannot be read or names no regular
// file (a named pipe or a device is not opened, which would hold the dialog), alone where it
// holds no parameters text; the table stays as it was.
TEST_F(MakerDialogMake, AnImportThatFailsNamesTheFile)
{
    input.properties = json(R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
    auto dialog = open();
    // The first file goes away once chosen: a file dialog lets no missing file be chosen.
    QString const missing = writeTestFile(folder.filePath("missing.txt"), "\v\n");
    QString const notes = writeTestFile(folder.filePath("notes.txt"), "no vertical tab");
    QString const pipe = folder.filePath("pipe.txt");
    ASSERT_TRUE(makeNamedPipe(pipe));
    // Set up once the pipe exists and kept to the end of the test, so it covers the import that
    // names the pipe.
    NamedPipeReaderWatch const pipeWatch(pipe);
    QString const device = folder.filePath("null.txt");
    ASSERT_TRUE(makeLinkToTheNullDevice(device));
    for (QString const& path : {missing, notes, pipe, device}) {
        answerNextModal(
            [path, missing](QWidget* modal) {
                chooseInFileDialog(modal, path);
                // Removed inside the handler, after the choice and before the import opens it, so
                // the import meets a file that has just vanished.
                if (path == missing) {
                    EXPECT_TRUE(QFile::remove(missing));
                }
            },
            [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; });
        // Arranged as the second answer: the file dialog comes first, the message about the
        // failure after it.
        answerMessage();
        dialog->importTables();
    }
    // One message for each file, in the order of the loop. The notes could be read, so their
    // message ends with the file's name and gives no reason.
    EXPECT_EQ(messages,
              (QStringList{QString::fromUtf8("Во время импорта произошла ошибка.\nФайл: %1\n"
                                             "Причина: файл не существует.")
                               .arg(PathDisplay::wrappable(missing)),
                           QString::fromUtf8("Во время импорта произошла ошибка.\nФайл: %1")
                               .arg(PathDisplay::wrappable(notes)),
                           QString::fromUtf8("Во время импорта произошла ошибка.\nФайл: %1\n"
                                             "Причина: по этому пути находится именованный канал, а не файл.")
                               .arg(PathDisplay::wrappable(pipe)),
                           QString::fromUtf8("Во время импорта произошла ошибка.\nФайл: %1\n"
                                             "Причина: по этому пути находится устройство, а не файл.")
                               .arg(PathDisplay::wrappable(device))}));
    EXPECT_EQ(compact(dialog->propertiesJson()),
              R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
}

TEST_F(MakerDialogMake, AnExportWritesTheParametersText)
{
    QString const target = folder.filePath("tables.txt");
    input.properties = json(R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
    auto dialog = open();
    answerSave(target);
    dialog->exportTables();
    EXPECT_TRUE(messages.isEmpty());
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("c\v\n1\tOne\t0\n"));
    // The folder of the export is in the record right away, without the dialog having been closed,
    // unlike the path of an uploader.
    EXPECT_EQ(input.exportImportPath, folder.path());
}

// A failure of making an uploader says, in the dialog's language, which file and why: below the
// failure's own lines the box names the file and the system's reason. The files are refused as an
// ordinary user is refused (also under root), the full disk is a real one where the machine allows
// it, and an uploader that was there keeps its bytes, with nothing left beside it.
struct MakeBoxScene {
    // The case's folder, with the system software "line.kvx" and the old uploader "out.exe".
    QString folder;
    QString kvx;
    // The stub the dialog builds on; it starts as the real one, and rows replace it to make
    // reading it fail.
    QString stub;
    // What is chosen in the save dialog, not what the record holds as the last uploader.
    QString output;
    // The file the box names.
    QString failed;
    // Done once the output was chosen in the save dialog.
    std::function<void()> afterChoosing;
    // Kept in the scene, so that permissions, limits and disks last beyond arrange and through the
    // making of the uploader.
    FileFaults faults;
    // Set where a path names a named pipe, which nothing may wait on.
    std::unique_ptr<NamedPipeReaderWatch> pipeWatch;

    QString in(char const* name) const { return folder + QLatin1Char('/') + QLatin1String(name); }

    // `path` made a named pipe, as the failed file.
    void namedPipe(QString& path, char const* name)
    {
        // Redirects the field that was passed in and sets the name expected in the box, both in
        // one assignment.
        failed = path = in(name);
        ASSERT_TRUE(makeNamedPipe(path));
        pipeWatch = std::make_unique<NamedPipeReaderWatch>(path);
    }
};

// One box: how the scene is changed and what the user must then read, in both languages.
struct MakeBoxCase {
    char const* name;
    // Runs after the ordinary files have been written; an empty function leaves a scene that
    // succeeds.
    std::function<void(MakeBoxScene&)> arrange;
    // The box in Russian and in English; %1 is the failed file.
    char const* russian;
    char const* english;
    // Whether the system software reads, so that the save dialog comes.
    bool saveDialog;
    // The row needs permissions that are really enforced and is skipped elsewhere.
    bool permissions;
};

void PrintTo(MakeBoxCase const& row, std::ostream* out)
{
    *out << row.name;
}

// Macros and not constants, because adjacent string literals are joined by the compiler: each row
// writes the common first line and its own rest as one text.
#define MAKE_FAILED_RU "Во время создания SFX произошла ошибка.\n"
#define MAKE_FAILED_EN "An error occurred while creating the SFX.\n"

QByteArray const formerUploader("the uploader of yesterday");

// The system software is read before the save dialog, so rows that spoil it have no save dialog.
// The stub and the output come into play after the choice, so their rows do. Only the texts that
// name a file contain %1.
MakeBoxCase const makeBoxCases[] = {
    {"AWritableUploaderIsReplaced", [](MakeBoxScene&) {}, "Файл SFX успешно создан.\nТип устройства: KV-11",
     "SFX file created successfully.\nDevice type: KV-11", true, false},
    {"EmptyField", [](MakeBoxScene& s) { s.kvx.clear(); }, MAKE_FAILED_RU "Не выбран файл системного ПО.",
     MAKE_FAILED_EN "No firmware file has been chosen.", false, false},
    {"MissingKvx", [](MakeBoxScene& s) { s.failed = s.kvx = s.in("missing.kvx"); },
     MAKE_FAILED_RU "Не удалось прочитать файл.\nФайл: %1\nПричина: файл не существует.",
     MAKE_FAILED_EN "Failed to read file.\nFile: %1\nReason: the file does not exist.", false, false},
    {"KvxIsAFolder",
     [](MakeBoxScene& s) {
         // The folder bears the ending of system software, so the name gives no hint and only a
         // look at the path itself can tell.
         s.failed = s.kvx = s.in("firmware.kvx");
         ASSERT_TRUE(QDir().mkdir(s.kvx));
     },
     MAKE_FAILED_RU "Не удалось прочитать файл.\nФайл: %1\nПричина: по этому пути находится папка.",
     MAKE_FAILED_EN "Failed to read file.\nFile: %1\nReason: this path is a folder.", false, false},
    {"UnreadableKvx",
     [](MakeBoxScene& s) {
         // The file stays in place with its content; reading it is all that is refused.
         s.failed = s.kvx;
         s.faults.keepPermissions(s.kvx, ScopedPermissions::none);
     },
     MAKE_FAILED_RU "Не удалось прочитать файл.\nФайл: %1\nПричина: нет прав на чтение файла.",
     MAKE_FAILED_EN "Failed to read file.\nFile: %1\nReason: no permission to read the file.", false, true},
    // A named pipe or a device is refused before it is opened, which would hold the dialog.
    {"KvxIsANamedPipe", [](MakeBoxScene& s) { s.namedPipe(s.kvx, "pipe.kvx"); },
     MAKE_FAILED_RU "Не удалось прочитать файл.\nФайл: %1\nПричина: по этому пути находится именованный канал, а не файл.",
     MAKE_FAILED_EN "Failed to read file.\nFile: %1\nReason: this path is a named pipe, not a file.", false, false},
    {"KvxIsADevice",
     [](MakeBoxScene& s) {
         s.failed = s.kvx = s.in("null.kvx");
         ASSERT_TRUE(makeLinkToTheNullDevice(s.kvx));
     },
     MAKE_FAILED_RU "Не удалось прочитать файл.\nФайл: %1\nПричина: по этому пути находится устройство, а не файл.",
     MAKE_FAILED_EN "Failed to read file.\nFile: %1\nReason: this path is a device, not a file.", false, false},
    {"StubIsANamedPipe", [](MakeBoxScene& s) { s.namedPipe(s.stub, "kxsfx"); },
     MAKE_FAILED_RU "Не удалось прочитать файл.\nФайл: %1\nПричина: по этому пути находится именованный канал, а не файл.",
     MAKE_FAILED_EN "Failed to read file.\nFile: %1\nReason: this path is a named pipe, not a file.", true, false},
    // The file opens but holds no system software: the file is named, no reason is known.
    {"KvxWithoutSystemSoftware",
     [](MakeBoxScene& s) { s.failed = s.kvx = writeTestFile(s.in("notes.kvx"), "not system software\n"); },
     MAKE_FAILED_RU "Не удалось прочитать файл.\nФайл: %1\nПричина: файл поврежден или не является файлом системного ПО.",
     MAKE_FAILED_EN "Failed to read file.\nFile: %1\nReason: the file is damaged or is not a firmware file.", false,
     false},
    {"MissingStub", [](MakeBoxScene& s) { s.failed = s.stub = s.in("kxsfx"); },
     MAKE_FAILED_RU "Не удалось прочитать файл.\nФайл: %1\nПричина: файл не существует.",
     MAKE_FAILED_EN "Failed to read file.\nFile: %1\nReason: the file does not exist.", true, false},
    {"ReadOnlyUploader",
     [](MakeBoxScene& s) {
         s.failed = s.output;
         s.faults.keepPermissions(s.output, ScopedPermissions::readOnly);
     },
     MAKE_FAILED_RU "Не удалось записать файл.\nФайл: %1\nПричина: файл доступен только для чтения.",
     MAKE_FAILED_EN "Failed to write file.\nFile: %1\nReason: the file is read-only.", true, true},
    {"ReadOnlyFolder",
     [](MakeBoxScene& s) {
         // The uploader itself stays writable, so the refusal has to come from the folder and the
         // text has to say so.
         s.failed = s.output;
         s.faults.keepPermissions(s.folder, ScopedPermissions::readOnlyFolder);
     },
     MAKE_FAILED_RU "Не удалось записать файл.\nФайл: %1\nПричина: папка доступна только для чтения.",
     MAKE_FAILED_EN "Failed to write file.\nFile: %1\nReason: the folder is read-only.", true, true},
    // The folder goes away after it was chosen, as a removable disk does.
    {"FolderThatIsGone",
     [](MakeBoxScene& s) {
         // Beside the case's folder, which stays as it was.
         QString const away = QFileInfo(s.folder).dir().filePath(QStringLiteral("removable"));
         ASSERT_TRUE(QDir().mkdir(away));
         s.failed = s.output = away + QStringLiteral("/out.exe");
         // Renaming takes the folder away in one step. `away` is captured by value, since this
         // function runs long after arrange has returned.
         s.afterChoosing = [away] { ASSERT_TRUE(QDir().rename(away, away + QStringLiteral("-taken-out"))); };
     },
     MAKE_FAILED_RU "Не удалось записать файл.\nФайл: %1\nПричина: папка не существует.",
     MAKE_FAILED_EN "Failed to write file.\nFile: %1\nReason: the folder does not exist.", true, false},
    {"BeyondTheFileSizeLimit",
     [](MakeBoxScene& s) {
         s.failed = s.output;
         // The limit starts only after the choice, so it does not touch what the dialogs do
         // before. The scene is captured by reference and outlives the call, as it belongs to the
         // test body.
         s.afterChoosing = [&s] { s.faults.limitFileSize(4096); };
     },
     MAKE_FAILED_RU "Не удалось записать файл.\nФайл: %1\nПричина: файл превышает допустимый размер.",
     MAKE_FAILED_EN "Failed to write file.\nFile: %1\nReason: the file exceeds the size limit.", true, false},
    {"OnAFullDisk",
     [](MakeBoxScene& s) {
         QString const disk = s.faults.smallDisk(s.folder);
         // Skips from inside arrange, which ends only this function; the test body looks for the
         // skip and returns.
         if (disk.isEmpty())
             GTEST_SKIP() << s.faults.whyNoDisk();
         s.failed = s.output = writeTestFile(disk + QStringLiteral("/out.exe"), formerUploader);
     },
     MAKE_FAILED_RU "Не удалось записать файл.\nФайл: %1\nПричина: на диске нет места.",
     MAKE_FAILED_EN "Failed to write file.\nFile: %1\nReason: the disk is full.", true, false},
    {"OutputIsTheSystemSoftware", [](MakeBoxScene& s) { s.failed = s.output = s.kvx; },
     MAKE_FAILED_RU "Файл SFX не может заменить файл, из которого он создаётся.\nФайл: %1",
     MAKE_FAILED_EN "The SFX file cannot replace a file it is made from.\nFile: %1", true, false},
};

// Runs each row of the table in Russian and in English, with the translator installed for the
// whole program.
class MakerDialogBoxes : public MakerDialogMake,
                         public ::testing::WithParamInterface<std::tuple<MakeBoxCase, QLocale::Language>> {
protected:
    void SetUp() override
    {
        // The base class checks the temporary folder; overriding SetUp would lose that check
        // without this call.
        MakerDialogMake::SetUp();
        // This is the settings object shared by the whole program, not a local one, so the
        // language is set anew for each case.
        setLanguage(Settings::instance(), std::get<1>(GetParam()));
        translator.setSettings(Settings::instance());
        translator.setLanguages({QLocale::Russian, QLocale::English});
        // Before the dialog is opened, so that its texts are made in the chosen language from the
        // beginning.
        QCoreApplication::installTranslator(&translator);
    }
    // Taken out while the translator member still exists, so that later tests get the source texts
    // again.
    void TearDown() override { QCoreApplication::removeTranslator(&translator); }

    MakeBoxCase const& row() const { return std::get<0>(GetParam()); }
    bool russian() const { return std::get<1>(GetParam()) == QLocale::Russian; }

    Translator translator;
};

TEST_P(MakerDialogBoxes, NameTheFileAndTheReasonAndKeepTheOldUploader)
{
    if (row().permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    MakeBoxScene scene;
    scene.folder = folder.filePath("plant");
    ASSERT_TRUE(QDir().mkdir(scene.folder));
    scene.kvx = writeTestFile(scene.in("line.kvx"),
                              QByteArray::fromStdString(kxapi::test::kvxText(
                                  kxapi::test::patternBytes(300, 2), 0, "0510000100120000C000")));
    scene.output = writeTestFile(scene.in("out.exe"), formerUploader);
    scene.stub = input.stub;
    row().arrange(scene);
    // A failed assertion or a skip in arrange leaves only that function, so the rest of the test
    // is stopped here.
    if (IsSkipped() || HasFatalFailure())
        return;
    input.kvx = scene.kvx;
    // A path that is not used for writing: it must still be in the record after a failure and be
    // replaced after a success.
    input.sfx = "/x/before.exe";
    input.stub = scene.stub;
    // Taken when arrange is done, so that files and folders made by the row belong to the expected
    // state.
    QStringList const before = entriesBelow(scene.folder);
    auto dialog = open();
    // Rows that fail on the system software get no answer for a save dialog, since none comes.
    if (row().saveDialog) {
        answerNextModal([&scene](QWidget* modal) {
            auto* save = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(save, nullptr);
            // The user has agreed to replace the file; the next box is the maker's.
            save->setOption(QFileDialog::DontConfirmOverwrite);
            chooseInFileDialog(save, scene.output);
            // Still inside the modal dialog's handler, so the change happens after the choice and
            // before makeSfx goes on to write.
            if (scene.afterChoosing)
                scene.afterChoosing();
        });
    }
    answerMessage();
    dialog->makeSfx();
    // The limit must not outlast the making of the uploader, or it would apply to what the checks
    // below do as well.
    scene.faults.limit.reset();

    QString const expected = QString::fromUtf8(russian() ? row().russian : row().english);
    EXPECT_EQ(
        messages,
        QStringList{scene.failed.isEmpty() ? expected : expected.arg(PathDisplay::wrappable(scene.failed))});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    dialog->reject();
    // An empty `failed` alone does not mean success: the row "EmptyField" names no file either,
    // but it never reaches the save dialog.
    if (scene.failed.isEmpty() && row().saveDialog) {
        auto payload = std::make_unique<kxsfx::StubPayload>();
        EXPECT_EQ(payload->loadFile(scene.output.toStdString()), 0);
        EXPECT_EQ(input.sfx, scene.output);
    } else {
        EXPECT_EQ(entriesBelow(scene.folder), before) << "what was there stays, and nothing beside it";
        EXPECT_EQ(input.sfx, "/x/before.exe");
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, MakerDialogBoxes,
                         ::testing::Combine(::testing::ValuesIn(makeBoxCases),
                                            ::testing::Values(QLocale::Russian, QLocale::English)),
                         ByCaseNameAndLanguage());

TEST_F(MakerDialogMake, CancellingTheSaveDialogMakesNothing)
{
    // Firmware of a type the program does not know, so the refusal comes from the type and not
    // from reading the file.
    kxapi::test::ScratchFile kvx{kxapi::test::kvxText(kxapi::test::patternBytes(300, 2), 0, "0999000100120000C000")};
    input.kvx = QString::fromStdString(kvx.path());
    input.sfx = "/x/before.exe";
    auto dialog = open();
    // An unknown device type is refused before the save dialog, naming the system software.
    answerMessage();
    dialog->makeSfx();
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Во время создания SFX произошла ошибка.\nФайл: %1\nПричина: "
                                                      "системное ПО предназначено для типа устройства, для которого "
                                                      "SFX не создается.")
                                        .arg(PathDisplay::wrappable(input.kvx))});

    kxapi::test::ScratchFile serial{kxapi::test::kvxText(kxapi::test::patternBytes(300, 2), 0, "0300000100120000C000")};
    // Entered in the dialog's own field, because the dialog is already open and the record was
    // read when it was made.
    child<QLineEdit>(dialog.get(), "kvxLineEdit")->setText(QString::fromStdString(serial.path()));
    // The only answer arranged is a rejection of the save dialog; the firmware is a known type
    // this time, so the dialog does come up.
    answerNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    dialog->makeSfx();
    // Still the one message from the refused firmware: cancelling is no failure and shows no box.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    dialog->reject();
    // Neither the refusal nor the cancelled dialog may replace the path of the last uploader, even
    // though the dialog has written its state back.
    EXPECT_EQ(input.sfx, "/x/before.exe");
}

} // namespace
