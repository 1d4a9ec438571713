#include "WriteProgress.h"

#include "MainWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>

namespace {

// Under a window manager the dialog is mapped some time after it is shown; a write does not wait
// longer than this for it.
constexpr int kExposeWaitMs = 1000;
// While waiting, the event loop wakes at least this often to look at the deadline.
constexpr int kExposeLookMs = 10;

} // namespace

WriteProgress::WriteProgress(QWidget* window, QString const& label)
    : _dialog(MainWindow::createProgressDialog(window))
{
    _dialog->setLabelText(label);
    _dialog->show();
    QCoreApplication::processEvents();
    waitUntilExposed();
    paintNow();
}

WriteProgress::~WriteProgress() = default;

Device::Progress WriteProgress::progress()
{
    return [this](int percent) {
        report(percent);
        return !_dialog->wasCanceled();
    };
}

bool WriteProgress::wasCanceled() const
{
    return _dialog->wasCanceled();
}

// The write cannot start before the window system shows the dialog: what is painted before that
// never reaches the screen, and the write holds the thread until its next report.
void WriteProgress::waitUntilExposed()
{
    QWindow* const window = _dialog->windowHandle();
    QDeadlineTimer const deadline(kExposeWaitMs);
    QTimer look;
    look.start(kExposeLookMs);
    while (window && !window->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void WriteProgress::report(int percent)
{
    int const shown = _dialog->value();
    _dialog->setValue(percent);
    if (_dialog->value() != shown)
        paintNow();
    QCoreApplication::processEvents();
}

// Paints the whole dialog at once and hands the picture to the window system before the write
// takes the thread again; a paint left for the event loop would come only after the write.
void WriteProgress::paintNow()
{
    if (!_dialog->isVisible())
        return;
    _dialog->repaint();
    QGuiApplication::sync();
}
