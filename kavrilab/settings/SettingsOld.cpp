/*
 * Turns the old ini file and the old parameter table into a document in the form that
 * Settings::load reads. Each ini key is read as a QVariant, converted to the setting's type,
 * encoded by settingToJson and put at its new key path. The keys do not depend on each other: one
 * that is absent or fails adds no member, so its setting keeps the default. Both old files are
 * looked for in the folder that dataFolder derives from the current one, and the document is built
 * in memory only.
 */
#include "SettingsOld.h"

#include "JsonPath.h"
#include "ParametersText.h"
#include "SettingsJson.h"

#include "device/RealToInteger.h"
#include "filefailure/InputFileRead.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>
#include <limits>

namespace {

template <class T>
T variantTo(QVariant const& value)
{
    if (!value.canConvert<T>())
        throw std::exception();
    return value.value<T>();
}

// Qt turns a number into a narrower integer by cutting off its high bits (70000 becomes 4464 as an
// unsigned 16-bit number), so a whole number is range-checked first: one outside the kind's range
// does not convert and, like a text that is no number, gives 0.
template <class T>
T wholeNumber(QVariant const& value)
{
    // A text passes this test by its type alone, so "abc" goes on to toLongLong and gives 0 there.
    // A type without a conversion throws instead, and copyIniValue then drops the key.
    if (!value.canConvert<T>())
        throw std::exception();
    // toLongLong does not flag a double too large for 64 bits, so such a number is caught before
    // the call.
    if (value.userType() == QMetaType::Double && !isConvertibleToInt64(value.toDouble()))
        return 0;
    bool ok = false;
    qlonglong const number = value.toLongLong(&ok);
    // The comparison uses the full 64-bit number: 70000 gives 0 as an unsigned short but stays
    // 70000 as an int. The 0 is an ordinary result, which copyIniValue writes, so the setting then
    // holds 0 and not its default.
    if (!ok || number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max())
        return 0;
    return static_cast<T>(number);
}

// The specialisations have to be declared before copyIniValue is first used with their types; C++
// does not allow one after the generic template has been instantiated for that type.
template <>
int variantTo<int>(QVariant const& value)
{
    return wholeNumber<int>(value);
}

template <>
unsigned short variantTo<unsigned short>(QVariant const& value)
{
    return wholeNumber<unsigned short>(value);
}

// Copies one old key to its new key path. A failure while reading, converting or writing abandons
// this key alone.
template <class T>
void copyIniValue(QSettings& ini, QJsonObject& result, char const* oldKey, JsonKeyPath const& newKeyPath,
    std::function<T(QVariant const&)> const& convert = variantTo<T>)
{
    try {
        // The invalid QVariant as default tells an absent key from one that is stored with an
        // empty value.
        QVariant const value = ini.value(QLatin1String(oldKey), QVariant());
        if (!value.isValid())
            return;
        // The conversion and the encoding run before setJsonValue is entered, so a value that
        // fails there leaves the document untouched. The type T selects the settingToJson overload
        // and with it the JSON form.
        setJsonValue(result, newKeyPath, settingToJson(convert(value)), 0);
    } catch (...) {
        // The key is left out of the document.
    }
}

// For an old flag whose sense is the opposite of the new one: a stored true becomes false.
bool inverted(QVariant const& value)
{
    return !variantTo<bool>(value);
}

// Goes by the name of the system, so "HEX" is taken, while a stored number such as 16 turns into
// the text "16", throws and loses the key.
NumeralSystem numeralSystem(QVariant const& value)
{
    return numeralSystemFromJson(QJsonValue(variantTo<QString>(value)));
}

// Unlike the array reader for the JSON document, this one is strict: "1", "x", "3" throws at "x",
// and copyIniValue leaves out the whole list, not just the bad entry.
QList<int> numberList(QVariant const& value)
{
    QList<int> numbers;
    for (QString const& text : variantTo<QStringList>(value)) {
        bool ok = false;
        int const number = text.toInt(&ok, 10);
        if (!ok)
            throw std::exception();
        numbers.append(number);
    }
    return numbers;
}

// The table has a text file of its own and so bypasses copyIniValue, but it keeps the same rule: a
// failure costs this one member and never the rest of the document.
void copyParameterTable(QJsonObject& result)
{
    try {
        QByteArray table;
        // A null failure means that the table was read; with any other result the member is left
        // out.
        if (!InputFileRead::read(SettingsOld::dataFolder() + QStringLiteral("/sfxtables.txt"), table).isNull())
            return;
        setJsonValue(result, {"DialogSfx", "Properties"}, Sfx::parseParametersText(table), 0);
    } catch (...) {
        // A malformed table is left out.
    }
}

} // namespace

bool SettingsOld::exists()
{
    // Only a file is read: a named pipe would hold its reader until a writer came, and a device
    // could be read without end.
    return InputFileRead::isInputFile(iniFilePath());
}

QString SettingsOld::dataFolder()
{
    // Only the application's own folder is renamed: the same word in a folder above it (a user's
    // projects folder, a data home of that name) is part of where both folders lie.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // For "/a/b/c" the last slash is at 4, so nameStart is 5 and the name is "c". Without a slash
    // lastIndexOf gives -1, nameStart is 0 and the whole text is the name.
    int const nameStart = folder.lastIndexOf(QLatin1Char('/')) + 1;
    // The name has to be copied out before truncate cuts it off the folder.
    QString name = folder.mid(nameStart);
    folder.truncate(nameStart);
    // Only the matching word is exchanged, so other text in the name stays, and a name without the
    // word gives the current folder unchanged.
    return folder + name.replace(QLatin1String("VazirLab"), QLatin1String("ZRNQ"));
}

QString SettingsOld::iniFilePath()
{
    return dataFolder() + QStringLiteral("/zrnq.ini");
}

QJsonObject SettingsOld::convertFromIni()
{
    // With IniFormat the path is taken as a file on every platform; the native format would read
    // it as a registry path on Windows.
    QSettings ini(iniFilePath(), QSettings::IniFormat);
    QJsonObject result;
    // The type argument of each call has to suit the Cell at the new key path, because it decides
    // which JSON form Settings will find there.
    copyIniValue<QString>(ini, result, "Settings/LOCALE", {"Application", "Locale"});
    copyIniValue<QString>(ini, result, "LAST_BLOCK_FILE_PATH", {"SaveKfb", "LastFilePath"});
    copyIniValue<QString>(ini, result, "Updater/SEARCH_FREQUENCY", {"CheckForUpdates", "Frequency"});
    copyIniValue<QString>(ini, result, "Updater/LAST_CHECK_DATE", {"CheckForUpdates", "LastDate"});
    copyIniValue<QByteArray>(ini, result, "DialogDifferentComposites/GEOMETRY", {"DialogBlockMismatch", "Geometry"});
    // The Cell here holds an optional, whose reader takes a plain number as a present value; an
    // absent key leaves it at its default of no value.
    copyIniValue<unsigned short>(ini, result, "General/StartupDeviceType", {"Diagram", "StartupDeviceType"});
    copyIniValue<int>(ini, result, "General/DEFAULT_DIAGRAM_WIDTH", {"Diagram", "InitialWidth"});
    copyIniValue<int>(ini, result, "General/DEFAULT_DIAGRAM_HEIGHT", {"Diagram", "InitialHeight"});
    copyIniValue<int>(ini, result, "General/DEFAULT_DIAGRAM_ZOOM", {"Diagram", "InitialZoom"});
    copyIniValue<QColor>(ini, result, "Settings/SELECTED_NET_COLOR", {"Diagram", "LineSelectedColor"});
    copyIniValue<QByteArray>(ini, result, "mainWindowGeometry", {"MainWindow", "Geometry"});
    copyIniValue<QByteArray>(ini, result, "SchematicWidget/splitterState", {"MainWindow", "SplitterState"});
    copyIniValue<bool>(ini, result, "toolBarsAreFixed", {"MainWindow", "ToolBarsMovable"}, inverted);
    copyIniValue<QStringList>(ini, result, "RECENT_FILES", {"MainWindow", "RecentKfdFilePaths"});
    copyIniValue<NumeralSystem>(ini, result, "SIM_VALUE_FORMAT", {"MainWindow", "SimValueMode"}, numeralSystem);
    copyIniValue<QString>(ini, result, "LAST_DIAGRAM_PNG_IMAGE_ABSOLUTE_FILE_PATH", {"ExportToPng", "LastFilePath"});
    copyIniValue<QString>(ini, result, "mainWindowLastDir", {"OpenFile", "LastFilePath"});
    copyIniValue<bool>(ini, result, "General/DIAGRAM_ZOOM_ADJUSTMENT", {"OpenFile", "FitInView"});
    copyIniValue<QString>(ini, result, "mainWindowLastFirmwareDir", {"WriteFirmware", "LastFilePath"});
    copyIniValue<unsigned short>(ini, result, "General/LAST_NEW_FILE_DEVICE_TYPE", {"NewFile", "LastDeviceType"});
    copyIniValue<int>(ini, result, "Settings/DEVICE_SERIAL_PORT_NUMBER", {"ConnectDevice", "SerialPortNumber"});
    copyIniValue<QByteArray>(ini, result, "DeviceConnectionDialog/size", {"DialogSelectDevice", "Geometry"});
    copyIniValue<QByteArray>(ini, result, "DeviceConnectionDialog/tableHeader", {"DialogSelectDevice", "TableHeaderState"});
    copyIniValue<QString>(ini, result, "SfxDialog/kvxPath", {"DialogSfx", "KvxPath"});
    copyIniValue<QString>(ini, result, "SfxDialog/sfxPath", {"DialogSfx", "SfxPath"});
    copyIniValue<QByteArray>(ini, result, "SfxDialog/propertiesSplitter", {"DialogSfx", "SplitterState"});
    copyIniValue<QString>(ini, result, "SfxDialog/exportImportDir", {"DialogSfx", "ExportImport", "LastFilePath"});
    copyIniValue<QByteArray>(ini, result, "ConstantChoosing/geometry", {"DialogSelectReg", "Geometry"});
    copyIniValue<bool>(ini, result, "ConstantChoosing/maximized", {"DialogSelectReg", "Maximized"});
    copyIniValue<QByteArray>(ini, result, "ConstantChoosing/horizontalSplitter", {"DialogSelectReg", "SplitterState"});
    copyIniValue<QByteArray>(ini, result, "ConstantChoosing/tableHeader", {"DialogSelectReg", "TableHeaderState"});
    copyIniValue<bool>(ini, result, "blockIconViewMode", {"BlockBox", "IconMode"});
    copyIniValue<int>(ini, result, "ELEMENT_BOX_ICON_SIZE", {"BlockBox", "IconSize"});
    copyIniValue<QList<int>>(ini, result, "ELEMENT_BOX_COLLAPSED_CATEGORIES", {"BlockBox", "CollapsedCategories"}, numberList);
    copyIniValue<QStringList>(ini, result, "FAVORITE_COMPOSITE_PATHS", {"BlockBox", "FavoriteKfbFilePaths"});
    copyIniValue<QStringList>(ini, result, "RECENT_COMPOSITE_PATHS", {"BlockBox", "RecentKfbFilePaths"});
    copyIniValue<int>(ini, result, "RECENT_COMPOSITE_COUNT_MAX", {"BlockBox", "RecentKfbFileCountMax"});
    // Runs whatever the ini file yielded, so the table is carried over even when no key was found.
    copyParameterTable(result);
    return result;
}
