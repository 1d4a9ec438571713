#pragma once

#include "CanMon.h"
#include "GridRow.h"
#include "Thread.h"

#include "cells/FormulaCell.h"
#include "cells/PtrCell.h"
#include "cells/ValueCell.h"

#include <QFont>
#include <QObject>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

struct CanMon::Impl {
    // (identifier, rtr, eff), ordered by identifier, then remote flag, then format.
    using RowKey = std::tuple<unsigned int, bool, bool>;
    using RowMap = std::map<RowKey, std::shared_ptr<GridRow>>;
    class Rows;

    Impl(QTreeWidget* table, QPlainTextEdit* textEdit);
    ~Impl();

    Rows* rows();
    void start(unsigned int mode, bool option);
    // The poll: the worker's status and records into cells, rows and log lines.
    void update();
    void resetRows();
    void changeChecks(QList<QTreeWidgetItem*> const& items,
                      std::function<void(Cells::ValueCell<bool>&)> const& change);
    // False, with the reason in `refusal`, when the line is refused.
    bool runCommand(QString& text, QString& refusal);
    // Adds the frame's line to the lines the poll writes to the log pane.
    void logFrame(Device::Frame const& frame, long time);
    // Appends the lines of the poll to the log pane at once: one append per line costs the pane a
    // layout and a scroll each, several times the work of the line itself.
    void writeLog();
    // Hands the list to the worker; "HW" then shows whether the controller really holds one.
    void sendFilters(std::vector<quint32> const& filters);
    void waitForWorker();

    Thread thread;
    QTreeWidget* table;
    QPlainTextEdit* textEdit;
    QFont font;
    Cells::ValueCell<bool> hardwareFilter{false};
    Cells::ValueCell<bool> holdHighlights{false};
    Cells::ValueCell<bool> paused{false};
    Cells::ValueCell<bool> busError{false};
    Cells::ValueCell<bool> busOverflow{false};
    Cells::ValueCell<bool> usbOverflow{false};
    Cells::ValueCell<unsigned long long> sentCount{0};
    Cells::ValueCell<unsigned long long> receivedCount{0};
    Cells::ValueCell<int> rate{0};
    Cells::ValueCell<unsigned int> mode{0};
    Cells::ValueCell<bool> option{false};
    Cells::ValueCell<CanMon::NumMode> numMode{CanMon::Hex};
    Cells::ValueCell<bool> running{false};
    Cells::ValueCell<bool> stopped{true};
    Cells::ValueCell<unsigned long long> remaining{0};
    Cells::PtrCell<Rows> rowsCell;
    Cells::FormulaCell<bool> softwareFilter;
    QStringList pendingLogLines;
    // The context of the poll timer: a poll still pending when the core goes is dropped with it.
    QObject pollContext;
};
