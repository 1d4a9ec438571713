// An upload over a pseudo-terminal to the controller emulator program, with the system's serial
// code and clock: the port offered in the list, the search on OK, and the images in the
// controller's memory.

#include "LastShown.h"
#include "QStringPrinter.h"
#include "UploaderFile.h"
#include "UploaderWindow.h"
#include "WindowScreenshot.h"

#include "tests/kxapi/device/EmulatorSerialPort.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using kxsfx::UploaderWindow;

constexpr unsigned kPort = EmulatorSerialPort::kPort;

class SerialUpload : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(port.started()) << "the controller emulator did not start"; }
    void TearDown() override { window.reset(); }

    // The window over the uploader, its status texts kept in `texts`.
    void open(std::string const& path)
    {
        ASSERT_EQ(payload->loadFile(path), 0);
        UploaderWindow::Setup setup;
        setup.selfPath = path;
        setup.table =
            kxsfx::ParameterTable::parse(kxsfx::PayloadText::split(payload->parametersText()).parameters);
        // The machine's own ports stay unopened: the rule's device files are looked for in an empty
        // folder, and only the emulator's redirected port is there to be offered.
        ASSERT_TRUE(devices.isValid());
        kxapi::ComPortProbe probe = kxapi::ComPorts::system();
        probe.deviceFolder = devices.path().toStdString();
        ASSERT_TRUE(kxsfx::SerialPorts::list(setup.ports, probe));
        ASSERT_EQ(setup.ports.size(), 1u);
        window = std::make_unique<UploaderWindow>(std::move(setup), *payload);
        QObject::connect(window.get(), &UploaderWindow::statusShown, [this](QString const& t) { texts << t; });
    }

    EmulatorSerialPort port{0x300};
    EmulatorProcess& emulator = port.emulator();
    std::unique_ptr<kxsfx::StubPayload> payload = std::make_unique<kxsfx::StubPayload>();
    QTemporaryDir const devices{QDir::tempPath() + "/stub-devices-XXXXXX"};
    std::unique_ptr<UploaderWindow> window;
    QStringList texts;
};

TEST_F(SerialUpload, ChoosesThePortAndWritesTheController)
{
    std::vector<std::uint8_t> const firmware = kxsfx::test::pattern(700, 4);
    kxsfx::test::TemporaryUploader uploader(firmware, 0x40, "0300000100120000C000",
                                            "\v\n2\tMode\t1\n2\tOn\t513\n");
    open(uploader.path());
    window->search();
    EXPECT_EQ(lastShown(texts), "Device is not connected.");
    EXPECT_EQ(window->connectionField()->text(), "Select COM-port:");
    int const entry = window->portList()->findData(kPort);
    ASSERT_GE(entry, 0) << "the redirected port is not offered";
    // Named as the environment names it, with the pseudo-terminal the port stands for beside it,
    // and shown whole, the OK button beside the list and clear of the Upload button.
    EXPECT_EQ(window->portList()->itemText(entry),
              QStringLiteral("COM243 (%1)").arg(QString::fromStdString(emulator.ptyPath())));
    QComboBox* const list = window->portList();
    EXPECT_GE(list->width(), list->sizeHint().width());
    EXPECT_EQ(window->okButton()->x(), list->geometry().right() + 1 + 5);
    EXPECT_LE(window->okButton()->geometry().right() + 1 + 5, window->uploadButton()->x());
    window->portList()->setCurrentIndex(entry);
    window->show();
    EXPECT_TRUE(saveWindowScreenshot(*window, QStringLiteral("serial-port-list")));
    window->okButton()->click();
    ASSERT_TRUE(lastShown(texts).startsWith("Ready for uploading. ID: ")) << lastShown(texts).toStdString();

    texts.clear();
    window->uploadButton()->click();
    EXPECT_EQ(texts,
              (QStringList{"Firmware uploading in progress...0%.", "Firmware uploading in progress...10%.",
                           "Firmware uploading in progress...20%.", "Firmware uploading in progress...27%.",
                           "Firmware uploading in progress...35%.", "Firmware uploading in progress...43%.",
                           "Firmware uploading in progress...90%.", "Diagram uploading in progress...100%.",
                           "Diagram uploading in progress...10%.", "Diagram uploading in progress...20%.",
                           "Diagram uploading in progress...30%.", "Diagram uploading in progress...90%.",
                           "Done.", "Done."}));
    std::vector<std::uint8_t> image(0x300, 0);
    std::copy(firmware.begin(), firmware.end(), image.begin() + 0x40);
    EXPECT_EQ(emulator.control("area? firmware 0 768"), "area " + EmulatorSerialPort::hex(image));
    // Register 1058 + 2 with bit 15 set gets 513 (a byte target: plain entries).
    EXPECT_EQ(emulator.control("area? data 0 4"), "area 24840102");
}

// A serial port stays open when its cable is moved to another controller. The upload writes only
// to the controller the search found: another one on the line (here of another model, holding no
// session) is sent nothing but the identify that finds it out, keeps its firmware, and the
// upload fails.
TEST_F(SerialUpload, AnotherControllerOnTheLineIsNotWritten)
{
    kxsfx::test::TemporaryUploader uploader(kxsfx::test::pattern(700, 4), 0x40, "0300000100120000C000", "\v\n");
    open(uploader.path());
    window->portList()->setCurrentIndex(window->portList()->findData(kPort));
    window->okButton()->click();
    ASSERT_TRUE(lastShown(texts).startsWith("Ready for uploading. ID: ")) << lastShown(texts).toStdString();
    ASSERT_EQ(emulator.control("replace 0x400 0x12345678"), "ok");

    texts.clear();
    window->uploadButton()->click();
    EXPECT_EQ(lastShown(texts), "Uploading error!");
    EXPECT_EQ(emulator.control("commands?"), "commands 3");
    EXPECT_EQ(emulator.control("area? firmware 0 4"), "area ffffffff");
}

} // namespace
