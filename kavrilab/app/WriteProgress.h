#pragma once

#include "device/Device.h"

#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

// The progress dialog of a controller write. The write runs on the GUI thread and holds it between
// its reports, for a second and more while the controller erases an area or takes a descriptor or
// a finalize: the dialog must be on the screen, painted, before the write starts, and painted anew
// at every report, or the user sees an empty frame with nothing to cancel. Each report also
// delivers the window system's pending events, so that a press on Cancel is seen at the next one.
class WriteProgress {
public:
    WriteProgress(QWidget* window, QString const& label);
    ~WriteProgress();
    WriteProgress(WriteProgress const&) = delete;
    WriteProgress& operator=(WriteProgress const&) = delete;

    // The progress callable of the write, bound to this dialog: it shows the percentage and asks
    // the write to stop once the dialog was cancelled. It must not outlive this object.
    Device::Progress progress();
    bool wasCanceled() const;
    // Whether the dialog stopped the write after it had begun to change the controller's area,
    // which the controller now holds in part.
    bool stoppedPastTheStart() const;

private:
    void waitUntilExposed();
    void report(int percent);

    std::unique_ptr<QProgressDialog> _dialog;
    bool _stoppedPastTheStart = false;
};
