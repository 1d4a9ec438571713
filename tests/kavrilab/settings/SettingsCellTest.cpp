// The settings cells: every key path and default, loading good and bad values of every type, the
// present flag, and the change notifications of a setting.

#include "settings/Settings.h"

#include "CaseName.h"

#include "JsonText.h"

#include "cells/FormulaCell.h"


#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Sets a cell to the value it already holds. set() marks a cell present even when the value is
// equal, which SettingMarksPresentAndNotifiesOnlyOnChange checks, so the document then shows the
// key while the value stays what it was.
template <class T>
void touch(Settings::Cell<T>& cell)
{
    cell.set(cell.get());
}

// Marks every setting present without changing it, so that the document shows every key path
// with its default.
void touchAll(Settings& s)
{
    // One call per setting, in the order of allDefaults. A new setting needs a call here, a member
    // in allDefaults and a higher count in EveryKeyPathHasItsDefault; with only one of the three
    // changed, that test fails.
    touch(s.Application.Locale);
    touch(s.Application.Version);
    touch(s.SaveKfb.LastFilePath);
    touch(s.CheckForUpdates.Frequency);
    touch(s.CheckForUpdates.LastDate);
    touch(s.DialogBlockMismatch.Geometry);
    touch(s.DialogBlockPins.Geometry);
    touch(s.Diagram.StartupDeviceType);
    touch(s.Diagram.InitialWidth);
    touch(s.Diagram.InitialHeight);
    touch(s.Diagram.InitialZoom);
    touch(s.Diagram.LineSelectedColor);
    touch(s.MainWindow.State);
    touch(s.MainWindow.Geometry);
    touch(s.MainWindow.SplitterState);
    touch(s.MainWindow.ToolBarsMovable);
    touch(s.MainWindow.RecentKfdFilePaths);
    touch(s.MainWindow.SimValueMode);
    touch(s.MainWindow.ToolBarVisibility.Geometry);
    touch(s.MainWindow.ToolBarVisibility.Editor);
    touch(s.MainWindow.ToolBarVisibility.Simulator);
    touch(s.ExportToPng.LastFilePath);
    touch(s.OpenFile.LastFilePath);
    touch(s.OpenFile.FitInView);
    touch(s.WriteFirmware.LastFilePath);
    touch(s.WriteFirmware.Overwrite);
    touch(s.WriteDiagram.Optimization);
    touch(s.WriteDiagram.Overwrite);
    touch(s.EraseFirmware.Confirmed);
    touch(s.EraseDiagram.Confirmed);
    touch(s.NewFile.Geometry);
    touch(s.NewFile.LastDeviceType);
    touch(s.ConnectDevice.SerialPortNumber);
    touch(s.DialogSelectDevice.Geometry);
    touch(s.DialogSelectDevice.TableHeaderState);
    touch(s.DialogSfx.KvxPath);
    touch(s.DialogSfx.SfxPath);
    touch(s.DialogSfx.SplitterState);
    touch(s.DialogSfx.Properties);
    touch(s.DialogSfx.ExportImport.LastFilePath);
    touch(s.DialogSelectReg.Geometry);
    touch(s.DialogSelectReg.Maximized);
    touch(s.DialogSelectReg.SplitterState);
    touch(s.DialogSelectReg.TableHeaderState);
    touch(s.BlockBox.IconMode);
    touch(s.BlockBox.IconSize);
    touch(s.BlockBox.CollapsedCategories);
    touch(s.BlockBox.FavoriteKfbFilePaths);
    touch(s.BlockBox.RecentKfbFilePaths);
    touch(s.BlockBox.RecentKfbFileCountMax);
}

// Counts the members that are not objects, going down into those that are. An array or a null
// counts as one and an empty object as none. In allDefaults, MainWindow gives 6 members of its own
// plus 3 in ToolBarVisibility, so 9. A setting that holds a JSON object would be counted by the
// members of that object, so the count equals the number of settings only while Editor, Simulator
// and Properties are null.
int leafCount(QJsonObject const& object)
{
    int count = 0;
    for (QJsonValue const member : object)
        count += member.isObject() ? leafCount(member.toObject()) : 1;
    return count;
}

// The document that touchAll must produce on fresh settings. It is parsed and written again before
// the comparison, so layout and member order do not matter here. Byte settings appear as Base64
// text, hence "" for no bytes. The optional StartupDeviceType and the JSON value settings start as
// null, while LastDeviceType, a plain number, starts at 0. The colour "#4040ff" is the QColor(64,
// 64, 255) that the load cases expect as default.
char const* const allDefaults = R"({
    "Application": {"Locale": "", "Version": ""},
    "SaveKfb": {"LastFilePath": ""},
    "CheckForUpdates": {"Frequency": "Always", "LastDate": "1969-10-29"},
    "DialogBlockMismatch": {"Geometry": ""},
    "DialogBlockPins": {"Geometry": ""},
    "Diagram": {"StartupDeviceType": null, "InitialWidth": 2970, "InitialHeight": 2100, "InitialZoom": 75,
        "LineSelectedColor": "#4040ff"},
    "MainWindow": {"State": "", "Geometry": "", "SplitterState": "", "ToolBarsMovable": false,
        "RecentKfdFilePaths": [], "SimValueMode": "DEC",
        "ToolBarVisibility": {"Geometry": "", "Editor": null, "Simulator": null}},
    "ExportToPng": {"LastFilePath": ""},
    "OpenFile": {"LastFilePath": "", "FitInView": true},
    "WriteFirmware": {"LastFilePath": "", "Overwrite": false},
    "WriteDiagram": {"Optimization": true, "Overwrite": false},
    "EraseFirmware": {"Confirmed": false},
    "EraseDiagram": {"Confirmed": false},
    "NewFile": {"Geometry": "", "LastDeviceType": 0},
    "ConnectDevice": {"SerialPortNumber": 1},
    "DialogSelectDevice": {"Geometry": "", "TableHeaderState": ""},
    "DialogSfx": {"KvxPath": "", "SfxPath": "", "SplitterState": "", "Properties": null,
        "ExportImport": {"LastFilePath": ""}},
    "DialogSelectReg": {"Geometry": "", "Maximized": false, "SplitterState": "", "TableHeaderState": ""},
    "BlockBox": {"IconMode": true, "IconSize": 48, "CollapsedCategories": [], "FavoriteKfbFilePaths": [],
        "RecentKfbFilePaths": [], "RecentKfbFileCountMax": 5}
})";

// One row of the loading test: the document given to load(), a check of the setting it aims at,
// and the document expected back. For a refused value the check looks for the default and the
// expected document is "{}", as a refused setting is not marked present.
struct LoadCase {
    char const* name;
    char const* document;
    // Takes the whole settings object, so that rows can look at cells of different value types
    // through one signature.
    std::function<bool(Settings const&)> holds;
    // The document the settings write back: only what loaded is present.
    char const* written;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of LoadCase. Failure messages then show the row's name instead of the bytes of the struct.
void PrintTo(LoadCase const& c, std::ostream* os)
{
    *os << c.name;
}

// A value of the wrong type or range is refused whole: the default stays and the key is not
// written back. A list is only filtered: [1,2.5] loads as [1], and a list with no fitting entry
// loads as an empty list that still counts as present. Accepted values are written in one form, so
// 2970.0 returns as 2970 and "green" as "#008000". The colour "#80ff0000" keeps alpha 128 in the
// cell, but is written as "#ff0000". In the bytes "AA!EC" the "!" is skipped, which leaves "AAEC",
// the bytes 0, 1 and 2.
LoadCase const loadCases[] = {
    {"text", R"({"Application":{"Locale":"ru"}})", [](Settings const& s) { return s.Application.Locale.get() == "ru"; },
        R"({"Application":{"Locale":"ru"}})"},
    {"text given a number", R"({"Application":{"Locale":5}})",
        [](Settings const& s) { return s.Application.Locale.get().isEmpty(); }, "{}"},
    {"text where the group is no object", R"({"Application":"ru"})",
        [](Settings const& s) { return s.Application.Locale.get().isEmpty(); }, "{}"},
    {"update frequency given a number", R"({"CheckForUpdates":{"Frequency":1}})",
        [](Settings const& s) { return s.CheckForUpdates.Frequency.get() == "Always"; }, "{}"},
    {"bytes", R"({"MainWindow":{"Geometry":"AAEC/w=="}})",
        [](Settings const& s) { return s.MainWindow.Geometry.get() == QByteArray("\x00\x01\x02\xff", 4); },
        R"({"MainWindow":{"Geometry":"AAEC/w=="}})"},
    {"bytes with characters outside Base64", R"({"MainWindow":{"Geometry":"AA!EC"}})",
        [](Settings const& s) { return s.MainWindow.Geometry.get() == QByteArray("\x00\x01\x02", 3); },
        R"({"MainWindow":{"Geometry":"AAEC"}})"},
    {"bytes given an array", R"({"MainWindow":{"Geometry":[1]}})",
        [](Settings const& s) { return s.MainWindow.Geometry.get().isEmpty(); }, "{}"},
    {"JSON value object", R"({"MainWindow":{"ToolBarVisibility":{"Editor":{"open":true}}}})",
        [](Settings const& s) { return s.MainWindow.ToolBarVisibility.Editor.get().toObject().value("open") == true; },
        R"({"MainWindow":{"ToolBarVisibility":{"Editor":{"open":true}}}})"},
    {"JSON value null", R"({"DialogSfx":{"Properties":null}})",
        [](Settings const& s) { return s.DialogSfx.Properties.get().isNull(); }, R"({"DialogSfx":{"Properties":null}})"},
    {"text list", R"({"BlockBox":{"FavoriteKfbFilePaths":["a.kfb","b.kfb"]}})",
        [](Settings const& s) { return s.BlockBox.FavoriteKfbFilePaths.get() == QStringList{"a.kfb", "b.kfb"}; },
        R"({"BlockBox":{"FavoriteKfbFilePaths":["a.kfb","b.kfb"]}})"},
    // A list keeps the entries of its type and leaves out the others.
    {"text list with a number", R"({"BlockBox":{"FavoriteKfbFilePaths":["a.kfb",1]}})",
        [](Settings const& s) { return s.BlockBox.FavoriteKfbFilePaths.get() == QStringList{"a.kfb"}; },
        R"({"BlockBox":{"FavoriteKfbFilePaths":["a.kfb"]}})"},
    {"recent diagrams among entries of other types",
        R"({"MainWindow":{"RecentKfdFilePaths":["/a.kfd",5,null,"/b.kfd"]}})",
        [](Settings const& s) {
            // The 5 and the null fall out, and the two paths keep their order. The document
            // written back holds the filtered list, so the foreign entries do not come back with
            // the next load of it.
            return s.MainWindow.RecentKfdFilePaths.get() == QStringList{"/a.kfd", "/b.kfd"};
        },
        R"({"MainWindow":{"RecentKfdFilePaths":["/a.kfd","/b.kfd"]}})"},
    {"text list of no text", R"({"BlockBox":{"RecentKfbFilePaths":[1,true,{"path":"c.kfb"},["d.kfb"]]}})",
        [](Settings const& s) { return s.BlockBox.RecentKfbFilePaths.get().isEmpty(); },
        R"({"BlockBox":{"RecentKfbFilePaths":[]}})"},
    {"text list given a text", R"({"BlockBox":{"FavoriteKfbFilePaths":"a.kfb"}})",
        [](Settings const& s) { return s.BlockBox.FavoriteKfbFilePaths.get().isEmpty(); }, "{}"},
    {"numeral system", R"({"MainWindow":{"SimValueMode":"HEX"}})",
        [](Settings const& s) { return s.MainWindow.SimValueMode.get() == HEX; },
        R"({"MainWindow":{"SimValueMode":"HEX"}})"},
    {"numeral system in lower case", R"({"MainWindow":{"SimValueMode":"hex"}})",
        [](Settings const& s) { return s.MainWindow.SimValueMode.get() == DEC; }, "{}"},
    {"numeral system given its number", R"({"MainWindow":{"SimValueMode":1}})",
        [](Settings const& s) { return s.MainWindow.SimValueMode.get() == DEC; }, "{}"},
    {"number list", R"({"BlockBox":{"CollapsedCategories":[1,2.0,-3]}})",
        [](Settings const& s) { return s.BlockBox.CollapsedCategories.get() == QList<int>{1, 2, -3}; },
        R"({"BlockBox":{"CollapsedCategories":[1,2,-3]}})"},
    {"number list with a fraction", R"({"BlockBox":{"CollapsedCategories":[1,2.5]}})",
        [](Settings const& s) { return s.BlockBox.CollapsedCategories.get() == QList<int>{1}; },
        R"({"BlockBox":{"CollapsedCategories":[1]}})"},
    {"number list with entries out of range or of other types",
        R"({"BlockBox":{"CollapsedCategories":[3e9,1,"2",-2147483648]}})",
        [](Settings const& s) {
            // 3e9 lies above the largest int, 2147483647, and "2" is a text, so both drop out,
            // while the smallest int stays. It is spelled -2147483647 - 1 because the literal
            // 2147483648 does not fit an int, and the minus sign is applied only after the literal
            // has its type.
            return s.BlockBox.CollapsedCategories.get() == QList<int>{1, -2147483647 - 1};
        },
        R"({"BlockBox":{"CollapsedCategories":[1,-2147483648]}})"},
    {"number list given a number", R"({"BlockBox":{"CollapsedCategories":1}})",
        [](Settings const& s) { return s.BlockBox.CollapsedCategories.get().isEmpty(); }, "{}"},
    {"empty number list", R"({"BlockBox":{"CollapsedCategories":[]}})",
        [](Settings const& s) { return s.BlockBox.CollapsedCategories.get().isEmpty(); },
        R"({"BlockBox":{"CollapsedCategories":[]}})"},
    {"colour in capitals", R"({"Diagram":{"LineSelectedColor":"#FF0000"}})",
        [](Settings const& s) { return s.Diagram.LineSelectedColor.get() == QColor(255, 0, 0); },
        R"({"Diagram":{"LineSelectedColor":"#ff0000"}})"},
    {"colour with alpha", R"({"Diagram":{"LineSelectedColor":"#80ff0000"}})",
        [](Settings const& s) { return s.Diagram.LineSelectedColor.get() == QColor(255, 0, 0, 128); },
        R"({"Diagram":{"LineSelectedColor":"#ff0000"}})"},
    {"colour name", R"({"Diagram":{"LineSelectedColor":"green"}})",
        [](Settings const& s) { return s.Diagram.LineSelectedColor.get() == QColor(0, 128, 0); },
        R"({"Diagram":{"LineSelectedColor":"#008000"}})"},
    {"text that is no colour", R"({"Diagram":{"LineSelectedColor":"#12"}})",
        [](Settings const& s) { return s.Diagram.LineSelectedColor.get() == QColor(64, 64, 255); }, "{}"},
    {"optional number null", R"({"Diagram":{"StartupDeviceType":null}})",
        [](Settings const& s) { return !s.Diagram.StartupDeviceType.get(); },
        R"({"Diagram":{"StartupDeviceType":null}})"},
    {"optional number", R"({"Diagram":{"StartupDeviceType":17}})",
        [](Settings const& s) { return s.Diagram.StartupDeviceType.get() == 17; },
        R"({"Diagram":{"StartupDeviceType":17}})"},
    {"optional number above 16 bits", R"({"Diagram":{"StartupDeviceType":65536}})",
        [](Settings const& s) { return !s.Diagram.StartupDeviceType.get(); }, "{}"},
    {"optional number given a text", R"({"Diagram":{"StartupDeviceType":"5"}})",
        [](Settings const& s) { return !s.Diagram.StartupDeviceType.get(); }, "{}"},
    {"optional number missing", R"({"Diagram":{}})", [](Settings const& s) { return !s.Diagram.StartupDeviceType.get(); },
        "{}"},
    {"flag", R"({"OpenFile":{"FitInView":false}})", [](Settings const& s) { return !s.OpenFile.FitInView.get(); },
        R"({"OpenFile":{"FitInView":false}})"},
    {"flag given a text", R"({"OpenFile":{"FitInView":"false"}})",
        [](Settings const& s) { return s.OpenFile.FitInView.get(); }, "{}"},
    {"flag given a number", R"({"OpenFile":{"FitInView":0}})",
        [](Settings const& s) { return s.OpenFile.FitInView.get(); }, "{}"},
    {"integer written as a real", R"({"Diagram":{"InitialWidth":2970.0}})",
        [](Settings const& s) { return s.Diagram.InitialWidth.get() == 2970; },
        R"({"Diagram":{"InitialWidth":2970}})"},
    {"integer with a fraction", R"({"Diagram":{"InitialWidth":2970.5}})",
        [](Settings const& s) { return s.Diagram.InitialWidth.get() == 2970; }, "{}"},
    {"integer above 32 bits", R"({"Diagram":{"InitialWidth":3e9}})",
        [](Settings const& s) { return s.Diagram.InitialWidth.get() == 2970; }, "{}"},
    {"integer far out of range", R"({"Diagram":{"InitialWidth":-1e300}})",
        [](Settings const& s) { return s.Diagram.InitialWidth.get() == 2970; }, "{}"},
    {"smallest integer", R"({"Diagram":{"InitialZoom":-2147483648}})",
        [](Settings const& s) { return s.Diagram.InitialZoom.get() == -2147483647 - 1; },
        R"({"Diagram":{"InitialZoom":-2147483648}})"},
    {"integer given a text", R"({"Diagram":{"InitialHeight":"2100"}})",
        [](Settings const& s) { return s.Diagram.InitialHeight.get() == 2100; }, "{}"},
    {"16-bit number at its limit", R"({"NewFile":{"LastDeviceType":65535}})",
        [](Settings const& s) { return s.NewFile.LastDeviceType.get() == 65535; },
        R"({"NewFile":{"LastDeviceType":65535}})"},
    {"16-bit number above its limit", R"({"NewFile":{"LastDeviceType":70000}})",
        [](Settings const& s) { return s.NewFile.LastDeviceType.get() == 0; }, "{}"},
    {"16-bit number negative", R"({"NewFile":{"LastDeviceType":-1}})",
        [](Settings const& s) { return s.NewFile.LastDeviceType.get() == 0; }, "{}"},
    {"member no setting claims", R"({"Unknown":{"Key":1},"MainWindow":{"Extra":2}})",
        [](Settings const&) { return true; }, "{}"},
};

// Holds no state of its own: each case builds a fresh Settings in the test body, so no row can
// influence another.
class SettingLoading : public ::testing::TestWithParam<LoadCase> {};

} // namespace

// Compares the whole document rather than single cells, so a renamed key, a setting moved to
// another group and a changed default all show up in one place.
TEST(SettingsCells, EveryKeyPathHasItsDefault)
{
    Settings settings;
    touchAll(settings);
    QJsonObject const document = settings.document();
    EXPECT_EQ(compactJson(document), compactJson(parseJsonObject(allDefaults)));
    // One for each call in touchAll. The comparison above holds whenever both sides change
    // together, so this number is what notices a setting dropped from touchAll and allDefaults at
    // once.
    EXPECT_EQ(leafCount(document), 50);
}

// A default is not a stored value: get() gives it, yet the cell is not present and the document
// stays empty. Settings that nobody set or loaded are therefore not written out.
TEST(SettingsCells, NothingIsPresentAfterConstruction)
{
    Settings settings;
    EXPECT_FALSE(settings.Application.Locale.present());
    EXPECT_FALSE(settings.restartWithDefaults);
    EXPECT_TRUE(settings.document().isEmpty());
}

// Runs each row in both directions, from document to cell and from the cells back to a document.
TEST_P(SettingLoading, LoadsExactlyTheValidForm)
{
    Settings settings;
    settings.load(parseJsonObject(GetParam().document));
    EXPECT_TRUE(GetParam().holds(settings));
    // This check separates refused from converted where the cell alone cannot. InitialWidth given
    // 2970.5 reads 2970 whether the value was refused or cut to an integer, since 2970 is also the
    // default. Only the "{}" written back shows that it was refused. The same holds for
    // InitialHeight given the text "2100".
    EXPECT_EQ(compactJson(settings.document()), compactJson(parseJsonObject(GetParam().written)));
}

// GoogleTest wants test names that are unique within the suite and made of letters, digits and
// underscores, while the row names hold spaces, so a name generator is passed along. Keep the
// names of the rows distinct.
INSTANTIATE_TEST_SUITE_P(Values, SettingLoading, ::testing::ValuesIn(loadCases),
    ByCaseName());

// load() replaces the state and does not merge into it. The zoom of 150 is not in the loaded
// document, so it falls back to 75 and loses its present flag, while the numeral system goes from
// BIN to the loaded CHR.
TEST(SettingsCells, LoadingStartsEverySettingAgainAtItsDefault)
{
    Settings settings;
    settings.Diagram.InitialZoom.set(150);
    settings.MainWindow.SimValueMode.set(BIN);
    settings.load(parseJsonObject(R"({"MainWindow":{"SimValueMode":"CHR"}})"));
    EXPECT_EQ(settings.Diagram.InitialZoom.get(), 75);
    EXPECT_FALSE(settings.Diagram.InitialZoom.present());
    EXPECT_EQ(settings.MainWindow.SimValueMode.get(), CHR);
    EXPECT_TRUE(settings.MainWindow.SimValueMode.present());
}

// Separates the two effects of set(): the present flag goes up on any call, but readers are
// notified only when the value differs.
TEST(SettingsCells, SettingMarksPresentAndNotifiesOnlyOnChange)
{
    Settings settings;
    int evaluations = 0;
    // The formula captures the settings and the counter by reference. Both are declared before it,
    // so they outlive it. The counter tells a cached result from a new evaluation, which the
    // returned value alone could not.
    Cells::FormulaCell<int> zoomTwice([&] {
        ++evaluations;
        return settings.Diagram.InitialZoom.get() * 2;
    });
    EXPECT_EQ(zoomTwice.get(), 150);
    // 75 is the default already held, so the flag changes and the value does not.
    settings.Diagram.InitialZoom.set(75);
    EXPECT_TRUE(settings.Diagram.InitialZoom.present());
    EXPECT_EQ(zoomTwice.get(), 150);
    // The reads before and after the equal set() share one evaluation. A notification from that
    // set() would have brought a second one, with the same result of 150.
    EXPECT_EQ(evaluations, 1);
    // A real change makes the cached 150 stale, so the next read evaluates again and gives 100 * 2
    // = 200.
    settings.Diagram.InitialZoom.set(100);
    EXPECT_EQ(zoomTwice.get(), 200);
    EXPECT_EQ(evaluations, 2);
}

// Loading has to reach formulas that have already read a setting, or they would go on showing the
// value from before the load.
TEST(SettingsCells, LoadingNotifiesTheReaders)
{
    Settings settings;
    Cells::FormulaCell<QString> locale([&] { return settings.Application.Locale.get(); });
    EXPECT_EQ(locale.get(), QString());
    settings.load(parseJsonObject(R"({"Application":{"Locale":"en"}})"));
    EXPECT_EQ(locale.get(), QStringLiteral("en"));
    // An empty document changes the locale too, by putting it back from "en" to its default, and
    // the reader has to learn of that as well.
    settings.load(QJsonObject());
    EXPECT_EQ(locale.get(), QString());
}

// No value is a value of its own for an optional setting. Setting std::nullopt keeps the cell
// present and writes null, which differs from leaving the key out, and the row "optional number
// null" shows that it loads again as present.
TEST(SettingsCells, ClearingAnOptionalSettingWritesNull)
{
    Settings settings;
    settings.Diagram.StartupDeviceType.set(10);
    settings.Diagram.StartupDeviceType.set(std::nullopt);
    EXPECT_EQ(compactJson(settings.document()), R"({"Diagram":{"StartupDeviceType":null}})");
}

// Each setting is written along its own key path, so a later one has to add to the group's object
// instead of replacing it. Here State and the nested Editor must end up in the same MainWindow
// object.
TEST(SettingsCells, SettingsOfOneGroupShareItsObject)
{
    Settings settings;
    settings.MainWindow.State.set(QByteArray("ab"));
    // This cell takes any JSON value, so the object is its value and goes into the document as it
    // stands. The member "x" is no key path of a setting.
    settings.MainWindow.ToolBarVisibility.Editor.set(QJsonObject{{"x", false}});
    EXPECT_EQ(compactJson(settings.document()), R"({"MainWindow":{"State":"YWI=","ToolBarVisibility":{"Editor":{"x":false}}}})");
}

TEST(SettingsCells, NumeralSystemNamesAreExact)
{
    EXPECT_EQ(numeralSystemFromJson(QStringLiteral("DEC")), DEC);
    EXPECT_EQ(numeralSystemFromJson(QStringLiteral("HEX")), HEX);
    EXPECT_EQ(numeralSystemFromJson(QStringLiteral("BIN")), BIN);
    EXPECT_EQ(numeralSystemFromJson(QStringLiteral("CHR")), CHR);
    // Names match by exact case, and other JSON types are refused too: the number 0 and the null
    // of a default QJsonValue both throw.
    EXPECT_THROW(numeralSystemFromJson(QStringLiteral("Dec")), std::exception);
    EXPECT_THROW(numeralSystemFromJson(QJsonValue(0)), std::exception);
    EXPECT_THROW(numeralSystemFromJson(QJsonValue()), std::exception);
}

TEST(SettingsCells, NumeralSystemNamesOnlyForTheFour)
{
    EXPECT_EQ(numeralSystemName(DEC), QStringLiteral("DEC"));
    EXPECT_EQ(numeralSystemName(HEX), QStringLiteral("HEX"));
    EXPECT_EQ(numeralSystemName(BIN), QStringLiteral("BIN"));
    EXPECT_EQ(numeralSystemName(CHR), QStringLiteral("CHR"));
    // Values just outside the range on either side, and one far beyond it.
    for (int outside : {-1, 4, 1000}) {
        // A try block instead of EXPECT_THROW, because the message is checked as well. ADD_FAILURE
        // does not leave the loop, so the remaining values still run. An exception of a type not
        // derived from std::out_of_range passes the handler and fails the test.
        try {
            numeralSystemName(static_cast<NumeralSystem>(outside));
            ADD_FAILURE() << "no exception for " << outside;
        } catch (std::out_of_range const& e) {
            // The right side is a std::string, so the texts are compared and not the pointers. For
            // 4 the message is "no numeral system 4".
            EXPECT_EQ(e.what(), "no numeral system " + std::to_string(outside));
        }
    }
}

TEST(SettingsCells, InstanceIsOneObject)
{
    EXPECT_EQ(Settings::instance(), Settings::instance());
    // Checked separately, since two null pointers would also be equal.
    EXPECT_NE(Settings::instance(), nullptr);
}
