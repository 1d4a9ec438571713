// Connecting a controller of a serial model from the main window: the port of the settings, with
// the controller emulator program on a pseudo-terminal behind it, through the system's serial code.
#include "AppWindowTest.h"
#include "EventLoop.h"
#include "RedirectedComPorts.h"
#include "WindowActions.h"

#include "app/MainWindow.h"
#include "app/MainWindowFileLogic.h"
#include "device/Device.h"
#include "editor/Diagram.h"
#include "settings/StatusBarLabel.h"

#include "tests/kxapi/device/EmulatorSerialPort.h"

#include <QStatusBar>

namespace {

// The KV-181S (target 2), a model reached over a serial port.
constexpr unsigned short kSerialTarget = 2;
constexpr std::uint16_t kSerialModel = 0x300;

class SerialConnectTest : public AppWindowTest {
protected:
    void SetUp() override
    {
        AppFolders::SetUp();
        ASSERT_TRUE(port->started()) << "the controller emulator did not start";
        openWindow(kSerialTarget);
    }

    void TearDown() override
    {
        window.reset();
        port.reset();
        AppWindowTest::TearDown();
    }

    std::unique_ptr<EmulatorSerialPort> port = std::make_unique<EmulatorSerialPort>(kSerialModel);
};

TEST_F(SerialConnectTest, APortWithoutAControllerIsNamedInTheWarning)
{
    // A port number whose path leads nowhere.
    RedirectedComPorts const nowhere({{242, "/nonexistent/tty"}});
    Settings::instance()->ConnectDevice.SerialPortNumber.set(242);
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    WindowActions::trigger(*window, "actionConnect");
    EXPECT_EQ(text->value(), QStringLiteral(
                        "Нет доступных устройств %1, подключенных к порту COM242 (/nonexistent/tty). Убедитесь что устройство "
                        "подключено к выбранному порту или выберите другой порт в настройках.")
                        .arg(window->diagram()->deviceTypeName()));
    EXPECT_FALSE(window->device()->isConnected());
}

TEST_F(SerialConnectTest, TheControllerOnThePortIsConnectedWithoutAChoiceOrAMessage)
{
    Settings::instance()->ConnectDevice.SerialPortNumber.set(static_cast<int>(EmulatorSerialPort::kPort));
    expectNoModalDuring([&] { WindowActions::trigger(*window, "actionConnect"); });
    pumpUpdatePass();
    ASSERT_TRUE(window->device()->isConnected());
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(window->statusField(QStringLiteral("connection"))->text(), QStringLiteral("подкл."));
}

} // namespace
