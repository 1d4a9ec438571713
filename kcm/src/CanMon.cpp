/*
 * Passes the window's calls on to the implementation object, which holds the worker thread, the
 * cells and the current set of rows. Display settings and check boxes go into cells or rows, run
 * control goes to the worker as well, and the getters read the cells that the poll refreshes.
 */
#include "CanMon.h"

#include "BitRateModes.h"
#include "CanMonImpl.h"
#include "CanMonRows.h"

#include <QTreeWidget>

CanMon::CanMon(QTreeWidget* table, QPlainTextEdit* textEdit)
    : impl(std::make_unique<Impl>(table, textEdit))
{
}

CanMon::~CanMon() = default;

void CanMon::start(int mode, bool option)
{
    impl->start(static_cast<unsigned int>(mode), option);
}

void CanMon::stop()
{
    impl->thread.abort();
    // Clearing the cell shows the request at once. `stopped` becomes true only in the poll that
    // finds the thread ended, so for a while both may read false.
    impl->running.set(false);
}

void CanMon::wait()
{
    impl->waitForWorker();
}

void CanMon::setPause(bool pause)
{
    impl->thread.setPause(pause);
    // While this cell is set, Rows::append drops the received frames a poll still hands over. The
    // last poll of a run clears it.
    impl->paused.set(pause);
}

void CanMon::stopRunFrame()
{
    impl->thread.stopRunFrame();
}

bool CanMon::runCommand(QString const& text, QString* refusal)
{
    // The implementation takes the line by non-const reference, so it gets a copy of the caller's
    // text.
    QString copy = text;
    QString reason;
    bool const done = impl->runCommand(copy, reason);
    if (refusal)
        *refusal = reason;
    return done;
}

void CanMon::clear()
{
    impl->resetRows();
}

void CanMon::toggle(QList<QTreeWidgetItem*> const& items)
{
    impl->changeChecks(items, [](Cells::ValueCell<bool>& checked) { checked.set(!checked.get()); });
}

void CanMon::uncheck(QList<QTreeWidgetItem*> const& items)
{
    impl->changeChecks(items, [](Cells::ValueCell<bool>& checked) { checked.set(false); });
}

void CanMon::itemChanged(QTreeWidgetItem* item)
{
    impl->rows()->restoreCheckState(item);
}

void CanMon::setNumMode(NumMode mode)
{
    impl->numMode.set(mode);
}

void CanMon::setHoldHighlights(bool hold)
{
    impl->holdHighlights.set(hold);
}

void CanMon::resetHighlights()
{
    impl->rows()->resetHighlights();
}

void CanMon::setFont(QFont const& font)
{
    // Kept for rows made later, which take it in makeRow; the loop below reaches only the items
    // already in the table.
    impl->font = font;
    QTreeWidget* table = impl->table;
    for (int i = 0; i < table->topLevelItemCount(); ++i) {
        for (int column = 0; column < table->columnCount(); ++column)
            table->topLevelItem(i)->setData(column, Qt::FontRole, font);
    }
}

bool CanMon::isRunning()
{
    return impl->running.get();
}

bool CanMon::isStopped()
{
    return impl->stopped.get();
}

bool CanMon::isPaused()
{
    return impl->paused.get();
}

bool CanMon::busError()
{
    return impl->busError.get();
}

bool CanMon::busOverflow()
{
    return impl->busOverflow.get();
}

bool CanMon::usbOverflow()
{
    return impl->usbOverflow.get();
}

bool CanMon::hardwareFilter()
{
    return impl->hardwareFilter.get();
}

bool CanMon::softwareFilter()
{
    return impl->softwareFilter.get();
}

unsigned long long CanMon::remaining()
{
    return impl->remaining.get();
}

unsigned long long CanMon::receivedCount()
{
    return impl->receivedCount.get();
}

unsigned long long CanMon::sentCount()
{
    return impl->sentCount.get();
}

int CanMon::rate()
{
    return impl->rate.get();
}

QString CanMon::modeText()
{
    return modeName(static_cast<int>(impl->mode.get()), impl->option.get());
}
