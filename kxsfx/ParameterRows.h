#pragma once

#include "ParameterTable.h"
#include "StubPayload.h"

#include <QFont>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace kxsfx {

// The 16 parameter rows inside the parameters group: a label and either a numeric edit field or
// a drop-down list each, four visible at a time and moved by the window's scroll bar.
class ParameterRows {
public:
    static constexpr int kVisibleRows = 4;

    ParameterRows(QGroupBox* group, QFont const& font);

    // Shows the rows of the table; without rows the first label says so.
    void show(ParameterTable const& table, bool russian);
    // The value of every parameter id that a row sets, 0 for the others; a later row wins. A list
    // row sets its chosen entry's value, a number row the number in its field.
    StubPayload::Values values() const;
    // Moves the rows so that row `first` is at the top.
    void scrollTo(int first);

    QLabel* label(int row) const { return rows[static_cast<std::size_t>(row)].label; }
    QLineEdit* edit(int row) const { return rows[static_cast<std::size_t>(row)].edit; }
    QComboBox* list(int row) const { return rows[static_cast<std::size_t>(row)].list; }

private:
    struct Row {
        QLabel* label = nullptr;
        QLineEdit* edit = nullptr;
        QComboBox* list = nullptr;
        unsigned id = 0;
        bool isList = false;
    };

    std::array<Row, ParameterTable::kMaxRows> rows;
    int count = 0;
};

} // namespace kxsfx
