/*
 * Adapts a plain text editor to a log pane by overriding its wheel, focus, context menu and copy
 * handling. Focus times use the same clock as the table's, so the two can be compared.
 */
#include "MainWindowTextEdit.h"

#include "diagnostics/DiagnosticLines.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QMenu>
#include <QMimeData>

#include <memory>

MainWindow::Impl::TextEdit::TextEdit(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setMaximumBlockCount(kMaxLines);
}

MainWindow::Impl::TextEdit::~TextEdit() = default;

void MainWindow::Impl::TextEdit::wheelEvent(QWheelEvent* event)
{
    // The scroll area's own handling: the plain text editor's would zoom with Ctrl held.
    QAbstractScrollArea::wheelEvent(event);
    // Scrolling moves the text cursor on screen, so input methods must be told its new place.
    updateMicroFocus();
}

void MainWindow::Impl::TextEdit::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    focusTime = QDateTime::currentMSecsSinceEpoch();
    qCDebug(diagnosticLines) << focusTime << "TextEdit";
}

void MainWindow::Impl::TextEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    QAction* clearAction = menu->addAction(QCoreApplication::translate("QPlainTextEdit", "Clear"));
    connect(clearAction, &QAction::triggered, this, &QPlainTextEdit::clear);
    // popup returns at once, so the menu cannot be deleted here; it deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMimeData* MainWindow::Impl::TextEdit::createMimeDataFromSelection() const
{
    // The base class's object is ours to free, while the new one passes to the caller. Without
    // text the result is empty, not null.
    std::unique_ptr<QMimeData> standard(QPlainTextEdit::createMimeDataFromSelection());
    auto* plain = new QMimeData;
    if (standard && standard->hasText())
        plain->setText(standard->text());
    return plain;
}
