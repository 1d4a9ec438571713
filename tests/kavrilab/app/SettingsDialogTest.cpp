// The settings dialog over the program's settings, the target database beside the test and the
// file association in a data folder of the test's own: what it shows, that it writes only what
// changed and only after OK, and how it treats values it cannot show.

#include "JsonText.h"

#include "CaseName.h"
#include "EventLoop.h"
#include "PseudoTerminal.h"
#include "RedirectedComPorts.h"
#include "TextRoom.h"

#include "app/MainData.h"
#include "app/SerialPortChooser.h"
#include "app/SettingsDialog.h"
#include "device/SerialPortLabel.h"
#include "dialogs/ColorButton.h"
#include "settings/GlobalResources.h"
#include "settings/Settings.h"
#include "settings/Translator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontMetrics>
#include <QFormLayout>
#include <QInputDialog>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace {

using Edit = std::function<void(QDialog*)>;

// Finds a control by its object name. A missing one is reported with that name and given back as
// null; ASSERT is not possible in a function that returns a value.
template <class T>
T* part(QWidget* dialog, char const* name)
{
    T* found = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// A stored value for every setting the dialog shows, none of them a default, all showable.
char const* const everySettingChanged = R"({
    "CheckForUpdates": {"Frequency": "OnceAMonth"},
    "Diagram": {"LineSelectedColor": "#12ab34", "InitialWidth": 5000, "InitialHeight": 3000,
                "InitialZoom": 150, "StartupDeviceType": 10},
    "OpenFile": {"FitInView": false},
    "ConnectDevice": {"SerialPortNumber": 7},
    "WriteDiagram": {"Optimization": false, "Overwrite": true},
    "WriteFirmware": {"Overwrite": true},
    "EraseFirmware": {"Confirmed": true},
    "EraseDiagram": {"Confirmed": true}
})";

// The inode of a file, which a rewrite through a save file changes; 0 for no file.
ino_t inodeOf(QString const& path)
{
    // The word struct is required, because a function of the same name hides the type.
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// Each test starts from default settings with English target names and from an empty data folder,
// and works on the settings object that the program itself uses.
class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dataHome.isValid());
        // The association files are placed below XDG_DATA_HOME. The variable must point at the
        // temporary folder before a test sets the association, or the files of the user running
        // the tests would be changed.
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
        load("{}");
    }

    // A variable that was not set comes back empty, which the XDG rules treat the same way.
    void TearDown() override { qputenv("XDG_DATA_HOME", savedDataHome); }

    static Settings& settings() { return *MainData::instance()->settings(); }
    static GlobalResources& resources() { return *MainData::instance()->globalResources(); }

    // The settings of `json`, with the English names of the targets.
    static void load(char const* json)
    {
        QJsonObject document = parseJsonObject(json);
        // insert() replaces a whole "Application" object that `json` may bring along. The locale
        // also becomes a stored setting, which is why it appears in the expected documents further
        // down.
        document.insert(QStringLiteral("Application"), QJsonObject{{QStringLiteral("Locale"), QStringLiteral("en")}});
        settings().load(document);
    }

    // Holds the stored settings and leaves out those at their defaults. Comparing two of these
    // texts therefore also finds a setting that was written with the value it already had.
    static std::string document() { return compactJson(settings().document()); }

    // Runs the dialog as the main window does: `edit` works on the shown dialog, which is then
    // closed with `button`; OK is followed by apply. Returns whether the dialog was accepted.
    static bool run(QDialogButtonBox::StandardButton button, Edit const& edit = {})
    {
        SettingsDialog dialog(MainData::instance());
        // Armed before exec(), which blocks until the dialog is closed. The address comparison
        // makes sure that the modal being edited is this dialog and not a box that came in its
        // place.
        answerNextModal([edit, button, expected = &dialog](QWidget* shown) {
            EXPECT_EQ(shown, expected);
            if (edit)
                edit(static_cast<QDialog*>(shown));
            part<QDialogButtonBox>(shown, "buttonBox")->button(button)->click();
        });
        bool const accepted = dialog.exec() != 0;
        // The controls are written to the settings by apply(), not by the OK button, so the dialog
        // object must still be there after exec(). After Cancel nothing is called and nothing is
        // written.
        if (accepted)
            dialog.apply();
        return accepted;
    }

    QTemporaryDir dataHome;
    QByteArray savedDataHome;
};

// Every control set to another value than `everySettingChanged` holds.
void changeEveryControl(QDialog* dialog)
{
    // Index 3 is "Never"; the stored "OnceAMonth" is index 2.
    part<QComboBox>(dialog, "updatesSearchFrequencyComboBox")->setCurrentIndex(3);
    setColorButtonColor(part<QToolButton>(dialog, "selectedNetColorToolButton"), QColor(0x80, 0x10, 0x20));
    part<QCheckBox>(dialog, "fileAssociationCheckBox")->setChecked(true);
    part<QSpinBox>(dialog, "defaultDiagramWidthSpinBox")->setValue(4000);
    part<QSpinBox>(dialog, "defaultDiagramHeightSpinBox")->setValue(2500);
    part<QSpinBox>(dialog, "defaultDiagramZoomSpinBox")->setValue(85);
    part<QCheckBox>(dialog, "diagramZoomAdjustmentCheckBox")->setChecked(true);
    // Index 0 is the entry that asks at every start. The port button is left alone, because it
    // opens a chooser of its own, so the stored port 7 has to survive.
    part<QComboBox>(dialog, "comboBoxStartupDeviceType")->setCurrentIndex(0);
    part<QCheckBox>(dialog, "checkBoxDiagramOptimization")->setChecked(true);
    // In `everySettingChanged` these four settings are true, which the dialog shows as unchecked
    // boxes, so checking them is a change.
    for (char const* name : {"confirmFirmwareOverwrite", "confirmDiagramOverwrite", "confirmFirmwareErase",
                             "confirmDiagramErase"})
        part<QCheckBox>(dialog, name)->setChecked(true);
}

// Settings to start from and whether the association exists before the dialog opens.
struct UnchangedCase {
    char const* name;
    char const* json;
    bool associated;
};

void PrintTo(UnchangedCase const& row, std::ostream* out)
{
    *out << row.name;
}

class OkWithoutChange : public SettingsDialogTest, public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(OkWithoutChange, ChangesNoSettingAndLeavesTheAssociationAlone)
{
    load(GetParam().json);
    if (GetParam().associated)
        resources().setFileAssociation(true);
    ASSERT_EQ(resources().isFileAssociationSet(), GetParam().associated);
    std::string const before = document();
    // The inodes show a rewrite that left the contents equal. Without an association both are 0
    // before and after, which also shows that OK created no files.
    ino_t const desktopEntry = inodeOf(GlobalResources::desktopEntryPath());
    ino_t const mimePackage = inodeOf(GlobalResources::mimePackagePath());

    EXPECT_TRUE(run(QDialogButtonBox::Ok));

    // A setting set to its own value would be present and so appear in the document.
    EXPECT_EQ(document(), before);
    EXPECT_EQ(resources().isFileAssociationSet(), GetParam().associated);
    EXPECT_EQ(inodeOf(GlobalResources::desktopEntryPath()), desktopEntry);
    EXPECT_EQ(inodeOf(GlobalResources::mimePackagePath()), mimePackage);
}

// In the last row the start-up type is stored as null, which is not the same as not being stored:
// both are shown as the asking entry, and OK must neither drop the null nor add one to the
// defaults.
INSTANTIATE_TEST_SUITE_P(Settings, OkWithoutChange,
    ::testing::Values(UnchangedCase{"Defaults", "{}", false},
                      UnchangedCase{"EverySettingChanged", everySettingChanged, false},
                      UnchangedCase{"NoStartupTypeStoredAndAssociated", R"({"Diagram": {"StartupDeviceType": null}})", true}),
    ByCaseName());

TEST_F(SettingsDialogTest, ShowsTheStoredValues)
{
    // The stored port is shown with the machine's device file, which nothing opens.
    auto const ruled = RedirectedComPorts::byTheRule({7});
    // Loaded before the dialog is built, since the constructor fills the controls from the
    // settings.
    load(everySettingChanged);
    SettingsDialog dialog(MainData::instance());
    // No translator is installed in this test, so the title appears in its source language. The
    // locale "en" affects the names of the targets.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Настройки"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
    auto* frequency = part<QComboBox>(&dialog, "updatesSearchFrequencyComboBox");
    EXPECT_EQ(frequency->count(), 4);
    EXPECT_EQ(frequency->currentIndex(), 2);
    EXPECT_EQ(colorButtonColor(part<QToolButton>(&dialog, "selectedNetColorToolButton")), qRgb(0x12, 0xab, 0x34));
    EXPECT_FALSE(part<QCheckBox>(&dialog, "fileAssociationCheckBox")->isChecked());
    EXPECT_EQ(part<QSpinBox>(&dialog, "defaultDiagramWidthSpinBox")->value(), 5000);
    EXPECT_EQ(part<QSpinBox>(&dialog, "defaultDiagramHeightSpinBox")->value(), 3000);
    EXPECT_EQ(part<QSpinBox>(&dialog, "defaultDiagramZoomSpinBox")->value(), 150);
    EXPECT_FALSE(part<QCheckBox>(&dialog, "diagramZoomAdjustmentCheckBox")->isChecked());
    // The device number is one less than the port number: COM7 is ttyS6.
    EXPECT_EQ(part<QToolButton>(&dialog, "toolButtonSerialPort")->text(), QStringLiteral("COM7 (/dev/ttyS6)"));
    // The stored type 10 is shown by its name; the list test below has the same pair.
    EXPECT_EQ(part<QComboBox>(&dialog, "comboBoxStartupDeviceType")->currentText(), QStringLiteral("KV-242M"));
    EXPECT_FALSE(part<QCheckBox>(&dialog, "checkBoxDiagramOptimization")->isChecked());
}

// The labels' texts are the keys of their translations.
TEST_F(SettingsDialogTest, LabelsTheRowsInTheirOrder)
{
    SettingsDialog dialog(MainData::instance());
    // In the order of the form's rows, which are matched by index. Each entry has the object name
    // of a label and its exact text, line breaks included, since a text that differs would no
    // longer find its translation.
    std::pair<char const*, char const*> const labels[] = {
        {"label_4", "Проверка обновлений:"},
        {"label_5", "Цвет выделенного провода:"},
        {"label", "Ассоциация с файлами *.kfd:"},
        {"label_6", "Ширина диаграммы по умолчанию:"},
        {"label_7", "Высота диаграммы по умолчанию:"},
        {"label_8", "Масштаб диаграммы по умолчанию:"},
        {"label_9", "Автоматический подбор масштаба\nпри открытии файла:"},
        {"label_2", "Порт для подключенияустройства:"},
        {"label_3", "Тип устройства при старте:"},
        {"label_10", "Оптимизация диаграммы\nпри записи в устройство:"},
        {"label_11", "Подтверждение перезаписи системного ПО:"},
        {"label_12", "Подтверждение перезаписи диаграммы:"},
        {"label_13", "Подтверждение стирания системного ПО:"},
        {"label_14", "Подтверждение стирания диаграммы:"},
    };
    auto* form = part<QFormLayout>(&dialog, "formLayout");
    // An ASSERT, because the loop uses the row as an index into the array of 14 pairs.
    ASSERT_EQ(form->rowCount(), 14);
    for (int row = 0; row < form->rowCount(); ++row) {
        auto* label = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        ASSERT_NE(label, nullptr) << row;
        EXPECT_EQ(label->objectName(), QLatin1String(labels[row].first)) << row;
        EXPECT_EQ(label->text(), QString::fromUtf8(labels[row].second)) << row;
    }
}

// The window is wide enough for its widest row: the longest choice of the frequency is not cut.
TEST_F(SettingsDialogTest, ShowsTheChoicesWhole)
{
    SettingsDialog dialog(MainData::instance());
    dialog.show();
    // The widths are final only after the dialog has been shown and the layout events have been
    // handled.
    QCoreApplication::processEvents();
    auto* frequency = part<QComboBox>(&dialog, "updatesSearchFrequencyComboBox");
    // The hint takes in the longest entry of the list, not only the current one, so a box of at
    // least that width cuts none.
    EXPECT_GE(frequency->width(), frequency->sizeHint().width());
    auto* contents = part<QWidget>(&dialog, "scrollAreaWidgetContents");
    EXPECT_GE(contents->width(), contents->sizeHint().width());
}

// `updatesLabel` is the text that one label must have, as proof that the translation took effect
// before any width is measured.
struct LanguageCase {
    char const* name;
    char const* locale;
    char const* updatesLabel;
};

void PrintTo(LanguageCase const& row, std::ostream* out)
{
    *out << row.name;
}

class SettingsDialogInLanguage : public SettingsDialogTest, public ::testing::WithParamInterface<LanguageCase> {};

// In either language every label, check box and button has the width its text asks, and every
// choice of a list fits its box with the advance it is drawn with.
TEST_P(SettingsDialogInLanguage, ShowsEveryTextWhole)
{
    // Settings of this test alone, so the language is switched without touching those of the
    // program. They are declared before the translator, which holds a pointer to them, and so
    // outlive it.
    Settings language;
    language.Application.Locale.set(QString::fromLatin1(GetParam().locale));
    Translator translator(nullptr);
    translator.setLanguages({QLocale::Russian, QLocale::English});
    translator.setSettings(&language);
    // Installed before the dialog is built, so its texts are already translated when the layout
    // asks for their sizes.
    QCoreApplication::installTranslator(&translator);
    {
        // The block ends the dialog before the translator is removed, so the dialog sees no second
        // change of language.
        SettingsDialog dialog(MainData::instance());
        dialog.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(part<QLabel>(&dialog, "label_4")->text(), QString::fromUtf8(GetParam().updatesLabel));
        QList<QLabel*> const labels = dialog.findChildren<QLabel*>();
        // One label for each row of the form. A label added elsewhere in the dialog would change
        // this number.
        EXPECT_EQ(labels.size(), 14);
        for (QLabel* label : labels)
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            // A hidden button takes no part in the layout, so its width says nothing.
            if (button->isVisible()) {
                EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
            }
        }
        QList<QComboBox*> const boxes = dialog.findChildren<QComboBox*>();
        EXPECT_EQ(boxes.size(), 2);
        for (QComboBox* box : boxes) {
            // Each entry is measured with the font of its own box and compared with the room left
            // for the text, which is less than the width of the box.
            QFontMetrics const metrics = box->fontMetrics();
            for (int i = 0; i < box->count(); ++i)
                EXPECT_GE(comboTextRoom(box, i), metrics.horizontalAdvance(box->itemText(i))) << box->itemText(i).toStdString();
        }
    }
    QCoreApplication::removeTranslator(&translator);
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsDialogInLanguage,
    ::testing::Values(LanguageCase{"Russian", "ru", "Проверка обновлений:"},
                      LanguageCase{"English", "en", "Checking for updates:"}),
    ByCaseName());

TEST_F(SettingsDialogTest, ListsTheTargetsInDisplayOrderBehindAsk)
{
    // With nothing stored, the dialog lists the targets and stands on the asking entry.
    SettingsDialog dialog(MainData::instance());
    auto* list = part<QComboBox>(&dialog, "comboBoxStartupDeviceType");
    QStringList names;
    QList<QVariant> ids;
    for (int i = 0; i < list->count(); ++i) {
        names << list->itemText(i);
        ids << list->itemData(i);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Спрашивать"), "KV-181S", "KV-182S", "KV-182U", "KV-241",
                                  "KV-242M", "KV-Net gateway", "Simulator"}));
    // The number stored for a target is the item's data. The asking entry has an invalid QVariant.
    // The numbers do not rise along the list (1 follows 7), so an index must never be taken for a
    // number.
    EXPECT_EQ(ids, (QList<QVariant>{QVariant(), 2, 3, 7, 1, 10, 13, 17}));
    EXPECT_EQ(list->currentIndex(), 0);
}

TEST_F(SettingsDialogTest, OkWritesEveryChangedControl)
{
    load(everySettingChanged);
    EXPECT_TRUE(run(QDialogButtonBox::Ok, changeEveryControl));

    Settings const& s = settings();
    EXPECT_EQ(s.CheckForUpdates.Frequency.get(), QStringLiteral("Never"));
    EXPECT_EQ(s.Diagram.LineSelectedColor.get(), QColor(0x80, 0x10, 0x20));
    EXPECT_TRUE(resources().isFileAssociationSet());
    EXPECT_EQ(s.Diagram.InitialWidth.get(), 4000);
    EXPECT_EQ(s.Diagram.InitialHeight.get(), 2500);
    EXPECT_EQ(s.Diagram.InitialZoom.get(), 85);
    EXPECT_TRUE(s.OpenFile.FitInView.get());
    // Choosing to ask is stored as a present null. The next line tells this apart from a setting
    // that was removed, which get() alone could not.
    EXPECT_EQ(s.Diagram.StartupDeviceType.get(), std::nullopt);
    EXPECT_TRUE(s.Diagram.StartupDeviceType.present());
    EXPECT_TRUE(s.WriteDiagram.Optimization.get());
    // These four are expected to be false although their boxes were checked: a checked box means
    // "ask", the setting means "do not ask again".
    EXPECT_FALSE(s.WriteFirmware.Overwrite.get());
    EXPECT_FALSE(s.WriteDiagram.Overwrite.get());
    EXPECT_FALSE(s.EraseFirmware.Confirmed.get());
    EXPECT_FALSE(s.EraseDiagram.Confirmed.get());
    // Port 7 from the loaded settings, as no control for it was touched.
    EXPECT_EQ(s.ConnectDevice.SerialPortNumber.get(), 7);
}

TEST_F(SettingsDialogTest, CancelAfterChangingEveryControlChangesNothing)
{
    load(everySettingChanged);
    std::string const before = document();
    EXPECT_FALSE(run(QDialogButtonBox::Cancel, changeEveryControl));
    // The full documents are compared, so a change in a setting that this test does not name would
    // be found as well.
    EXPECT_EQ(document(), before);
    EXPECT_FALSE(resources().isFileAssociationSet());
    // The flag could be false with files left behind; this shows that no desktop entry was
    // written.
    EXPECT_FALSE(QFile::exists(GlobalResources::desktopEntryPath()));
}

TEST_F(SettingsDialogTest, UncheckingTheAssociationRemovesIt)
{
    // Set directly, not through the dialog, so that the dialog opens with the box checked and
    // clearing it is the change.
    resources().setFileAssociation(true);
    EXPECT_TRUE(run(QDialogButtonBox::Ok,
                    [](QDialog* dialog) { part<QCheckBox>(dialog, "fileAssociationCheckBox")->setChecked(false); }));
    EXPECT_FALSE(resources().isFileAssociationSet());
    EXPECT_FALSE(QFile::exists(GlobalResources::desktopEntryPath()));
}

// `setting` is a function that picks the cell out of a settings object, so the list of cases can
// be built when the tests are registered, without reaching for the program's settings.
struct ConfirmationCase {
    char const* name;
    char const* checkBox;
    std::function<Settings::Cell<bool>&(Settings&)> setting;
};

void PrintTo(ConfirmationCase const& row, std::ostream* out)
{
    *out << row.name;
}

class Confirmation : public SettingsDialogTest, public ::testing::WithParamInterface<ConfirmationCase> {};

// The settings remember "do not ask again", the check boxes say "ask".
TEST_P(Confirmation, IsShownAndStoredInverted)
{
    // The reference stays good for both runs, as the settings are not loaded again in between.
    Settings::Cell<bool>& setting = GetParam().setting(settings());
    setting.set(true);
    // Starts as the opposite of what the first run must show, so a handler that was never called
    // would fail the test. The second run starts from false and expects true for the same reason.
    bool shownChecked = true;
    EXPECT_TRUE(run(QDialogButtonBox::Ok, [&](QDialog* dialog) {
        auto* box = part<QCheckBox>(dialog, GetParam().checkBox);
        shownChecked = box->isChecked();
        box->setChecked(true);
    }));
    EXPECT_FALSE(shownChecked);
    EXPECT_FALSE(setting.get());

    // The way back: the setting is now false, the box must be shown checked, and clearing it must
    // store true again.
    EXPECT_TRUE(run(QDialogButtonBox::Ok, [&](QDialog* dialog) {
        auto* box = part<QCheckBox>(dialog, GetParam().checkBox);
        shownChecked = box->isChecked();
        box->setChecked(false);
    }));
    EXPECT_TRUE(shownChecked);
    EXPECT_TRUE(setting.get());
}

INSTANTIATE_TEST_SUITE_P(Settings, Confirmation,
    ::testing::Values(
        ConfirmationCase{"FirmwareOverwrite", "confirmFirmwareOverwrite",
                         [](Settings& s) -> Settings::Cell<bool>& { return s.WriteFirmware.Overwrite; }},
        ConfirmationCase{"DiagramOverwrite", "confirmDiagramOverwrite",
                         [](Settings& s) -> Settings::Cell<bool>& { return s.WriteDiagram.Overwrite; }},
        ConfirmationCase{"FirmwareErase", "confirmFirmwareErase",
                         [](Settings& s) -> Settings::Cell<bool>& { return s.EraseFirmware.Confirmed; }},
        ConfirmationCase{"DiagramErase", "confirmDiagramErase",
                         [](Settings& s) -> Settings::Cell<bool>& { return s.EraseDiagram.Confirmed; }}),
    ByCaseName());

// A stored value outside what `control` can show, the text the control must show instead, and the
// complete settings document expected after OK.
struct UnshowableCase {
    char const* name;
    char const* json;
    char const* control;
    char const* expectedShown;
    char const* expectedStored;
};

void PrintTo(UnshowableCase const& row, std::ostream* out)
{
    *out << row.name;
}

class UnshowableValue : public SettingsDialogTest, public ::testing::WithParamInterface<UnshowableCase> {};

// A value the dialog cannot show is shown as the nearest it can, and OK stores what was shown.
TEST_P(UnshowableValue, IsShownAndStoredAsTheDialogCanShowIt)
{
    load(GetParam().json);
    QString shown;
    EXPECT_TRUE(run(QDialogButtonBox::Ok, [&](QDialog* dialog) {
        // Fetched as a plain widget, because the rows name spin boxes as well as combo boxes; the
        // casts below pick the way to read it.
        QWidget* control = part<QWidget>(dialog, GetParam().control);
        if (auto* spinBox = qobject_cast<QSpinBox*>(control))
            shown = QString::number(spinBox->value());
        else if (auto* comboBox = qobject_cast<QComboBox*>(control))
            shown = comboBox->currentText();
    }));
    EXPECT_EQ(shown, QString::fromUtf8(GetParam().expectedShown));
    // The expected text is parsed and written out again, so its spacing does not matter. The match
    // is with the whole document, so OK must have stored the corrected value and nothing else.
    EXPECT_EQ(document(), compactJson(parseJsonObject(GetParam().expectedStored)));
}

// Numbers go to the nearest limit: a zoom of 5 becomes 10 and a height of 70000 becomes 65535. An
// unlisted type 99 has no nearest entry and becomes the asking one, stored as null, and the
// unknown "Daily" becomes "Always".
INSTANTIATE_TEST_SUITE_P(Settings, UnshowableValue,
    ::testing::Values(
        UnshowableCase{"ZoomBelowTheMinimum", R"({"Diagram": {"InitialZoom": 5}})", "defaultDiagramZoomSpinBox", "10",
                       R"({"Application": {"Locale": "en"}, "Diagram": {"InitialZoom": 10}})"},
        UnshowableCase{"ZoomAboveTheMaximum", R"({"Diagram": {"InitialZoom": 2000}})", "defaultDiagramZoomSpinBox",
                       "1000", R"({"Application": {"Locale": "en"}, "Diagram": {"InitialZoom": 1000}})"},
        UnshowableCase{"WidthBelowTheMinimum", R"({"Diagram": {"InitialWidth": 50}})", "defaultDiagramWidthSpinBox",
                       "100", R"({"Application": {"Locale": "en"}, "Diagram": {"InitialWidth": 100}})"},
        UnshowableCase{"HeightAboveTheMaximum", R"({"Diagram": {"InitialHeight": 70000}})",
                       "defaultDiagramHeightSpinBox", "65535",
                       R"({"Application": {"Locale": "en"}, "Diagram": {"InitialHeight": 65535}})"},
        UnshowableCase{"UnlistedDeviceType", R"({"Diagram": {"StartupDeviceType": 99}})", "comboBoxStartupDeviceType",
                       "Спрашивать", R"({"Application": {"Locale": "en"}, "Diagram": {"StartupDeviceType": null}})"},
        UnshowableCase{"UnknownFrequency", R"({"CheckForUpdates": {"Frequency": "Daily"}})",
                       "updatesSearchFrequencyComboBox", "При каждом запуске программы",
                       R"({"Application": {"Locale": "en"}, "CheckForUpdates": {"Frequency": "Always"}})"}),
    ByCaseName());

// The port button asks among the ports the device library offers, here the one port that
// KXAPI_COM12 points at a pseudo-terminal (every other number at nothing, so that no port of the
// machine is looked at): it can be chosen and is stored by its number. The button shows the port in
// one form after the choice and when the dialog is opened again.
TEST_F(SettingsDialogTest, ThePortButtonChoosesAmongTheSystemPorts)
{
    // Declared before the redirection, so the terminal is still there for as long as port 12
    // points to it.
    PseudoTerminal const terminal;
    ASSERT_FALSE(terminal.path().empty());
    RedirectedComPorts const redirected({{12, terminal.path()}});
    // Port 7 is stored and is not among the ports offered, so a stored 12 can come only from the
    // choice made below.
    load(R"({"ConnectDevice": {"SerialPortNumber": 7}})");
    // Read while the redirection is in force, so this list and the chooser see the same ports.
    QList<int> const ports = SerialPortChooser::systemPorts();
    QString shownAfterChoice;
    EXPECT_TRUE(run(QDialogButtonBox::Ok, [&](QDialog* dialog) {
        auto* button = part<QToolButton>(dialog, "toolButtonSerialPort");
        // The button's own modal has to be armed before the click, which returns when that modal
        // is closed. Without any port a message box is expected in place of the chooser, and the
        // stored number stays 7.
        if (ports.isEmpty())
            answerNextMessageBox(QMessageBox::Ok);
        else
            answerNextModal([](QWidget* chooser) {
                auto* list = chooser->findChild<QComboBox*>();
                ASSERT_NE(list, nullptr);
                // The first entry of the chooser stands for the first port of the list, which is
                // the number expected below.
                list->setCurrentIndex(0);
                qobject_cast<QDialog*>(chooser)->accept();
            });
        button->click();
        // Read before OK is clicked, so this is what the button shows from the choice itself and
        // not from the stored setting.
        shownAfterChoice = button->text();
    }));
    int const stored = ports.isEmpty() ? 7 : ports.first();
    EXPECT_EQ(settings().ConnectDevice.SerialPortNumber.get(), stored);
    EXPECT_EQ(ports, QList<int>{12});
    // The button must use the shared form of the label; the next line spells that form out, with
    // the number and the path of the terminal.
    EXPECT_EQ(shownAfterChoice, serialPortLabel(stored));
    EXPECT_EQ(shownAfterChoice, QString::fromStdString("COM12 (" + terminal.path() + ")"));
    // A new dialog takes the port from the settings, so the equal text shows that the choice was
    // stored and is displayed in the same way.
    SettingsDialog reopened(MainData::instance());
    EXPECT_EQ(part<QToolButton>(&reopened, "toolButtonSerialPort")->text(), shownAfterChoice);
}

} // namespace
