/*
 * Keeps one override cursor alive through a queued signal the single instance sends to itself:
 * each onAdd either starts another round, when a request came in meanwhile, or restores the
 * cursor.
 */
#include "AsynchronousCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <memory>

namespace {

bool waitCursorActive = false;
bool waitCursorAgain = false;

} // namespace

AsynchronousCursor::AsynchronousCursor()
{
    // Queued, so that onAdd waits for the event loop; called directly, it would restore the cursor
    // within setWaitCursor.
    connect(this, &AsynchronousCursor::add, this, &AsynchronousCursor::onAdd, Qt::QueuedConnection);
}

AsynchronousCursor* AsynchronousCursor::instance()
{
    static std::unique_ptr<AsynchronousCursor> const cursor(new AsynchronousCursor);
    return cursor.get();
}

void AsynchronousCursor::setWaitCursor()
{
    if (waitCursorActive) {
        waitCursorAgain = true;
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    waitCursorActive = true;
    emit instance()->add();
}

bool AsynchronousCursor::isActive()
{
    return waitCursorActive;
}

void AsynchronousCursor::onAdd()
{
    if (waitCursorAgain) {
        waitCursorAgain = false;
        emit add();
        return;
    }
    waitCursorActive = false;
    QGuiApplication::restoreOverrideCursor();
}
