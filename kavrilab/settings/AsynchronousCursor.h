#pragma once

#include <QObject>

// A process-wide wait cursor that a long operation switches on and never off: it goes by itself
// once the event loop has run a pass after the last request. Any number of requests in a burst
// push the application's override cursor once and pop it once. GUI thread only.
class AsynchronousCursor : public QObject {
    Q_OBJECT

public:
    static AsynchronousCursor* instance();
    static void setWaitCursor();

    // Whether this class holds the override cursor now.
    static bool isActive();

signals:
    void add();

private:
    AsynchronousCursor();
    void onAdd();
};
