#pragma once

#include <QList>
#include <QString>

#include <memory>

class QFont;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

// The heart of the bus monitor: it owns the worker thread and keeps everything the window shows
// in cells (status, counters, the mode of the last start, display options, the table rows). Every
// 100 ms while the worker runs it turns the frames the worker received or sent into table rows and
// log lines. GUI thread only; every getter is a tracked cell read.
class CanMon {
public:
    // How the data columns show numbers.
    enum NumMode { Dec = 0, Hex = 1, Bin = 2 };

    // The widgets stay the caller's; `textEdit` may be null (no log lines then).
    CanMon(QTreeWidget* table, QPlainTextEdit* textEdit);
    // Ends a run still going and waits for the worker.
    ~CanMon();
    CanMon(CanMon const&) = delete;
    CanMon& operator=(CanMon const&) = delete;

    void start(int mode, bool option);
    void stop();
    // Waits for the worker to end: 5 s, then, should it still run, for as long as it takes.
    void wait();
    void setPause(bool pause);
    void stopRunFrame();
    // False when the line cannot be parsed or is refused; `refusal`, when given, then says why.
    bool runCommand(QString const& text, QString* refusal = nullptr);
    void clear();
    void toggle(QList<QTreeWidgetItem*> const& items);
    void uncheck(QList<QTreeWidgetItem*> const& items);
    // Puts the item's check box back to its row's state: rows change only through the monitor.
    void itemChanged(QTreeWidgetItem* item);
    void setNumMode(NumMode mode);
    void setHoldHighlights(bool hold);
    void resetHighlights();
    void setFont(QFont const& font);

    bool isRunning();
    bool isStopped();
    bool isPaused();
    bool busError();
    bool busOverflow();
    bool usbOverflow();
    bool hardwareFilter();
    bool softwareFilter();
    unsigned long long remaining();
    unsigned long long receivedCount();
    unsigned long long sentCount();
    int rate();
    // The mode of the last start with its option.
    QString modeText();

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};
