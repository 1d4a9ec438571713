#pragma once

#include "MainWindowImpl.h"

#include "cells/ValueCell.h"

#include <QString>

class SettingsFile;

// The five bus settings, held in cells during the run so that the window's rules follow them;
// read from the platform's settings store when the window is built, written back at close only
// where the Options dialog was accepted.
class MainWindow::Impl::Settings {
public:
    template <class T>
    class Cell : public Cells::ValueCell<T> {
    public:
        explicit Cell(char const* key)
            : key(QString::fromUtf8(key))
        {
        }

        QString const key;
        // Set when the Options dialog was accepted; only such cells are written at close.
        bool changed = false;
    };

    // Reads the five keys; a missing key gives the default, a value of another type is converted
    // (and one that does not convert gives the empty value).
    void load();
    // Sets the cells whose `changed` flag is set in `file`, for it to write.
    void save(SettingsFile& file) const;
    // A tracked read of `mode`: only the exact text "LIN" means LIN.
    bool isLin() const;

    Cell<QString> mode{"CanMon/Mode"};
    Cell<int> rateCan{"CanMon/RateCAN"};
    Cell<int> rateLin{"CanMon/RateLIN"};
    Cell<bool> listenOnly{"CanMon/ListenOnly"};
    Cell<bool> autoBaud{"CanMon/AutoBaud"};
};
