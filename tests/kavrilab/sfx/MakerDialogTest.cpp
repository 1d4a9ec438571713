// The uploader maker dialog offscreen: the parameter table with its JSON and text forms, the
// parameter editor and the value dialog, import, export and clearing, and making uploaders with
// the messages the user sees.

#include "CaseName.h"
#include "FileSizeLimit.h"
#include "ModalWatch.h"

#include "settings/ParametersText.h"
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

#include <memory>
#include <ostream>

namespace {

using Sfx::MakerDialog;

QJsonValue json(char const* text)
{
    return QJsonDocument::fromJson(text).object();
}

std::string compact(QJsonValue const& value)
{
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact).toStdString();
}

template <class T>
T* child(QWidget* parent, char const* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

class MakerDialogTest : public ::testing::Test {
protected:
    MakerDialogTest() { input.stub = QCoreApplication::applicationDirPath() + "/kxsfx"; }

    std::unique_ptr<MakerDialog> open()
    {
        auto dialog = std::make_unique<MakerDialog>(&input, nullptr);
        dialog->setDeviceNames({{11, "KV-11"}, {2, "KV-2"}});
        return dialog;
    }

    Sfx::MakerInput input;
};

// The table's JSON form through the dialog and back, and the parameters text it gives.
struct TableRow {
    char const* name;
    char const* stored;
    char const* json;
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
    TableRow{"CommentWithBothLanguages", R"({"Comment":"Рус\u0007\nEng","Parameters":[]})",
             R"({"Comment":"Рус\u0007\nEng","Parameters":[]})", "Рус\x07\r\nEng\v\n"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(MakerDialogTest, ANullSettingLeavesEveryRowOff)
{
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
    ASSERT_TRUE(dialog->importFile("\v\n16\tBig\t0\n2\tTwo\t0\n"));
    EXPECT_EQ(compact(dialog->propertiesJson()), R"({"Comment":"","Parameters":[{"Index":2,"Name":"Two"}]})");
}

TEST_F(MakerDialogTest, AnInvalidImportLeavesTheTable)
{
    input.properties = json(R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
    auto dialog = open();
    EXPECT_FALSE(dialog->importFile("no vertical tab"));
    EXPECT_EQ(compact(dialog->propertiesJson()), R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
}

TEST_F(MakerDialogTest, TheParametersFileHoldsTheText)
{
    input.properties = json(R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
    auto dialog = open();
    QString name;
    {
        std::unique_ptr<QTemporaryFile> file = dialog->writeParametersFile();
        name = file->fileName();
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
    FileSizeLimit const full(0);
    EXPECT_THROW(dialog->writeParametersFile(), Sfx::Exception);
}

TEST_F(MakerDialogTest, RowTitlesShowTheEnabledParameters)
{
    auto dialog = open();
    auto* list = child<QListWidget>(dialog.get(), "tableListWidget");
    ASSERT_EQ(list->count(), 16);
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("Параметр 0"));
    EXPECT_EQ(list->item(15)->text(), QString::fromUtf8("Параметр 15"));
    dialog->setPropertyEnabled(3, true);
    EXPECT_EQ(list->item(3)->text(), QString::fromUtf8("Параметр 3 (включен)"));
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
    list->setCurrentRow(2);
    group->setChecked(true);
    name->setText("Mode\twith tab");
    EXPECT_EQ(name->text(), "Mode with tab");
    type->setCurrentIndex(1);
    for (char const* value : {"c", "a", "b"})
        dialog->addPropertyValue(2, value, "1");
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

    dialog->sortCurrentPropertyValues();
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
    dialog->setPropertyType(0, 1);
    EXPECT_TRUE(enabled("addLinePushButton"));
    EXPECT_FALSE(enabled("changeLinePushButton"));
    EXPECT_FALSE(enabled("sortPushButton"));
    dialog->addPropertyValue(0, "one", "1");
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_FALSE(enabled("sortPushButton"));
    EXPECT_FALSE(enabled("upPushButton"));
    EXPECT_FALSE(enabled("downPushButton"));
    dialog->addPropertyValue(0, "two", "2");
    tree->setCurrentItem(tree->topLevelItem(0));
    EXPECT_TRUE(enabled("downPushButton"));
    EXPECT_TRUE(enabled("sortPushButton"));
    EXPECT_FALSE(enabled("upPushButton"));
    tree->setCurrentItem(tree->topLevelItem(1));
    EXPECT_TRUE(enabled("upPushButton"));
    EXPECT_FALSE(enabled("downPushButton"));

    dialog->raiseCurrentPropertyValue();
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "two");
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
    EXPECT_TRUE(dialog->parametersText().endsWith("0\ttwo\t2\n0\tone\t1\n"));
    dialog->deleteCurrentPropertySelection();
    EXPECT_EQ(tree->topLevelItemCount(), 1);
}

TEST_F(MakerDialogTest, TheValueDialogAddsAndEditsValues)
{
    auto dialog = open();
    auto* tree = child<QTreeWidget>(dialog.get(), "tableWidget");
    dialog->setPropertyType(0, 1);
    answerNextModal([](QWidget* modal) {
        auto* values = qobject_cast<Sfx::ValueEditingDialog*>(modal);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values->windowTitle(), QString::fromUtf8("Добавить значение"));
        values->setName("Fast");
        values->setValue(70000);
        EXPECT_EQ(values->value(), 65535);
        values->accept();
    });
    dialog->addCurrentPropertyValue();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(1), "65535");

    tree->setCurrentItem(tree->topLevelItem(0));
    answerNextModal([](QWidget* modal) {
        auto* values = qobject_cast<Sfx::ValueEditingDialog*>(modal);
        ASSERT_NE(values, nullptr);
        EXPECT_EQ(values->name(), "Fast");
        EXPECT_EQ(values->value(), 65535);
        values->setValue(7);
        values->reject();
    });
    dialog->editCurrentPropertyValue();
    EXPECT_EQ(tree->topLevelItem(0)->text(1), "65535");
}

TEST_F(MakerDialogTest, ClearAllAsksAndEmptiesTheTable)
{
    input.properties = json(R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
    auto dialog = open();
    answerNextModal([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Yes)->click();
    });
    dialog->clearAllClicked();
    EXPECT_EQ(compact(dialog->propertiesJson()), R"({"Comment":"","Parameters":[]})");
    EXPECT_EQ(child<QListWidget>(dialog.get(), "tableListWidget")->item(1)->font().weight(), 50);
}

TEST_F(MakerDialogTest, FinishingStoresTheStateInTheRecord)
{
    input.kvx = "/x/firmware.kvx";
    input.sfx = "/x/out.exe";
    input.optimise = false;
    auto dialog = open();
    child<QCheckBox>(dialog.get(), "checkBoxDiagramOptimization")->setChecked(true);
    dialog->setPropertyEnabled(4, true);
    dialog->setPropertyName(4, "Four");
    dialog->setPropertyName(5, "Not used");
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

    QString answerSave(QString const& file)
    {
        auto title = std::make_shared<QString>();
        answerNextModal([file, title](QWidget* modal) {
            *title = modal->windowTitle();
            chooseInFileDialog(modal, file);
        });
        titles.push_back(title);
        return file;
    }

    // Answers the next message box, passing over a file dialog that comes first.
    void answerMessage()
    {
        answerNextModal(
            [this](QWidget* modal) {
                auto* box = static_cast<QMessageBox*>(modal);
                messages << box->text();
                box->accept();
            },
            [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; });
    }

    QTemporaryDir folder;
    std::vector<std::shared_ptr<QString>> titles;
    QStringList messages;
};

TEST_F(MakerDialogMake, WritesTheUploaderAndSaysSo)
{
    kxapi::test::ScratchFile kvx{kxapi::test::kvxText(kxapi::test::patternBytes(300, 2), 0, "0510000100120000C000")};
    input.kvx = QString::fromStdString(kvx.path());
    input.properties = json(R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
    auto dialog = open();
    QString const output = answerSave(folder.filePath("made.exe"));
    // The information box follows the save dialog.
    answerMessage();
    dialog->makeSfx();
    EXPECT_EQ(*titles.front(), QString::fromUtf8("Сохранить SFX файл (KV-11)"));
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Файл SFX успешно создан.\nТип устройства: KV-11")});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    auto payload = std::make_unique<kxsfx::StubPayload>();
    ASSERT_EQ(payload->loadFile(output.toStdString()), 0);
    EXPECT_STREQ(payload->parametersText(), "c\v\n1\tOne\t0\n");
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
        ASSERT_EQ(old.write("old tables"), 10);
    }
    input.properties = json(R"({"Comment":"c","Parameters":[{"Index":1,"Name":"One"}]})");
    auto dialog = open();
    answerNextModal([target](QWidget* modal) {
        auto* save = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(save, nullptr);
        // The user has agreed to replace the file; the next box is the failure's.
        save->setOption(QFileDialog::DontConfirmOverwrite);
        chooseInFileDialog(save, target);
    });
    answerMessage();
    {
        FileSizeLimit const full(0);
        dialog->exportTables();
    }
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Во время экспорта произошла ошибка.")});
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old tables"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"tables.txt"});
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
    EXPECT_EQ(input.exportImportPath, folder.path());
}

// A failure to read names the field left empty or the file that could not be read.
struct ReadingFailureCase {
    char const* name;
    // What the system-software field names: "" nothing, "missing" a file that is not there,
    // "text" a file that holds no system software, "good" a system-software file.
    char const* kvx;
    bool stubMissing;
    // The message after the general line; %1 stands for the path named.
    char const* reason;
    // The file the message names: "kvx" or "stub", or none.
    char const* named;
};

void PrintTo(ReadingFailureCase const& row, std::ostream* out)
{
    *out << row.name;
}

class MakerDialogReadingFailure : public MakerDialogMake, public ::testing::WithParamInterface<ReadingFailureCase> {};

TEST_P(MakerDialogReadingFailure, NamesWhatIsMissing)
{
    ReadingFailureCase const& row = GetParam();
    std::string const kind = row.kvx;
    kxapi::test::ScratchFile good{kxapi::test::kvxText(kxapi::test::patternBytes(300, 2), 0, "0510000100120000C000")};
    kxapi::test::ScratchFile text{"not system software\n"};
    QString const kvx = kind == "good"      ? QString::fromStdString(good.path())
                        : kind == "text"    ? QString::fromStdString(text.path())
                        : kind == "missing" ? folder.filePath("missing.kvx")
                                            : QString();
    input.kvx = kvx;
    input.sfx = "/x/before.exe";
    if (row.stubMissing)
        input.stub = folder.filePath("kxsfx");
    auto dialog = open();
    // Only a system-software file that reads leads on to the save dialog.
    if (kind == "good")
        answerSave(folder.filePath("made.exe"));
    answerMessage();
    dialog->makeSfx();
    QString const named = QString::fromLatin1(row.named) == "kvx"    ? kvx
                          : QString::fromLatin1(row.named) == "stub" ? input.stub
                                                                     : QString();
    QString reason = QString::fromUtf8(row.reason);
    if (!named.isEmpty())
        reason = reason.arg(QDir::toNativeSeparators(named));
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Во время создания SFX произошла ошибка.\n") + reason});
    EXPECT_EQ(titles.size(), kind == "good" ? 1u : 0u);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(QFile::exists(folder.filePath("made.exe")));
    dialog->reject();
    EXPECT_EQ(input.sfx, "/x/before.exe");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MakerDialogReadingFailure,
    ::testing::Values(
        ReadingFailureCase{"EmptyField", "", false, "Не выбран файл системного ПО.", ""},
        ReadingFailureCase{"MissingFile", "missing", false, "Не удалось прочитать файл:\n%1", "kvx"},
        // The only file read at that step opens, but holds no system software.
        ReadingFailureCase{"NoSystemSoftware", "text", false, "Не удалось прочитать файл:\n%1", "kvx"},
        ReadingFailureCase{"MissingStub", "good", true, "Не удалось прочитать файл:\n%1", "stub"}),
    ByCaseName());

TEST_F(MakerDialogMake, CancellingTheSaveDialogMakesNothing)
{
    kxapi::test::ScratchFile kvx{kxapi::test::kvxText(kxapi::test::patternBytes(300, 2), 0, "0999000100120000C000")};
    input.kvx = QString::fromStdString(kvx.path());
    input.sfx = "/x/before.exe";
    auto dialog = open();
    // An unknown device type is refused before the save dialog.
    answerMessage();
    dialog->makeSfx();
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Во время создания SFX произошла ошибка.")});

    kxapi::test::ScratchFile serial{kxapi::test::kvxText(kxapi::test::patternBytes(300, 2), 0, "0300000100120000C000")};
    child<QLineEdit>(dialog.get(), "kvxLineEdit")->setText(QString::fromStdString(serial.path()));
    answerNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    dialog->makeSfx();
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    dialog->reject();
    EXPECT_EQ(input.sfx, "/x/before.exe");
}

} // namespace
