// Built into the bus monitor's own program (kcm/src/main.cpp, unchanged) in place of the device
// library's system access: the controller emulator's USB bus with one bus interface controller,
// from the application's construction to its end, and a run of the window as a user makes it: once
// the window is up a capture starts, once the controller is connected a filter is set, and then the
// window is closed. The program then ends as the monitor does, with exit code 0; it ends with exit
// code 3 where the capture was not connected within 20 s. This part writes nothing.

// First: the device headers name a member `slots`, which Qt's keyword macro would replace.
#include "tests/kxapi/device/FakeClock.h"
#include "tests/kxapi/device/emulator/BusEmulator.h"
#include "tests/kxapi/device/emulator/ControllerEmulator.h"
#include "tests/kxapi/device/emulator/EmulatedHidBus.h"

#include "kxapi/api/device/Platform.h"
#include "kxapi/api/device/device_list.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/library_state.h"

#include "MainWindow.h"
#include "MainWindowImpl.h"
#include "StatusBarLabel.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace {

constexpr int kStepMs = 20;
constexpr qint64 kConnectionBoundMs = 20000;
constexpr int kNotConnected = 3;

class EmulatedBus {
public:
    EmulatedBus()
    {
        kxapi::platform() = kxapi::Platform{&_clock, &_hidBus, _saved.serial};
        kxapi::device_table_reset();
        kxapi::api::reset_library(nullptr);
        _hidBus.plug(_controller, {});
    }

    ~EmulatedBus()
    {
        // The table's handles point into the emulator: closed while it still exists.
        kxapi::device_table_reset();
        kxapi::devices_destroy(&kxapi::device_list());
        kxapi::api::reset_library(nullptr);
        kxapi::platform() = _saved;
    }

    EmulatedBus(EmulatedBus const&) = delete;
    EmulatedBus& operator=(EmulatedBus const&) = delete;

private:
    kxapi::Platform _saved = kxapi::platform();
    FakeClock _clock;
    EmulatedHidBus _hidBus{[this] { return _clock.elapsedMs(); }};
    ControllerEmulator _controller{BusEmulator::kDeviceType};
    BusEmulator _bus{_controller};
};

EmulatedBus* emulatedBus = nullptr;

MainWindow* shownWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<MainWindow*>(widget);
        if (window && window->isVisible())
            return window;
    }
    return nullptr;
}

bool isConnected(MainWindow& window)
{
    auto* field = window.findChild<StatusBarLabel*>(QStringLiteral("connection"));
    return field && field->text() == QLatin1String("Connected");
}

// The user's steps, one at a time as the window comes to each.
class UsersRun : public QObject {
public:
    UsersRun()
        : QObject(QCoreApplication::instance())
    {
        _sinceStart.start();
        connect(&_steps, &QTimer::timeout, this, [this] { step(); });
        _steps.start(kStepMs);
    }

private:
    void step()
    {
        MainWindow* window = shownWindow();
        if (!window)
            return;
        if (!_captureStarted) {
            window->findChild<QAction*>(QStringLiteral("start"))->trigger();
            _captureStarted = true;
            return;
        }
        if (!isConnected(*window)) {
            if (_sinceStart.elapsed() > kConnectionBoundMs)
                QCoreApplication::exit(kNotConnected);
            return;
        }
        _steps.stop();
        // As the command line runs the line "setfilter 123".
        window->parts().canMon->runCommand(QStringLiteral("setfilter 123"));
        // The log is empty, so the window closes without a question, and the program ends.
        window->close();
    }

    QTimer _steps;
    QElapsedTimer _sinceStart;
    bool _captureStarted = false;
};

void takeTheEmulatedBus()
{
    emulatedBus = new EmulatedBus;
    // Run as the application goes: the window is gone by then, and the worker with it.
    qAddPostRoutine([] {
        delete emulatedBus;
        emulatedBus = nullptr;
    });
    // The application is still being built: the run starts from its event loop.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { new UsersRun; }, Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(takeTheEmulatedBus)
