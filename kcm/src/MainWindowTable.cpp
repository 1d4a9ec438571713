/*
 * Offers key presses to the registered handlers before the tree sees them, and notes when the
 * table gains focus.
 */
#include "MainWindowTable.h"

#include "diagnostics/DiagnosticLines.h"

#include <QDateTime>
#include <QDebug>

MainWindow::Impl::Table::Table(QWidget* parent)
    : QTreeWidget(parent)
{
}

MainWindow::Impl::Table::~Table() = default;

void MainWindow::Impl::Table::keyPressEvent(QKeyEvent* event)
{
    for (KeyHandler const& handler : keyHandlers) {
        // The first handler to return true ends the search: later handlers and the tree's own
        // navigation do not get the key.
        if (handler(event))
            return;
    }
    QTreeWidget::keyPressEvent(event);
}

void MainWindow::Impl::Table::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    focusTime = QDateTime::currentMSecsSinceEpoch();
    qCDebug(diagnosticLines) << focusTime << "Table";
}
