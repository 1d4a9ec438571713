#pragma once

#include "CanMonImpl.h"

#include "cells/CellDependentData.h"

// The rows of the frame table, replaced whole at every start and on clear. Received frames arrive
// from the core's poll; each row's display action rewrites its item at most once per update pass.
class CanMon::Impl::Rows {
public:
    explicit Rows(CanMon::Impl* impl);
    // The rows' items leave the table.
    ~Rows();
    Rows(Rows const&) = delete;
    Rows& operator=(Rows const&) = delete;

    void append(Device::Frame const& frame, long time);
    void resetHighlights();
    // Puts an item's check box back to its row's state.
    void restoreCheckState(QTreeWidgetItem* item);

    CanMon::Impl* impl;
    CellDependentData dependentData;
    Cells::ValueCell<RowMap> rowMap;

private:
    std::shared_ptr<GridRow> makeRow(RowKey const& key, long time);
};
