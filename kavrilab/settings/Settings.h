#pragma once

#include "JsonPath.h"
#include "NumeralSystem.h"
#include "SettingsJson.h"
#include "SettingsSave.h"

#include "cells/ValueCell.h"

#include <QByteArray>
#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The program's settings: typed reactive cells, each with its key path in the settings document
// and its default. A setting is "present" once it was loaded from the document or set by the
// program; only present settings are written back, so a setting nobody touched keeps following
// the default of the program version that runs. GUI thread only; never copied or moved, since
// every cell is registered with its owner by address.
class Settings {
public:
    // The persistence side of the settings: one entry per setting, in construction order.
    class Impl {
    public:
        class CellIA {
        public:
            virtual ~CellIA() = default;
            // Sets the setting from the document; a missing or unusable member leaves it at its
            // default and not present. Never throws.
            virtual void load(QJsonObject const& root) = 0;
            // Writes the setting at its key path when it is present.
            virtual void store(QJsonObject& root) = 0;
        };

        std::vector<std::unique_ptr<CellIA>> cells;
    };

    template <class T>
    class Cell {
    public:
        Cell(Settings* owner, JsonKeyPath keyPath, T defaultValue)
            : _value(defaultValue)
        {
            owner->_impl->cells.push_back(std::make_unique<CellI>(this, std::move(keyPath), std::move(defaultValue)));
        }
        Cell(Cell const&) = delete;
        Cell& operator=(Cell const&) = delete;

        // A tracked read: a formula or action reading it follows its changes.
        T get() const { return _value.get(); }

        // Notifies the dependents when the value differs, and marks the setting present in
        // every case.
        void set(T const& value)
        {
            _value.set(value);
            _present = true;
        }

        bool present() const { return _present; }

    private:
        class CellI : public Impl::CellIA {
        public:
            CellI(Cell* cell, JsonKeyPath keyPath, T defaultValue)
                : cell(cell)
                , keyPath(std::move(keyPath))
                , defaultValue(std::move(defaultValue))
            {
            }

            void load(QJsonObject const& root) override
            {
                QJsonValue const member = jsonValue(root, keyPath);
                cell->_value.set(defaultValue);
                cell->_present = false;
                if (member.isUndefined())
                    return;
                try {
                    cell->_value.set(settingFromJson<T>(member));
                    cell->_present = true;
                } catch (std::exception const&) {
                    // An unusable member is ignored: the setting keeps its default.
                }
            }

            void store(QJsonObject& root) override
            {
                if (cell->_present)
                    setJsonValue(root, keyPath, settingToJson(cell->get()), 0);
            }

            Cell* cell;
            JsonKeyPath keyPath;
            T defaultValue;
        };

        Cells::ValueCell<T> _value;
        bool _present = false;
    };

    // The one settings object, made on the first call; it loads nothing by itself.
    static Settings* instance();

    Settings();
    ~Settings();
    Settings(Settings const&) = delete;
    Settings& operator=(Settings const&) = delete;

    // Hands the settings document to every setting, in construction order.
    void load(QJsonObject const& root);
    // The document of the present settings.
    QJsonObject document() const;
    // Writes the present settings into the store of the current program version. A failure is
    // returned, never thrown; the caller tells it.
    SettingsSave save() const;

    // Puts `path` unchanged at the front of the recent diagram files, at most 5.
    void addRecentKfdFile(QString const& path);
    // Puts the absolute form of `path` at the front of the recent composite-block files, at most
    // BlockBox/RecentKfbFileCountMax.
    void addRecentKfbFile(QString const& path);

private:
    std::unique_ptr<Impl> _impl{new Impl};

public:
    // Set by the restore-defaults command: the program then removes this version's settings
    // folder and restarts instead of saving.
    bool restartWithDefaults = false;

    struct ApplicationGroup {
        Cell<QString> Locale;
        Cell<QString> Version;
    } Application{
        {this, {"Application", "Locale"}, QString()},
        {this, {"Application", "Version"}, QString()},
    };

    struct SaveKfbGroup {
        Cell<QString> LastFilePath;
    } SaveKfb{
        {this, {"SaveKfb", "LastFilePath"}, QString()},
    };

    struct CheckForUpdatesGroup {
        Cell<QString> Frequency;
        Cell<QString> LastDate;
    } CheckForUpdates{
        {this, {"CheckForUpdates", "Frequency"}, QStringLiteral("Always")},
        {this, {"CheckForUpdates", "LastDate"}, QStringLiteral("1969-10-29")},
    };

    struct DialogBlockMismatchGroup {
        Cell<QByteArray> Geometry;
    } DialogBlockMismatch{
        {this, {"DialogBlockMismatch", "Geometry"}, QByteArray()},
    };

    struct DialogBlockPinsGroup {
        Cell<QByteArray> Geometry;
    } DialogBlockPins{
        {this, {"DialogBlockPins", "Geometry"}, QByteArray()},
    };

    struct DiagramGroup {
        Cell<std::optional<unsigned short>> StartupDeviceType;
        Cell<int> InitialWidth;
        Cell<int> InitialHeight;
        Cell<int> InitialZoom;
        Cell<QColor> LineSelectedColor;
    } Diagram{
        {this, {"Diagram", "StartupDeviceType"}, std::nullopt},
        {this, {"Diagram", "InitialWidth"}, 2970},
        {this, {"Diagram", "InitialHeight"}, 2100},
        {this, {"Diagram", "InitialZoom"}, 75},
        {this, {"Diagram", "LineSelectedColor"}, QColor(64, 64, 255, 255)},
    };

    struct MainWindowGroup {
        Cell<QByteArray> State;
        Cell<QByteArray> Geometry;
        Cell<QByteArray> SplitterState;
        Cell<bool> ToolBarsMovable;
        Cell<QStringList> RecentKfdFilePaths;
        Cell<NumeralSystem> SimValueMode;
        struct ToolBarVisibilityGroup {
            Cell<QByteArray> Geometry;
            Cell<QJsonValue> Editor;
            Cell<QJsonValue> Simulator;
        } ToolBarVisibility;
    } MainWindow{
        {this, {"MainWindow", "State"}, QByteArray()},
        {this, {"MainWindow", "Geometry"}, QByteArray()},
        {this, {"MainWindow", "SplitterState"}, QByteArray()},
        {this, {"MainWindow", "ToolBarsMovable"}, false},
        {this, {"MainWindow", "RecentKfdFilePaths"}, QStringList()},
        {this, {"MainWindow", "SimValueMode"}, DEC},
        {
            {this, {"MainWindow", "ToolBarVisibility", "Geometry"}, QByteArray()},
            {this, {"MainWindow", "ToolBarVisibility", "Editor"}, QJsonValue(QJsonValue::Null)},
            {this, {"MainWindow", "ToolBarVisibility", "Simulator"}, QJsonValue(QJsonValue::Null)},
        },
    };

    struct ExportToPngGroup {
        Cell<QString> LastFilePath;
    } ExportToPng{
        {this, {"ExportToPng", "LastFilePath"}, QString()},
    };

    struct OpenFileGroup {
        Cell<QString> LastFilePath;
        Cell<bool> FitInView;
    } OpenFile{
        {this, {"OpenFile", "LastFilePath"}, QString()},
        {this, {"OpenFile", "FitInView"}, true},
    };

    struct WriteFirmwareGroup {
        Cell<QString> LastFilePath;
        Cell<bool> Overwrite;
    } WriteFirmware{
        {this, {"WriteFirmware", "LastFilePath"}, QString()},
        {this, {"WriteFirmware", "Overwrite"}, false},
    };

    struct WriteDiagramGroup {
        Cell<bool> Optimization;
        Cell<bool> Overwrite;
    } WriteDiagram{
        {this, {"WriteDiagram", "Optimization"}, true},
        {this, {"WriteDiagram", "Overwrite"}, false},
    };

    struct EraseFirmwareGroup {
        Cell<bool> Confirmed;
    } EraseFirmware{
        {this, {"EraseFirmware", "Confirmed"}, false},
    };

    struct EraseDiagramGroup {
        Cell<bool> Confirmed;
    } EraseDiagram{
        {this, {"EraseDiagram", "Confirmed"}, false},
    };

    struct NewFileGroup {
        Cell<QByteArray> Geometry;
        Cell<unsigned short> LastDeviceType;
    } NewFile{
        {this, {"NewFile", "Geometry"}, QByteArray()},
        {this, {"NewFile", "LastDeviceType"}, static_cast<unsigned short>(0)},
    };

    struct ConnectDeviceGroup {
        Cell<int> SerialPortNumber;
    } ConnectDevice{
        {this, {"ConnectDevice", "SerialPortNumber"}, 1},
    };

    struct DialogSelectDeviceGroup {
        Cell<QByteArray> Geometry;
        Cell<QByteArray> TableHeaderState;
    } DialogSelectDevice{
        {this, {"DialogSelectDevice", "Geometry"}, QByteArray()},
        {this, {"DialogSelectDevice", "TableHeaderState"}, QByteArray()},
    };

    struct DialogSfxGroup {
        Cell<QString> KvxPath;
        Cell<QString> SfxPath;
        Cell<QByteArray> SplitterState;
        Cell<QJsonValue> Properties;
        struct ExportImportGroup {
            Cell<QString> LastFilePath;
        } ExportImport;
    } DialogSfx{
        {this, {"DialogSfx", "KvxPath"}, QString()},
        {this, {"DialogSfx", "SfxPath"}, QString()},
        {this, {"DialogSfx", "SplitterState"}, QByteArray()},
        {this, {"DialogSfx", "Properties"}, QJsonValue(QJsonValue::Null)},
        {
            {this, {"DialogSfx", "ExportImport", "LastFilePath"}, QString()},
        },
    };

    struct DialogSelectRegGroup {
        Cell<QByteArray> Geometry;
        Cell<bool> Maximized;
        Cell<QByteArray> SplitterState;
        Cell<QByteArray> TableHeaderState;
    } DialogSelectReg{
        {this, {"DialogSelectReg", "Geometry"}, QByteArray()},
        {this, {"DialogSelectReg", "Maximized"}, false},
        {this, {"DialogSelectReg", "SplitterState"}, QByteArray()},
        {this, {"DialogSelectReg", "TableHeaderState"}, QByteArray()},
    };

    struct BlockBoxGroup {
        Cell<bool> IconMode;
        Cell<int> IconSize;
        Cell<QList<int>> CollapsedCategories;
        Cell<QStringList> FavoriteKfbFilePaths;
        Cell<QStringList> RecentKfbFilePaths;
        Cell<int> RecentKfbFileCountMax;
    } BlockBox{
        {this, {"BlockBox", "IconMode"}, true},
        {this, {"BlockBox", "IconSize"}, 48},
        {this, {"BlockBox", "CollapsedCategories"}, QList<int>()},
        {this, {"BlockBox", "FavoriteKfbFilePaths"}, QStringList()},
        {this, {"BlockBox", "RecentKfbFilePaths"}, QStringList()},
        {this, {"BlockBox", "RecentKfbFileCountMax"}, 5},
    };
};

// The most-recent-first update of a list of paths: `path` moves to the front, the list keeps at
// most `max` entries (a negative maximum, which only an edited document can hold, counts as 0).
// An empty path changes nothing.
void addRecentPath(Settings::Cell<QStringList>& list, int max, QString const& path);
