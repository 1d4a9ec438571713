#pragma once

// First: the device tests' headers name a member `slots`, which Qt's keyword macro would replace.
#include "KcmBusTest.h"

#include "MainWindow.h"
#include "MainWindowImpl.h"
#include "MainWindowSettings.h"
#include "MainWindowTable.h"
#include "MainWindowTextEdit.h"
#include "StatusBarLabel.h"

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>

// The monitor's window over the emulated bus interface, with its settings in a temporary folder
// of its own (emptied before every case).
class KcmWindowTest : public KcmBusTest {
protected:
    static void SetUpTestSuite()
    {
        configHome = new QTemporaryDir;
        qputenv("XDG_CONFIG_HOME", configHome->path().toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome->path());
        QCoreApplication::setOrganizationName(QStringLiteral("Vazir"));
        QCoreApplication::setApplicationName(QStringLiteral("VID Azoreda ZUZ Odedazovedir"));
    }

    static void TearDownTestSuite()
    {
        delete configHome;
        configHome = nullptr;
    }

    void SetUp() override
    {
        KcmBusTest::SetUp();
        QSettings().clear();
    }

    void TearDown() override
    {
        if (window) {
            window->parts().canMon->stop();
            window->parts().canMon->wait();
            window.reset();
        }
        KcmBusTest::TearDown();
    }

    MainWindow& open()
    {
        window = std::make_unique<MainWindow>();
        window->show();
        settle();
        return *window;
    }

    // Closes the window through its close event; false when the close was refused.
    bool closeWindow() { return window->close(); }

    MainWindow::Impl& parts() { return window->parts(); }

    // Runs the pending update passes, so that the window's rules have followed the cells.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    QString field(char const* name)
    {
        return window->findChild<StatusBarLabel*>(QLatin1String(name))->text();
    }

    QAction* action(char const* name) { return window->findChild<QAction*>(QLatin1String(name)); }

    void startCapture()
    {
        action("start")->trigger();
        ASSERT_TRUE(eventually([&] { return field("connection") == QLatin1String("Connected"); }));
    }

    // With KCM_SCREENSHOT_DIR set, writes the widget there as <name>.png, to be looked at (under a
    // real display for that); false when it could not be written.
    static bool saveScreenshot(QWidget& widget, char const* name)
    {
        QByteArray folder = qgetenv("KCM_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return true;
        return widget.grab().save(QString::fromLocal8Bit(folder) + '/' + QLatin1String(name) + ".png");
    }

    static QTemporaryDir* configHome;
    std::unique_ptr<MainWindow> window;
};

inline QTemporaryDir* KcmWindowTest::configHome = nullptr;
