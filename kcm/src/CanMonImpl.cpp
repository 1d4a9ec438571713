/*
 * Runs a capture from start to end. start() empties the table and log, hands the mode to the
 * worker and makes the first call of update(), which then re-arms itself until the thread has
 * ended. Each poll copies the worker's status into cells, sends received frames to the rows and
 * collects log lines for one write. Check box changes and typed commands go the other way, to the
 * worker as filter lists or frames to send.
 */
#include "CanMonImpl.h"

#include "BitRateModes.h"
#include "CanMonRows.h"
#include "CellCounters.h"
#include "CommandParser.h"
#include "FilterWord.h"
#include "FrameTexts.h"

#include "diagnostics/DiagnosticLines.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr int kPollMs = 100;
constexpr unsigned long kFirstWaitMs = 5000;
// With more rows checked than this, the unchecked rows alone do the selection.
constexpr int kMaxHardwareFilters = 14;

} // namespace

CanMon::Impl::Impl(QTreeWidget* table, QPlainTextEdit* textEdit)
    : table(table)
    , textEdit(textEdit)
{
    // The rows must exist before the formula is set, because it reaches through rows(). An empty
    // table gives false; one unchecked row is enough for true.
    resetRows();
    softwareFilter.setFormula([this] {
        for (auto const& [key, row] : rows()->rowMap.ref()) {
            if (!row->checked.get())
                return true;
        }
        return false;
    });
}

CanMon::Impl::~Impl()
{
    // The abort comes first, since the wait has no time limit in the end and would otherwise
    // depend on the worker ending by itself.
    thread.abort();
    waitForWorker();
}

CanMon::Impl::Rows* CanMon::Impl::rows()
{
    return rowsCell.get();
}

void CanMon::Impl::waitForWorker()
{
    if (thread.wait(kFirstWaitMs))
        return;
    // The worker ends within one terminal read once told; destroying it running would crash.
    thread.wait();
}

void CanMon::Impl::start(unsigned int newMode, bool newOption)
{
    resetRows();
    if (textEdit)
        textEdit->clear();
    mode.set(newMode);
    option.set(newOption);
    // An error left from an earlier run would otherwise bring up the message box when this one
    // ends.
    thread.errorText.clear();
    thread.setMode(static_cast<int>(newMode), newOption, isLinMode(static_cast<int>(newMode)));
    thread.start();
    stopped.set(false);
    // This call begins the chain of polls; without it nothing would fetch the worker's records or
    // notice its end.
    update();
}

void CanMon::Impl::update()
{
    Thread::Status status;
    std::vector<Thread::Record> records;
    thread.fetch(status, records);
    running.set(status.running);
    remaining.set(status.remaining);
    busError.set(status.busError);
    busOverflow.set(status.busOverflow);
    usbOverflow.set(status.usbOverflow);
    receivedCount.set(status.received);
    rate.set(status.rate);
    hardwareFilter.set(status.hardwareFilter);
    for (Thread::Record const& record : records) {
        if (record.tx) {
            // Sent frames are counted here one by one, while the received count comes ready from
            // the status. They get no table row, and the time -1 makes the log line say TX.
            sentCount.modify(incrementCounter);
            logFrame(record.frame, -1);
        } else {
            rows()->append(record.frame, record.time);
        }
    }
    writeLog();
    if (thread.isRunning()) {
        // The timer fires once and is set again only after the poll's work, so a slow poll delays
        // the next one instead of piling up.
        QTimer::singleShot(kPollMs, &pollContext, [this] { update(); });
        return;
    }
    running.set(false);
    stopped.set(true);
    paused.set(false);
    qCDebug(diagnosticLines) << "CanMon::Impl::update(): thread has finished";
    // The cells are settled before the box opens, because it runs its own event loop and the
    // window goes on reading them meanwhile.
    if (!thread.errorText.isEmpty()) {
        QMessageBox::critical(nullptr, QCoreApplication::translate("CanMon", "Error"),
                              QCoreApplication::translate("CanMon", "Communication error."), QMessageBox::Ok);
    }
}

void CanMon::Impl::resetRows()
{
    // The new, empty set is built before the old one goes; its constructor leaves the table alone,
    // and the old destructor takes its own items out.
    rowsCell.reset(new Rows(this));
}

void CanMon::Impl::sendFilters(std::vector<quint32> const& filters)
{
    thread.setFilters(filters);
    hardwareFilter.set(thread.status().hardwareFilter);
}

void CanMon::Impl::changeChecks(QList<QTreeWidgetItem*> const& items,
                                std::function<void(Cells::ValueCell<bool>&)> const& change)
{
    RowMap const map = rows()->rowMap.get();
    std::vector<quint32> checkedWords;
    for (auto const& [key, row] : map) {
        if (items.contains(row->item))
            change(row->checked);
        if (row->checked.get())
            checkedWords.push_back(filterWord(row->id.get(), row->eff.get()));
    }
    int n = static_cast<int>(checkedWords.size());
    // Filter words go out only when they narrow something: 3 of 20 rows checked sends three words,
    // but 3 of 3, 0 of 20 or 15 of 20 sends an empty list. Mode 0 also sends an empty list.
    bool selective =
        n >= 1 && n <= kMaxHardwareFilters && n < static_cast<int>(map.size()) && mode.get() != 0;
    sendFilters(selective ? checkedWords : std::vector<quint32>{});
}

bool CanMon::Impl::runCommand(QString& text, QString& refusal)
{
    CommandParser::Parsed const parsed = CommandParser::parse(text);
    std::optional<CommandParser::Command> const& command = parsed.command;
    refusal = parsed.refusal;
    if (!command)
        return false;
    if (command->filter) {
        Device::Frame const& frame = command->frame;
        // A filter line replaces the list with one word and checks exactly the rows of that
        // identifier and format, remote or not. It returns before the listen-only test, as it
        // sends no frame.
        sendFilters({filterWord(frame.id, frame.eff)});
        for (auto const& [key, row] : rows()->rowMap.ref())
            row->checked.set(row->id.get() == (frame.id & kIdentifierMask) && row->eff.get() == frame.eff);
        return true;
    }
    // A CAN controller in listen-only mode is not asked to send, once or repeatedly.
    if (!isLinMode(static_cast<int>(mode.get())) && option.get()) {
        refusal = QCoreApplication::translate("CanMon", "The capture runs listen-only, so the controller "
                                                        "sends nothing; Capture, Options chooses the mode.");
        return false;
    }
    thread.setRunFrame(command->frame, command->count);
    return true;
}

void CanMon::Impl::logFrame(Device::Frame const& frame, long time)
{
    // Without a log pane nothing is ever queued, and that is why writeLog() may use the pane
    // without a null test once it finds lines.
    if (textEdit)
        pendingLogLines << FrameTexts::logLine(frame, time);
}

void CanMon::Impl::writeLog()
{
    if (pendingLogLines.isEmpty())
        return;
    textEdit->appendPlainText(pendingLogLines.join(QLatin1Char('\n')));
    pendingLogLines.clear();
}
