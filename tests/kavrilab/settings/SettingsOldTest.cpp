// The import of the earlier releases' settings: an INI file written with QSettings, as those
// releases wrote it, converts into the settings document.

#include "SettingsFolders.h"

#include "CaseName.h"
#include "FileKinds.h"

#include "JsonText.h"

#include "settings/Settings.h"
#include "settings/SettingsOld.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSettings>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace {

// Brings an expected document into the form that compactJson gives the actual one, so the literals
// may be laid out freely. A literal that does not parse becomes an empty object, so a slip in it
// reads as "{}" in the failure message.
std::string canonical(char const* json)
{
    return compactJson(QJsonDocument::fromJson(json).object());
}

// The writers are public because writeEveryKey, a free function, calls them through a reference to
// the fixture.
class OldSettings : public SettingsFolders {
protected:
    void SetUp() override
    {
        // The base comes first: the path of the old data folder starts at the temporary home that
        // it creates.
        SettingsFolders::SetUp();
        // QFile does not create folders, so without this one the parameter table could not be
        // opened.
        ASSERT_TRUE(QDir().mkpath(oldDataFolder()));
    }

public:
    void writeIni(std::vector<std::pair<char const*, QVariant>> const& values) const
    {
        // The values reach the disk at the latest when this local object is destroyed, so the file
        // is complete once the function returns. Keys without a slash go into the INI section
        // [General], while QSettings writes a group that is itself called General as [%General],
        // so "General/..." keys and bare keys stay apart.
        QSettings ini(SettingsOld::iniFilePath(), QSettings::IniFormat);
        for (auto const& [key, value] : values)
            ini.setValue(QLatin1String(key), value);
    }

    void writeParameterTable(QByteArray const& text) const
    {
        QFile file(oldDataFolder() + QStringLiteral("/sfxtables.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

// What writeEveryKey must convert to. Settings for which it writes no old key, such as
// Application.Version or MainWindow.State, are missing here, as the conversion does not fill in
// defaults.
char const* const fullDocument = R"({
    "Application": {"Locale": "ru"},
    "SaveKfb": {"LastFilePath": "/home/u/blocks/timer.kfb"},
    "CheckForUpdates": {"Frequency": "OnceAWeek", "LastDate": "2019-03-01"},
    "DialogBlockMismatch": {"Geometry": "AP8B"},
    "Diagram": {"StartupDeviceType": 10, "InitialWidth": 4200, "InitialHeight": 2970, "InitialZoom": 90,
        "LineSelectedColor": "#ff0000"},
    "MainWindow": {"Geometry": "AdnQyw==", "SplitterState": "c3A=", "ToolBarsMovable": false,
        "RecentKfdFilePaths": ["/d/a.kfd", "/d/b.kfd"], "SimValueMode": "HEX"},
    "ExportToPng": {"LastFilePath": "/d/a.png"},
    "OpenFile": {"LastFilePath": "/d/a.kfd", "FitInView": false},
    "WriteFirmware": {"LastFilePath": "/fw/kv.kvx"},
    "NewFile": {"LastDeviceType": 3},
    "ConnectDevice": {"SerialPortNumber": 4},
    "DialogSelectDevice": {"Geometry": "ZHM=", "TableHeaderState": "dGg="},
    "DialogSfx": {"KvxPath": "/fw/kv.kvx", "SfxPath": "/out/up.exe", "SplitterState": "cHM=",
        "ExportImport": {"LastFilePath": "/out"},
        "Properties": {"Comment": "Описание", "Parameters": [{"Index": 0, "Name": "Speed"}]}},
    "DialogSelectReg": {"Geometry": "Y2c=", "Maximized": true, "SplitterState": "aHM=", "TableHeaderState": "Y3Q="},
    "BlockBox": {"IconMode": false, "IconSize": 32, "CollapsedCategories": [1, 3, 5],
        "FavoriteKfbFilePaths": ["/b/f.kfb"], "RecentKfbFilePaths": ["/b/r1.kfb", "/b/r2.kfb"],
        "RecentKfbFileCountMax": 8}
})";

// Writes one old key for each converted setting, with values that differ from the defaults where
// possible, so a lost key shows. It belongs together with fullDocument: a change in one needs the
// matching change in the other.
void writeEveryKey(OldSettings const& test)
{
    // Some values change form on the way: toolBarsAreFixed true becomes ToolBarsMovable false, and
    // the category texts "1", "3", "5" become numbers. The geometry with a leading zero byte is
    // given its length of 3, since it would otherwise end at that byte and be empty.
    test.writeIni({
        {"Settings/LOCALE", QStringLiteral("ru")},
        {"LAST_BLOCK_FILE_PATH", QStringLiteral("/home/u/blocks/timer.kfb")},
        {"Updater/SEARCH_FREQUENCY", QStringLiteral("OnceAWeek")},
        {"Updater/LAST_CHECK_DATE", QStringLiteral("2019-03-01")},
        {"DialogDifferentComposites/GEOMETRY", QByteArray("\x00\xff\x01", 3)},
        {"General/StartupDeviceType", 10},
        {"General/DEFAULT_DIAGRAM_WIDTH", 4200},
        {"General/DEFAULT_DIAGRAM_HEIGHT", 2970},
        {"General/DEFAULT_DIAGRAM_ZOOM", 90},
        {"Settings/SELECTED_NET_COLOR", QColor(255, 0, 0)},
        {"mainWindowGeometry", QByteArray("\x01\xd9\xd0\xcb")},
        {"SchematicWidget/splitterState", QByteArray("sp")},
        {"toolBarsAreFixed", true},
        {"RECENT_FILES", QStringList{"/d/a.kfd", "/d/b.kfd"}},
        {"SIM_VALUE_FORMAT", QStringLiteral("HEX")},
        {"LAST_DIAGRAM_PNG_IMAGE_ABSOLUTE_FILE_PATH", QStringLiteral("/d/a.png")},
        {"mainWindowLastDir", QStringLiteral("/d/a.kfd")},
        {"General/DIAGRAM_ZOOM_ADJUSTMENT", false},
        {"mainWindowLastFirmwareDir", QStringLiteral("/fw/kv.kvx")},
        {"General/LAST_NEW_FILE_DEVICE_TYPE", 3},
        {"Settings/DEVICE_SERIAL_PORT_NUMBER", 4},
        {"DeviceConnectionDialog/size", QByteArray("ds")},
        {"DeviceConnectionDialog/tableHeader", QByteArray("th")},
        {"SfxDialog/kvxPath", QStringLiteral("/fw/kv.kvx")},
        {"SfxDialog/sfxPath", QStringLiteral("/out/up.exe")},
        {"SfxDialog/propertiesSplitter", QByteArray("ps")},
        {"SfxDialog/exportImportDir", QStringLiteral("/out")},
        {"ConstantChoosing/geometry", QByteArray("cg")},
        {"ConstantChoosing/maximized", true},
        {"ConstantChoosing/horizontalSplitter", QByteArray("hs")},
        {"ConstantChoosing/tableHeader", QByteArray("ct")},
        {"blockIconViewMode", false},
        {"ELEMENT_BOX_ICON_SIZE", 32},
        {"ELEMENT_BOX_COLLAPSED_CATEGORIES", QStringList{"1", "3", "5"}},
        {"FAVORITE_COMPOSITE_PATHS", QStringList{"/b/f.kfb"}},
        {"RECENT_COMPOSITE_PATHS", QStringList{"/b/r1.kfb", "/b/r2.kfb"}},
        {"RECENT_COMPOSITE_COUNT_MAX", 8},
    });
    // The text before the vertical tab becomes Comment. The line after it gives a parameter with
    // Index 0 and Name "Speed", and no Values member.
    test.writeParameterTable("Описание\v\n0\tSpeed\t0\n");
}

// One old key with its value, and the whole document the conversion must give when the INI file
// holds nothing else.
struct KeyCase {
    char const* name;
    char const* key;
    // INI files store plain numbers and flags as text, so the conversion has to read back a text
    // whichever of these types is given here.
    QVariant value;
    char const* document;
};

void PrintTo(KeyCase const& c, std::ostream* os)
{
    *os << c.name;
}

// Bad values fare differently from those in the loading of the new document. A number that is no
// number or out of range becomes 0 and is still written: 70000 gives 0, not the 4464 that cutting
// it to 16 bits would leave. An unknown numeral system leaves its key out, and so does a category
// list with one bad entry: "1", "x" gives no list at all instead of [1]. A single recent file,
// stored as a plain text, still becomes a list.
KeyCase const keyCases[] = {
    {"fixed tool bars are not movable", "toolBarsAreFixed", true, R"({"MainWindow":{"ToolBarsMovable":false}})"},
    {"loose tool bars are movable", "toolBarsAreFixed", false, R"({"MainWindow":{"ToolBarsMovable":true}})"},
    {"collapsed categories", "ELEMENT_BOX_COLLAPSED_CATEGORIES", QStringList{"1", "3", "5"},
        R"({"BlockBox":{"CollapsedCategories":[1,3,5]}})"},
    {"collapsed category that is no number", "ELEMENT_BOX_COLLAPSED_CATEGORIES", QStringList{"1", "x"}, "{}"},
    {"numeral system", "SIM_VALUE_FORMAT", QStringLiteral("CHR"), R"({"MainWindow":{"SimValueMode":"CHR"}})"},
    {"numeral system in lower case", "SIM_VALUE_FORMAT", QStringLiteral("hex"), "{}"},
    {"one recent file", "RECENT_FILES", QStringLiteral("/d/only.kfd"),
        R"({"MainWindow":{"RecentKfdFilePaths":["/d/only.kfd"]}})"},
    {"number that is text", "ELEMENT_BOX_ICON_SIZE", QStringLiteral("big"), R"({"BlockBox":{"IconSize":0}})"},
    {"device type above 16 bits", "General/LAST_NEW_FILE_DEVICE_TYPE", 70000, R"({"NewFile":{"LastDeviceType":0}})"},
    {"negative device type", "General/StartupDeviceType", -1, R"({"Diagram":{"StartupDeviceType":0}})"},
    {"width above 32 bits", "General/DEFAULT_DIAGRAM_WIDTH", QStringLiteral("3000000000"),
        R"({"Diagram":{"InitialWidth":0}})"},
    {"negative width", "General/DEFAULT_DIAGRAM_WIDTH", -5, R"({"Diagram":{"InitialWidth":-5}})"},
    {"start-up device type", "General/StartupDeviceType", 17, R"({"Diagram":{"StartupDeviceType":17}})"},
    {"colour text", "Settings/SELECTED_NET_COLOR", QStringLiteral("#00FF00"),
        R"({"Diagram":{"LineSelectedColor":"#00ff00"}})"},
};

// WithParamInterface adds the parameter to a fixture that already derives from ::testing::Test.
// TestWithParam would bring in that base a second time.
class OldSettingsKey : public OldSettings, public ::testing::WithParamInterface<KeyCase> {};

} // namespace

TEST_F(OldSettings, FolderLiesBesideTheApplicationsDataFolder)
{
    EXPECT_EQ(SettingsOld::dataFolder(), oldDataFolder());
    EXPECT_EQ(SettingsOld::iniFilePath(), oldDataFolder() + QStringLiteral("/zrnq.ini"));
}

TEST_F(OldSettings, DataFolderWithoutTheApplicationNameStaysAsItIs)
{
    // The application name is global to the process, so it is put back as soon as the folder has
    // been read.
    QCoreApplication::setApplicationName(QStringLiteral("Monitor"));
    QString const folder = SettingsOld::dataFolder();
    QCoreApplication::setApplicationName(QStringLiteral("VazirLab"));
    EXPECT_EQ(folder, home() + QStringLiteral("/data/Vazir/Monitor"));
}

TEST_F(OldSettings, DataFolderKeepsTheApplicationNameInTheFoldersAboveIt)
{
    // The name occurs three times in the resulting data path, and only the last folder may turn
    // into ZRNQ. TearDown restores the variable, so the test does not.
    QString const dataHome = home() + QStringLiteral("/VazirLab projects/VazirLab");
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    EXPECT_EQ(SettingsOld::dataFolder(), dataHome + QStringLiteral("/Vazir/ZRNQ"));
}

// The parameter table by itself does not count as old settings, although convertFromIni can
// convert it alone.
TEST_F(OldSettings, ExistsWithTheIniFileOnly)
{
    writeParameterTable("\v\n");
    EXPECT_FALSE(SettingsOld::exists());
    writeIni({{"blockIconViewMode", true}});
    EXPECT_TRUE(SettingsOld::exists());
}

TEST_F(OldSettings, ConvertsEveryKey)
{
    writeEveryKey(*this);
    EXPECT_EQ(compactJson(SettingsOld::convertFromIni()), canonical(fullDocument));
}

TEST_F(OldSettings, ConvertedDocumentLoadsIntoTheSettings)
{
    writeEveryKey(*this);
    QJsonObject const converted = SettingsOld::convertFromIni();
    Settings settings;
    settings.load(converted);
    EXPECT_EQ(settings.DialogBlockMismatch.Geometry.get(), QByteArray("\x00\xff\x01", 3));
    EXPECT_EQ(settings.Diagram.LineSelectedColor.get(), QColor(255, 0, 0));
    EXPECT_EQ(settings.MainWindow.SimValueMode.get(), HEX);
    // A value that load() refused would be missing from the document written back, so equality
    // shows that the settings accept each converted member.
    EXPECT_EQ(compactJson(settings.document()), compactJson(converted));
}

TEST_F(OldSettings, ParameterTableAloneGivesItsMemberOnly)
{
    // The empty text before the vertical tab gives an empty Comment. The first line opens
    // parameter 3, "Mode", and the second, with the same index, adds its value "On" with the
    // number 1.
    writeParameterTable("\v\n3\tMode\t1\n3\tOn\t1\n");
    EXPECT_EQ(compactJson(SettingsOld::convertFromIni()),
        canonical(R"({"DialogSfx":{"Properties":{"Comment":"","Parameters":[)"
                  R"({"Index":3,"Name":"Mode","Values":[{"Name":"On","Value":1}]}]}}})"));
}

TEST_F(OldSettings, MalformedParameterTableIsLeftOut)
{
    writeIni({{"blockIconViewMode", true}});
    // Without the vertical tab the table is dropped as a whole, and the keys of the INI file are
    // converted all the same.
    writeParameterTable("no separator\n");
    EXPECT_EQ(compactJson(SettingsOld::convertFromIni()), canonical(R"({"BlockBox":{"IconMode":true}})"));
}

// Old files that are named pipes are not read, where a reader would wait for a writer that never
// comes on the first start of the version: a pipe in place of the INI file is no old INI file, and
// one in place of the parameter table leaves the table out of what the INI file gives.
TEST_F(OldSettings, NamedPipesAreNotRead)
{
    QString const table = oldDataFolder() + QStringLiteral("/sfxtables.txt");
    ASSERT_TRUE(makeNamedPipe(SettingsOld::iniFilePath()));
    ASSERT_TRUE(makeNamedPipe(table));
    {
        // The watch is set up before the call it observes, and its block ends before the pipe is
        // removed.
        NamedPipeReaderWatch const ini(SettingsOld::iniFilePath());
        EXPECT_FALSE(SettingsOld::exists());
        EXPECT_FALSE(ini.hadAReader());
    }
    // The pipe has to go first, because writeIni puts a regular file at the same path.
    ASSERT_TRUE(QFile::remove(SettingsOld::iniFilePath()));
    writeIni({{"blockIconViewMode", false}});
    NamedPipeReaderWatch const watch(table);
    EXPECT_EQ(compactJson(SettingsOld::convertFromIni()), canonical(R"({"BlockBox":{"IconMode":false}})"));
    EXPECT_FALSE(watch.hadAReader());
}

TEST_P(OldSettingsKey, ConvertsOneKey)
{
    // With a single key in the file, the comparison also shows that no other member appears in the
    // document.
    writeIni({{GetParam().key, GetParam().value}});
    EXPECT_EQ(compactJson(SettingsOld::convertFromIni()), canonical(GetParam().document));
}

INSTANTIATE_TEST_SUITE_P(Keys, OldSettingsKey, ::testing::ValuesIn(keyCases), ByCaseName());
