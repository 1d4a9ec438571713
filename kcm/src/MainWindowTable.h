#pragma once

#include "MainWindowImpl.h"

#include <QTreeWidget>

#include <functional>
#include <vector>

// The frame table: key handlers tried in order before the tree's own, and the time of its last
// focus-in, which decides whether Edit "Copy" acts on it or on the log pane.
class MainWindow::Impl::Table : public QTreeWidget {
public:
    using KeyHandler = std::function<bool(QKeyEvent*)>;

    explicit Table(QWidget* parent);
    ~Table() override;

    // Milliseconds since the epoch; 0 until the first focus-in.
    qint64 focusTime = 0;
    std::vector<KeyHandler> keyHandlers;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};
