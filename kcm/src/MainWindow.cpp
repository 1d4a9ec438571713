/*
 * Hands the window's work to Impl; closing settles the log question first, then ends the worker
 * before the settings are stored.
 */
#include "MainWindow.h"

#include "EnglishFileFailures.h"
#include "MainWindowImpl.h"
#include "MainWindowSettings.h"

#include <QCloseEvent>

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    EnglishFileFailures::install();
    impl = std::make_unique<Impl>(this);
}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
MainWindow::~MainWindow() = default;

QString MainWindow::title()
{
    return tr("Vazir CAN(LIN) Monitor 2.0");
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!impl->confirmLogSaved(this)) {
        event->ignore();
        return;
    }
    impl->canMon->stop();
    impl->canMon->wait();
    impl->saveState();
    event->accept();
}
