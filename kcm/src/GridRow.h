#pragma once

#include "CanMon.h"

#include "cells/ValueCell.h"

#include <QByteArray>
#include <QVector>

class QTreeWidgetItem;

// One row of the frame table: every received frame of one identifier, remote flag and format.
// Its state is in cells; its display action writes the table item from them.
struct GridRow {
    static constexpr int kColumns = 21;
    static constexpr int kHighlights = 8;

    // Owned by the table; deleted by the rows object.
    QTreeWidgetItem* item = nullptr;
    Cells::ValueCell<bool> checked{true};
    Cells::ValueCell<unsigned int> id{0};
    Cells::ValueCell<bool> eff{false};
    Cells::ValueCell<bool> rtr{false};
    Cells::ValueCell<unsigned long long> count{0};
    // The row has seen only its first frame.
    Cells::ValueCell<bool> fresh{true};
    Cells::ValueCell<QByteArray> data;
    Cells::ValueCell<QVector<bool>> highlights{QVector<bool>(kHighlights, false)};
    // Milliseconds between the row's last two frames.
    Cells::ValueCell<int> period{0};
    long lastTime = 0;

    // Writes the item's columns; every cell it reads is tracked.
    void display(CanMon::NumMode mode);
};
