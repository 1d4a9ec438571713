// A long run of the bus monitor's window against the controller emulator's bus: a feeder thread
// puts frames on the emulated bus at a fixed rate while the window captures them. Every interval
// it prints the process's resident memory, the log pane's lines, the table's rows, the frames
// the monitor counted, and how long the window took to answer: the largest delay, in that
// interval, between posting an event to the GUI thread and its handling. Not a test: run it by
// hand, best from a build without the sanitizers.
//
//   kcm_bus_soak [--seconds <run time>] [--rate <frames per second>] [--ids <identifiers>]

// First: the device headers name a member `slots`, which Qt's keyword macro would replace.
#include "tests/kxapi/device/FakeClock.h"
#include "tests/kxapi/device/emulator/BusEmulator.h"
#include "tests/kxapi/device/emulator/ControllerEmulator.h"
#include "tests/kxapi/device/emulator/EmulatedHidBus.h"

#include "kxapi/api/device/Platform.h"
#include "kxapi/api/device/device_list.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/library_state.h"

#include "CanMon.h"
#include "MainWindow.h"
#include "MainWindowImpl.h"
#include "MainWindowTable.h"
#include "MainWindowTextEdit.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

struct SoakOptions {
    int seconds = 600;
    int rate = 1000;
    int ids = 64;
};

SoakOptions soakOptions(int argc, char** argv)
{
    SoakOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            options.seconds = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--rate") == 0)
            options.rate = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--ids") == 0)
            options.ids = std::atoi(argv[i + 1]);
    }
    options.rate = std::max(options.rate, 100);
    options.ids = std::max(options.ids, 1);
    return options;
}

long soakResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// Frames of `ids` identifiers in turn, their data counting up, in batches every 10 ms.
void soakFeed(BusEmulator& bus, SoakOptions const& options, std::atomic<bool> const& done)
{
    int const perBatch = options.rate / 100;
    auto next = std::chrono::steady_clock::now();
    std::uint32_t sequence = 0;
    while (!done) {
        for (int i = 0; i < perBatch; ++i, ++sequence) {
            BusEmulator::BusFrame frame;
            frame.id = 0x100 + sequence % std::uint32_t(options.ids);
            for (int k = 0; k < 8; ++k)
                frame.data.push_back(std::uint8_t(sequence >> (k % 4 * 8)));
            bus.queueFrame(frame);
        }
        next += std::chrono::milliseconds(10);
        std::this_thread::sleep_until(next);
    }
}

} // namespace

int main(int argc, char** argv)
{
    SoakOptions const options = soakOptions(argc, argv);
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    QApplication app(argc, argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Vazir"));
    QCoreApplication::setApplicationName(QStringLiteral("VID Azoreda ZUZ Odedazovedir"));

    // The emulated USB bus with one bus interface controller in place of the system's.
    FakeClock clock;
    EmulatedHidBus hidBus{[&clock] { return clock.elapsedMs(); }};
    kxapi::Platform const saved = kxapi::platform();
    kxapi::platform() = kxapi::Platform{&clock, &hidBus, saved.serial};
    kxapi::device_table_reset();
    kxapi::api::reset_library(nullptr);
    ControllerEmulator controller(BusEmulator::kDeviceType);
    hidBus.plug(controller, {});
    int exitCode = 0;
    {
        BusEmulator bus(controller);
        MainWindow window;
        window.show();
        window.findChild<QAction*>(QStringLiteral("start"))->trigger();

        std::atomic<bool> done{false};
        std::thread feeder([&] { soakFeed(bus, options, done); });

        // The window's answer: every 50 ms an event is posted from another thread; the GUI thread
        // notes how long it waited.
        std::atomic<qint64> worstWaitMs{0};
        QElapsedTimer clockOfRun;
        clockOfRun.start();
        std::thread prober([&] {
            while (!done) {
                qint64 const posted = clockOfRun.elapsed();
                QMetaObject::invokeMethod(
                    &app,
                    [&, posted] {
                        qint64 const wait = clockOfRun.elapsed() - posted;
                        qint64 worst = worstWaitMs;
                        while (wait > worst && !worstWaitMs.compare_exchange_weak(worst, wait)) {
                        }
                    },
                    Qt::QueuedConnection);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });

        std::printf("%8s %10s %10s %8s %12s %10s\n", "seconds", "rss_kB", "log_lines", "rows", "received", "worst_ms");
        QTimer report;
        int const intervalMs = 10000;
        auto printLine = [&] {
            MainWindow::Impl& parts = window.parts();
            std::printf("%8lld %10ld %10d %8d %12llu %10lld\n", clockOfRun.elapsed() / 1000, soakResidentKb(),
                parts.textEdit->document()->blockCount(), parts.table->topLevelItemCount(),
                parts.canMon->receivedCount(), qint64(worstWaitMs.exchange(0)));
            std::fflush(stdout);
        };
        QObject::connect(&report, &QTimer::timeout, printLine);
        report.start(intervalMs);
        QTimer::singleShot(options.seconds * 1000, &app, [&] { app.quit(); });
        printLine();
        app.exec();
        printLine();
        if (!window.parts().canMon->isRunning()) {
            std::printf("the capture had stopped\n");
            exitCode = 1;
        }

        done = true;
        feeder.join();
        prober.join();
        window.parts().canMon->stop();
        window.parts().canMon->wait();
        // The log is not to be offered for saving at the close.
        window.parts().textEdit->clear();
    }
    kxapi::device_table_reset();
    kxapi::devices_destroy(&kxapi::device_list());
    kxapi::api::reset_library(nullptr);
    kxapi::platform() = saved;
    return exitCode;
}
