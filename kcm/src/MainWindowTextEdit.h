#pragma once

#include "MainWindowImpl.h"

#include <QPlainTextEdit>

// The log pane: copies and drags carry plain text only, the wheel always scrolls (the font size
// is the window's zoom), and its context menu has "Clear". It keeps the last `kMaxLines` lines,
// dropping the oldest, so a busy bus cannot fill the memory.
class MainWindow::Impl::TextEdit : public QPlainTextEdit {
public:
    // About 0.7 kB each: some 65 MB in all, 100 s of a bus at 1,000 frames per second.
    static constexpr int kMaxLines = 100000;

    explicit TextEdit(QWidget* parent);
    ~TextEdit() override;

    // Milliseconds since the epoch; 0 until the first focus-in.
    qint64 focusTime = 0;

protected:
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
};
