#include "WriteProgress.h"

#include "MainWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>

namespace {

// Under a window manager the dialog is mapped some time after it is shown; a write does not wait
// longer than this for it.
constexpr int kExposeWaitMs = 1000;
// While waiting, the event loop wakes at least this often to look at the deadline.
constexpr int kExposeLookMs = 10;
// The device library's first report of a write, made once it has read the file and before it
// sends the controller anything: a write stopped there leaves the controller as it was.
constexpr int kBeforeTheControllerPercent = 10;

} // namespace

WriteProgress::WriteProgress(QWidget* window, QString const& label)
    : _dialog(MainWindow::createProgressDialog(window))
{
    _dialog->setLabelText(label);
    _dialog->show();
    QCoreApplication::processEvents();
    waitUntilExposed();
}

WriteProgress::~WriteProgress() = default;

Device::Progress WriteProgress::progress()
{
    return [this](int percent) {
        report(percent);
        bool const goOn = !_dialog->wasCanceled();
        if (!goOn && percent > kBeforeTheControllerPercent)
            _stoppedPastTheStart = true;
        return goOn;
    };
}

bool WriteProgress::wasCanceled() const
{
    return _dialog->wasCanceled();
}

bool WriteProgress::stoppedPastTheStart() const
{
    return _stoppedPastTheStart;
}

// A window manager maps the dialog only after a round trip, so the one pass of the event loop
// after `show` comes before the window system exposes it, and a window is painted only once it
// is exposed. The write must not start before that: it holds the thread for a second and more
// until its second report.
void WriteProgress::waitUntilExposed()
{
    QWindow* const window = _dialog->windowHandle();
    QDeadlineTimer const deadline(kExposeWaitMs);
    QTimer look;
    look.start(kExposeLookMs);
    while (window && !window->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// QProgressDialog::setValue runs the event loop only when the value changes, and not at the first
// report of a dialog its caller has shown. The event loop runs here at every report, so that the
// new value is painted before the write goes on and a press on Cancel is seen at the next report.
void WriteProgress::report(int percent)
{
    _dialog->setValue(percent);
    QCoreApplication::processEvents();
}
