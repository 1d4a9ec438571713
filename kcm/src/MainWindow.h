#pragma once

#include <QMainWindow>

#include <memory>

// The bus monitor's only window: the frame table above the log pane, the command line, menus and
// tool bar for capture control and display options, and status fields that follow the monitor.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window's title, which the monitor's boxes without a window carry too.
    static QString title();

    struct Impl;
    // The window's parts, for the tests that drive it.
    Impl& parts() { return *impl; }

protected:
    // Offers to save a non-empty log, stops the capture, waits for the worker and stores the
    // settings; a cancelled question keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Impl> impl;
};
