// An upload over a pseudo-terminal to the controller emulator program, with the system's serial
// code and clock: the port offered in the list, the search on OK, and the images in the
// controller's memory.

#include "UploaderFile.h"
#include "UploaderWindow.h"
#include "QStringPrinter.h"

#include "kxapi/api/device/Platform.h"
#include "kxapi/api/device/device_table.h"
#include "kxapi/api/library_state.h"
#include "tests/kxapi/device/EmulatorProcess.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using kxsfx::UploaderWindow;

constexpr unsigned kPort = 243;

std::string hexOf(std::vector<std::uint8_t> const& bytes)
{
    static char const digits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

class SerialUpload : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(emulator.ptyPath().empty()) << "the controller emulator did not start";
        setenv("KXAPI_COM243", emulator.ptyPath().c_str(), 1);
        saved = kxapi::platform();
        kxapi::platform() = kxapi::Platform::system();
        kxapi::device_table_reset();
        kxapi::api::reset_library(nullptr);
    }
    void TearDown() override
    {
        window.reset();
        kxapi::device_table_reset();
        unsetenv("KXAPI_COM243");
        kxapi::platform() = saved;
    }

    EmulatorProcess emulator{0x300};
    kxapi::Platform saved{};
    std::unique_ptr<kxsfx::StubPayload> payload = std::make_unique<kxsfx::StubPayload>();
    std::unique_ptr<UploaderWindow> window;
};

TEST_F(SerialUpload, ChoosesThePortAndWritesTheController)
{
    std::vector<std::uint8_t> const firmware = kxsfx::test::pattern(700, 4);
    kxsfx::test::TemporaryUploader uploader(firmware, 0x40, "0300000100120000C000", "\v\n2\tMode\t1\n2\tOn\t513\n");
    ASSERT_EQ(payload->loadFile(uploader.path()), 0);
    UploaderWindow::Setup setup;
    setup.selfPath = uploader.path();
    setup.table = kxsfx::ParameterTable::parse(kxsfx::PayloadText::split(payload->parametersText()).parameters);
    ASSERT_TRUE(kxsfx::SerialPorts::list(setup.ports));
    window = std::make_unique<UploaderWindow>(std::move(setup), *payload);
    QStringList texts;
    QObject::connect(window.get(), &UploaderWindow::statusShown, [&texts](QString const& t) { texts << t; });
    window->search();
    EXPECT_EQ(texts.last(), "Device is not connected.");
    EXPECT_EQ(window->connectionField()->text(), "Select COM-port:");
    int const entry = window->portList()->findData(kPort);
    ASSERT_GE(entry, 0) << "the redirected port is not offered";
    EXPECT_EQ(window->portList()->itemText(entry), "COM243");
    window->portList()->setCurrentIndex(entry);
    window->okButton()->click();
    ASSERT_TRUE(texts.last().startsWith("Ready for uploading. ID: ")) << texts.last().toStdString();

    texts.clear();
    window->uploadButton()->click();
    EXPECT_EQ(texts, (QStringList{"Firmware uploading in progress...0%.", "Firmware uploading in progress...10%.",
                                  "Firmware uploading in progress...20%.", "Firmware uploading in progress...27%.",
                                  "Firmware uploading in progress...35%.", "Firmware uploading in progress...43%.",
                                  "Firmware uploading in progress...90%.", "Diagram uploading in progress...100%.",
                                  "Diagram uploading in progress...10%.", "Diagram uploading in progress...20%.",
                                  "Diagram uploading in progress...30%.", "Diagram uploading in progress...90%.",
                                  "Done.", "Done."}));
    std::vector<std::uint8_t> image(0x300, 0);
    std::copy(firmware.begin(), firmware.end(), image.begin() + 0x40);
    EXPECT_EQ(emulator.control("area? firmware 0 768"), "area " + hexOf(image));
    // Register 1058 + 2 with bit 15 set gets 513 (a byte target: plain entries).
    EXPECT_EQ(emulator.control("area? data 0 4"), "area 24840102");
}

} // namespace
