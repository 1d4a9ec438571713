#pragma once

#include <QApplication>

// The application's wait cursor for the life of the object, also when what it covers fails.
class ScopedWaitCursor {
public:
    ScopedWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ScopedWaitCursor() { QApplication::restoreOverrideCursor(); }
    ScopedWaitCursor(ScopedWaitCursor const&) = delete;
    ScopedWaitCursor& operator=(ScopedWaitCursor const&) = delete;
};
