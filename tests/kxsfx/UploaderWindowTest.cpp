// The uploader's window against the controller emulator on the in-process USB bus (fake clock):
// its layout and texts, and the exact status texts of normal, fast, cancelled and failing uploads,
// with what reached the controller.

#include "UploaderWindow.h"
#include "LastShown.h"
#include "QStringPrinter.h"
#include "StubText.h"
#include "UploaderFile.h"
#include "WindowScreenshot.h"

#include "tests/kxapi/device/DeviceTest.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using kxsfx::UploaderWindow;
using kxsfx::test::Container;
using kxsfx::test::TemporaryUploader;

std::vector<std::uint8_t> const kFirmware = kxsfx::test::pattern(300, 9);
char const kReady[] = "Ready for uploading. ID: 5F5E1000-0002, FW: Y";
char const kCancelled[] = "Uploading cancelled. The device is only partly written.";

class UploaderWindowTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        device = &plug(0x510);
    }
    void TearDown() override
    {
        window.reset();
        DeviceTest::TearDown();
    }

    // Opens the window over the uploader and runs the first search.
    void open(std::string const& path, kxsfx::StubOptions options = {})
    {
        ASSERT_EQ(payload->loadFile(path), 0);
        kxsfx::PayloadText const text = kxsfx::PayloadText::split(payload->parametersText());
        UploaderWindow::Setup setup;
        setup.options = options;
        setup.selfPath = path;
        setup.description = text.description(options.russian);
        setup.table = kxsfx::ParameterTable::parse(text.parameters);
        window = std::make_unique<UploaderWindow>(std::move(setup), *payload);
        QObject::connect(window.get(), &UploaderWindow::statusShown, [this](QString const& shown) {
            texts << shown;
            if (onStatus)
                onStatus(shown);
        });
        window->show();
        window->search();
    }

    // Uploads and returns the status texts from the first report on.
    QStringList upload()
    {
        texts.clear();
        window->uploadButton()->click();
        return texts;
    }

    // Whether the controller received the command, among all or from its `from`th command on.
    bool received(std::uint8_t command, std::size_t from = 0) const
    {
        auto const& all = device->commands();
        return std::any_of(all.begin() + static_cast<long>(std::min(from, all.size())), all.end(),
                           [command](auto const& m) { return m.command == command; });
    }

    bool saveScreenshot(char const* name) { return saveWindowScreenshot(*window, QLatin1String(name)); }

    // The controller reports the payloads' hash 00 11 .. FF with its firmware present: it holds the
    // firmware of the payloads made here.
    void holdThePayloadsFirmware()
    {
        device->setDescriptorU32(32, 0x33221100);
        device->setDescriptorU32(36, 0x77665544);
        device->setDescriptorU32(40, 0xbbaa9988);
        device->setDescriptorU32(44, 0xffeeddcc);
    }

    std::unique_ptr<kxsfx::StubPayload> payload = std::make_unique<kxsfx::StubPayload>();
    std::unique_ptr<UploaderWindow> window;
    ControllerEmulator* device = nullptr;
    QStringList texts;
    std::function<void(QString const&)> onStatus;
};

QStringList const kNormalRun{
    "Firmware uploading in progress...0%.", "Firmware uploading in progress...10%.",
    "Firmware uploading in progress...20%.", "Firmware uploading in progress...28%.",
    "Firmware uploading in progress...37%.", "Firmware uploading in progress...90%.",
    "Diagram uploading in progress...100%.", "Diagram uploading in progress...10%.",
    "Diagram uploading in progress...20%.", "Diagram uploading in progress...30%.",
    "Diagram uploading in progress...90%.", "Done.", "Done."};

TEST_F(UploaderWindowTest, FindsTheControllerAndShowsItsIdentity)
{
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000", "Text\v\n");
    open(uploader.path());
    EXPECT_EQ(texts, (QStringList{"Search in progress...", kReady}));
    EXPECT_TRUE(window->uploadButton()->isEnabled());
    EXPECT_EQ(window->connectionField()->text(), "Connection type: USB");
    EXPECT_EQ(window->descriptionField()->toPlainText(), "Text");
    EXPECT_EQ(window->parameterRows().label(0)->text(), "This firmware takes no parameters.");
    EXPECT_FALSE(window->rowScrollBar()->isVisibleTo(window.get()));
    EXPECT_EQ(window->size(), QSize(590, 355));
}

TEST_F(UploaderWindowTest, ANormalUploadWritesFirmwareAndSettings)
{
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000", "\v\n0\tSpeed\t0\n");
    open(uploader.path());
    window->parameterRows().edit(0)->setText("7");
    EXPECT_EQ(upload(), kNormalRun);
    std::vector<std::uint8_t> const firmware(device->firmwareArea().begin() + 0x120,
                                             device->firmwareArea().begin() + 0x120 + 300);
    EXPECT_EQ(firmware, kFirmware);
    // Register 1286 | 0x8000 gets 7, then two filler entries, three bytes to each word.
    std::vector<std::uint8_t> const settings(device->dataArea().begin(), device->dataArea().begin() + 16);
    EXPECT_EQ(settings, (std::vector<std::uint8_t>{0x06, 0x85, 0x07, 0, 0x00, 0x00, 0x80, 0, 0x00, 0x00, 0x00, 0,
                                                   0x80, 0x00, 0x00, 0}));
    EXPECT_EQ(window->uploadButton()->text(), "Upload");
    EXPECT_TRUE(window->quitButton()->isEnabled());
}

QStringList const kFastRun{"Firmware uploading in progress...0%.",
                           "Diagram uploading in progress...100%.",
                           "Diagram uploading in progress...10%.",
                           "Diagram uploading in progress...20%.",
                           "Diagram uploading in progress...30%.",
                           "Diagram uploading in progress...90%.",
                           "Done.",
                           "Done."};

// An upload of a payload to the controller emulator, as the controller was left by an earlier
// upload of the same payload: a finished one leaves the payload's hash with the firmware present,
// one cancelled during the firmware leaves the hash (the descriptor goes before the blocks) with
// the firmware reported absent, which a fast upload must write again. Without an earlier upload
// the controller holds another firmware. Only fast mode skips a firmware: a normal upload always
// writes it.
struct RepeatRow {
    char const* name;
    bool fast;
    bool earlierUpload;
    // Where the earlier upload was cancelled; null: it finished.
    char const* cancelAt;
    char const* ready;
    bool firmwareWritten;
};

void PrintTo(RepeatRow const& row, std::ostream* os)
{
    *os << row.name;
}

class RepeatedUpload : public UploaderWindowTest, public ::testing::WithParamInterface<RepeatRow> {};

TEST_P(RepeatedUpload, OnlyFastModeSkipsAFirmwareTheControllerHoldsWhole)
{
    RepeatRow const& row = GetParam();
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000", "\v\n0\tSpeed\t0\n");
    if (row.earlierUpload) {
        open(uploader.path());
        window->parameterRows().edit(0)->setText("7");
        onStatus = [this, &row](QString const& shown) {
            if (row.cancelAt && shown == row.cancelAt)
                window->uploadButton()->click();
        };
        EXPECT_EQ(lastShown(upload()), row.cancelAt ? kCancelled : "Done.");
        onStatus = nullptr;
        window.reset();
    }
    // The payload's hash is 00 11 .. FF, the emulator's own 10 11 .. 1F.
    EXPECT_EQ(device->descriptorU32(32), row.earlierUpload ? 0x33221100u : 0x13121110u);
    EXPECT_EQ(device->descriptorU16(30) & 4, row.cancelAt ? 4 : 0) << "sw_flags bit 2: no firmware";

    kxsfx::StubOptions options;
    options.fast = row.fast;
    open(uploader.path(), options);
    EXPECT_EQ(lastShown(texts), row.ready);
    window->parameterRows().edit(0)->setText("7");
    std::size_t const before = device->commands().size();
    EXPECT_EQ(upload(), row.firmwareWritten ? kNormalRun : kFastRun);
    EXPECT_EQ(received(6, before), row.firmwareWritten) << "the firmware descriptor";
    EXPECT_EQ(received(7, before), row.firmwareWritten) << "the firmware finalize";
    EXPECT_TRUE(received(9, before)) << "the diagram finalize";
    EXPECT_EQ(device->descriptorU32(32), 0x33221100u);
    EXPECT_EQ(device->descriptorU16(30) & 4, 0) << "the firmware is present at the end";
    std::vector<std::uint8_t> const firmware(device->firmwareArea().begin() + 0x120,
                                             device->firmwareArea().begin() + 0x120 + 300);
    EXPECT_EQ(firmware, kFirmware);
    EXPECT_EQ(window->windowTitle().startsWith("Firmware uploader (Fast mode)-"), row.fast);
}

char const kReadyWithoutFirmware[] = "Ready for uploading. ID: 5F5E1000-0002, FW: N";
char const kCancelledInFirmware[] = "Firmware uploading in progress...20%.";

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatedUpload,
    ::testing::Values(
        RepeatRow{"FastOverAnotherFirmware", true, false, nullptr, kReady, true},
        RepeatRow{"FastAfterAFinishedUpload", true, true, nullptr, kReady, false},
        RepeatRow{"FastAfterAFirmwareWriteCancelledAt20Percent", true, true, kCancelledInFirmware,
                  kReadyWithoutFirmware, true},
        RepeatRow{"NormalAfterAFinishedUpload", false, true, nullptr, kReady, true},
        RepeatRow{"NormalAfterAFirmwareWriteCancelledAt20Percent", false, true, kCancelledInFirmware,
                  kReadyWithoutFirmware, true}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(UploaderWindowTest, FastModeWithoutDiagramWritesNothing)
{
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000", "\v\n");
    holdThePayloadsFirmware();
    kxsfx::StubOptions fast;
    fast.fast = true;
    open(uploader.path(), fast);
    QStringList const shown = upload();
    EXPECT_EQ(lastShown(shown), "Done.");
    EXPECT_FALSE(received(6));
    EXPECT_FALSE(received(8));
}

// Of a payload without a diagram the firmware is the whole upload: a press on Cancel seen once it
// was written and finalized comes too late to stop anything, and the upload says it is done.
TEST_F(UploaderWindowTest, ACancelAfterAllIsWrittenComesTooLate)
{
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000", "\v\n");
    open(uploader.path());
    onStatus = [this](QString const& shown) {
        if (shown == "Diagram uploading in progress...100%.")
            window->uploadButton()->click();
    };
    QStringList const shown = upload();
    EXPECT_TRUE(received(7)) << "the firmware finalize";
    EXPECT_EQ(lastShown(shown), "Done.");
    EXPECT_EQ(device->descriptorU16(30) & 4, 0) << "the firmware is present";
}

struct CancelRow {
    char const* name;
    char const* at;
    std::uint8_t firstCommandNotSent;
};

void PrintTo(CancelRow const& row, std::ostream* os)
{
    *os << row.name;
}

class UploadCancel : public UploaderWindowTest, public ::testing::WithParamInterface<CancelRow> {};

TEST_P(UploadCancel, StopsAndSaysSo)
{
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000", "\v\n0\tSpeed\t0\n");
    open(uploader.path());
    window->parameterRows().edit(0)->setText("7");
    onStatus = [this](QString const& shown) {
        if (shown == GetParam().at)
            window->uploadButton()->click();
    };
    QStringList const shown = upload();
    EXPECT_EQ(lastShown(shown), kCancelled);
    EXPECT_TRUE(saveScreenshot((std::string("cancelled-") + GetParam().name).c_str()));
    EXPECT_FALSE(received(GetParam().firstCommandNotSent));
    EXPECT_EQ(window->uploadButton()->text(), "Upload");
    EXPECT_TRUE(window->quitButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, UploadCancel, ::testing::Values(
    CancelRow{"AtTheFirstReport", "Firmware uploading in progress...0%.", 6},
    CancelRow{"DuringTheFirmware", "Firmware uploading in progress...20%.", 7},
    CancelRow{"AtTheEndOfTheFirmware", "Diagram uploading in progress...100%.", 8},
    CancelRow{"DuringTheDiagram", "Diagram uploading in progress...20%.", 9}),
    [](auto const& info) { return std::string(info.param.name); });

// A press on Cancel while a block is being written is seen at that block's report, and the upload
// ends there: not one more block of the area reaches the controller, and the area is not
// finalized. The press is queued while the window shows the report before the block, as the
// window system holds one made while the write holds the thread.
struct BlockCancelRow {
    char const* name;
    bool firmware;
    // The block whose report sees the press, from 1.
    std::size_t block;
};

void PrintTo(BlockCancelRow const& row, std::ostream* os)
{
    *os << row.name;
}

class CancelAtABlock : public UploaderWindowTest, public ::testing::WithParamInterface<BlockCancelRow> {};

TEST_P(CancelAtABlock, EndsTheUploadWithNoFurtherBlockSent)
{
    BlockCancelRow const& row = GetParam();
    // Four blocks of each area: firmware from 0x100 to 0x500, a diagram of 1000 bytes.
    constexpr std::size_t blocks = 4;
    Container container;
    container.length = 0x400;
    container.diagram = kxsfx::test::pattern(1000, 7);
    container.parameters = "\v\n";
    TemporaryUploader uploader(container.bytes());
    open(uploader.path());
    ASSERT_EQ(lastShown(texts), kReady);
    QString const phase =
        QLatin1String(row.firmware ? "Firmware uploading in progress..." : "Diagram uploading in progress...");
    // The block reports of the area shown so far, counted from its 20 percent, which comes before
    // its first block.
    int shown = -1;
    bool pressed = false;
    onStatus = [&](QString const& text) {
        if (text == phase + "20%.")
            shown = 0;
        else if (shown >= 0 && text.startsWith(phase))
            ++shown;
        if (!pressed && shown == static_cast<int>(row.block) - 1) {
            pressed = true;
            QMetaObject::invokeMethod(
                window->uploadButton(), [this] { window->uploadButton()->click(); }, Qt::QueuedConnection);
        }
    };
    std::size_t const before = device->commands().size();
    EXPECT_EQ(lastShown(upload()), kCancelled);
    ASSERT_TRUE(pressed);

    std::vector<std::uint8_t> codes;
    for (std::size_t i = before; i < device->commands().size(); ++i)
        codes.push_back(device->commands()[i].command);
    auto const count = [&codes](std::uint8_t code) {
        return static_cast<std::size_t>(std::count(codes.begin(), codes.end(), code));
    };
    std::size_t const firmwareBlocks = row.firmware ? row.block : blocks;
    std::size_t const diagramBlocks = row.firmware ? 0 : row.block;
    EXPECT_EQ(count(18), firmwareBlocks) << "firmware blocks committed";
    EXPECT_EQ(count(20), diagramBlocks) << "diagram blocks committed";
    EXPECT_EQ(count(5), 2 * (firmwareBlocks + diagramBlocks)) << "block halves sent";
    EXPECT_EQ(count(7), row.firmware ? 0u : 1u) << "firmware finalized";
    EXPECT_EQ(count(8), row.firmware ? 0u : 1u) << "diagram announced";
    EXPECT_EQ(count(9), 0u) << "diagram finalized";
}

INSTANTIATE_TEST_SUITE_P(Cases, CancelAtABlock, ::testing::Values(
    BlockCancelRow{"FirmwareAtTheFirstBlock", true, 1},
    BlockCancelRow{"FirmwareAtTheSecondBlock", true, 2},
    BlockCancelRow{"FirmwareAtTheThirdBlock", true, 3},
    BlockCancelRow{"FirmwareAtTheLastBlock", true, 4},
    BlockCancelRow{"DiagramAtTheFirstBlock", false, 1},
    BlockCancelRow{"DiagramAtTheSecondBlock", false, 2},
    BlockCancelRow{"DiagramAtTheThirdBlock", false, 3},
    BlockCancelRow{"DiagramAtTheLastBlock", false, 4}),
    [](auto const& info) { return std::string(info.param.name); });

// A controller that stops answering from the status `silentFrom` on (from the start when null):
// the upload ends with the error, in fast mode too, where the firmware the controller holds
// already is skipped and only the diagram is written.
struct SilentRow {
    char const* name;
    bool fast;
    char const* silentFrom;
    QStringList shown;
};

void PrintTo(SilentRow const& row, std::ostream* os)
{
    *os << row.name;
}

class SilentController : public UploaderWindowTest, public ::testing::WithParamInterface<SilentRow> {};

TEST_P(SilentController, FailsTheUpload)
{
    SilentRow const& row = GetParam();
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000", "\v\n0\tSpeed\t0\n");
    holdThePayloadsFirmware();
    kxsfx::StubOptions options;
    options.fast = row.fast;
    open(uploader.path(), options);
    ASSERT_EQ(lastShown(texts), kReady);
    window->parameterRows().edit(0)->setText("7");
    if (!row.silentFrom)
        device->setFault(ControllerEmulator::Fault::Silent, ControllerEmulator::kAlways);
    onStatus = [this, &row](QString const& shown) {
        if (row.silentFrom && shown == row.silentFrom)
            device->setFault(ControllerEmulator::Fault::Silent, ControllerEmulator::kAlways);
    };
    EXPECT_EQ(upload(), row.shown);
    EXPECT_EQ(window->uploadButton()->text(), "Upload");
    EXPECT_TRUE(window->quitButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, SilentController, ::testing::Values(
    // Found out by the identify that confirms the controller, before the first report.
    SilentRow{"FromTheStart", false, nullptr, {"Uploading error!"}},
    SilentRow{"AfterTheFirmware", false, "Diagram uploading in progress...10%.",
              kNormalRun.mid(0, 8) << "Uploading error!"},
    SilentRow{"AfterTheFirmwareSkippedInFastMode", true, "Diagram uploading in progress...10%.",
              kFastRun.mid(0, 3) << "Uploading error!"}),
    [](auto const& info) { return std::string(info.param.name); });

// A controller that answers to our session but shows another serial number than the one found is
// another controller (one that took the same session number from another host): it is not
// written.
TEST_F(UploaderWindowTest, AControllerOfAnotherSerialNumberIsNotWritten)
{
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000", "\v\n");
    open(uploader.path());
    ASSERT_EQ(lastShown(texts), kReady);
    device->setDescriptorU32(88, 0x0BADCAFE);
    std::size_t const before = device->commands().size();
    EXPECT_EQ(upload(), QStringList{"Uploading error!"});
    EXPECT_FALSE(received(6, before));
    EXPECT_FALSE(received(5, before));
}

// Every upload reads its payload again from the uploader's file, which may have been replaced
// since the search found the controller: firmware of the controller's device type is written,
// firmware built for another device type is refused before anything but the identify that
// confirms the controller reaches it.
struct ReplacedRow {
    char const* name;
    std::uint32_t deviceType;
    QStringList shown;
    bool written;
};

void PrintTo(ReplacedRow const& row, std::ostream* os)
{
    *os << row.name;
}

class ReplacedUploader : public UploaderWindowTest, public ::testing::WithParamInterface<ReplacedRow> {};

TEST_P(ReplacedUploader, IsWrittenOnlyIntoAControllerOfItsDeviceType)
{
    ReplacedRow const& row = GetParam();
    Container found;
    found.parameters = "\v\n";
    TemporaryUploader uploader(found.bytes());
    open(uploader.path());
    ASSERT_EQ(lastShown(texts), kReady);
    Container replacement = found;
    replacement.deviceType = row.deviceType;
    replacement.image = kxsfx::test::pattern(replacement.start + replacement.length, 11);
    uploader.replace(replacement.bytes());
    std::vector<std::uint8_t> const before(device->firmwareArea().begin(), device->firmwareArea().begin() + 0x200);
    std::size_t const commands = device->commands().size();

    EXPECT_EQ(upload(), row.shown);
    std::vector<std::uint8_t> const after(device->firmwareArea().begin(), device->firmwareArea().begin() + 0x200);
    std::vector<std::uint8_t> written = before;
    std::copy(replacement.image.begin() + 0x100, replacement.image.end(), written.begin() + 0x100);
    EXPECT_EQ(after, row.written ? written : before);
    if (!row.written) {
        std::vector<std::uint8_t> sent;
        for (std::size_t i = commands; i < device->commands().size(); ++i)
            sent.push_back(device->commands()[i].command);
        EXPECT_EQ(sent, std::vector<std::uint8_t>{3}) << "nothing but the identify that confirms the controller";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplacedUploader, ::testing::Values(
    ReplacedRow{"ByOneOfTheControllersDeviceType", 0x510,
                {"Firmware uploading in progress...0%.", "Firmware uploading in progress...10%.",
                 "Firmware uploading in progress...20%.", "Firmware uploading in progress...30%.",
                 "Firmware uploading in progress...90%.", "Diagram uploading in progress...100%.", "Done."},
                true},
    ReplacedRow{"ByOneForAnotherDeviceType", 0x500,
                {"Firmware uploading in progress...0%.", "Firmware uploading in progress...10%.",
                 "Uploading error!"},
                false}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(UploaderWindowTest, SettingsBeyondTheDataAreaWriteNothing)
{
    Container container;
    container.diagram.assign(65536, 0x5A);
    container.parameters = "\v\n1\tN\t0\n";
    TemporaryUploader uploader(container.bytes());
    open(uploader.path());
    window->parameterRows().edit(0)->setText("1");
    std::size_t const before = device->commands().size();
    EXPECT_EQ(upload(), (QStringList{"Insuficient ROM for parameters!"}));
    EXPECT_EQ(device->commands().size(), before);
}

TEST_F(UploaderWindowTest, AnIdAboveFifteenFailsBeforeAnythingIsWritten)
{
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000", "\v\n256\tN\t0\n");
    open(uploader.path());
    window->parameterRows().edit(0)->setText("5");
    std::size_t const before = device->commands().size();
    EXPECT_EQ(upload(), (QStringList{"Uploading error!"}));
    EXPECT_EQ(device->commands().size(), before);
}

TEST_F(UploaderWindowTest, ClosingDuringAnUploadCancelsItFirst)
{
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000", "\v\n");
    open(uploader.path());
    onStatus = [this](QString const& shown) {
        if (shown == "Firmware uploading in progress...20%.")
            window->close();
    };
    QStringList const shown = upload();
    EXPECT_EQ(lastShown(shown), kCancelled);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(received(7));
}

TEST_F(UploaderWindowTest, ASearchDuringAnUploadWaitsForItsEnd)
{
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000", "\v\n");
    open(uploader.path());
    onStatus = [this](QString const& shown) {
        if (shown == "Firmware uploading in progress...20%.")
            window->search();
    };
    QStringList const shown = upload();
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.mid(shown.size() - 3), (QStringList{"Done.", "Search in progress...", kReady}));
    EXPECT_TRUE(received(7));
}

TEST_F(UploaderWindowTest, FiveRowsScrollFourAtATime)
{
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000",
                               "\v\n0\tA\t0\n1\tB\t1\n1\tb1\t11\n1\tb2\t12\n2\tC\t0\n3\tD\t0\n4\tE\t0\n");
    open(uploader.path());
    QScrollBar* bar = window->rowScrollBar();
    EXPECT_TRUE(bar->isVisibleTo(window.get()));
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 1);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(window->parameterRows().label(1)->y(), 15);
    EXPECT_EQ(window->parameterRows().list(1)->y(), 30);
    EXPECT_TRUE(window->parameterRows().list(1)->isVisibleTo(window.get()));
    EXPECT_FALSE(window->parameterRows().edit(1)->isVisibleTo(window.get()));

    window->parameterRows().edit(0)->setText("99999");
    window->parameterRows().list(1)->setCurrentIndex(1);
    window->parameterRows().edit(4)->setText("65535");
    kxsfx::StubPayload::Values const values = window->parameterRows().values();
    // A number above 65535 is taken as 65535, never as its low 16 bits.
    EXPECT_EQ(values[0], 65535u);
    EXPECT_EQ(values[1], 12u);
    EXPECT_EQ(values[4], 65535u);
}

// What a row shows is what the controller receives: a number row takes the number in its field,
// also when lines of its id followed its first line (their entries stay in the hidden list), and
// the field takes no digit that would make its number more than 16 bits.
TEST_F(UploaderWindowTest, ARowsValueIsTheOneItShows)
{
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000",
                               "\v\n3\tSpeed\t0\n3\tslow\t42\n5\tMode\t1\n5\tfast\t9\n");
    open(uploader.path());
    QLineEdit* speed = window->parameterRows().edit(0);
    ASSERT_TRUE(speed->isVisibleTo(window.get()));
    auto type = [](QWidget* field, QString const& keys) {
        for (QChar const key : keys) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (key.unicode() - '0'), Qt::NoModifier, QString(key));
            QApplication::sendEvent(field, &press);
        }
    };
    type(speed, "70000");
    EXPECT_EQ(speed->text(), "7000");
    kxsfx::StubPayload::Values values = window->parameterRows().values();
    EXPECT_EQ(values[3], 7000u);
    EXPECT_EQ(values[5], 9u);

    speed->clear();
    type(speed, "65535");
    EXPECT_EQ(speed->text(), "65535");
    EXPECT_EQ(window->parameterRows().values()[3], 65535u);
}

TEST_F(UploaderWindowTest, RussianTexts)
{
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000", "Рус\aXEng\v\n");
    kxsfx::StubOptions russian;
    russian.russian = true;
    russian.fast = true;
    open(uploader.path(), russian);
    EXPECT_TRUE(window->windowTitle().startsWith(QString::fromUtf8("Загрузчик (быстрый режим) - ")));
    EXPECT_EQ(window->descriptionField()->toPlainText(), QString::fromUtf8("Рус"));
    EXPECT_EQ(window->parameterRows().label(0)->text(), QString::fromUtf8("Параметры не заданы."));
    EXPECT_EQ(window->uploadButton()->text(), QString::fromUtf8("Записать"));
    EXPECT_EQ(lastShown(texts), QString::fromUtf8("Готово к записи. ID: 5F5E1000-0002 ПО: ЕСТЬ"));
    EXPECT_TRUE(saveScreenshot("russian-ready"));
    QLineEdit* const field = window->connectionField();
    EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(field->text()));
}

// Every text the status line can take, each number at its widest.
QStringList statusTexts(bool ru)
{
    using namespace kxsfx::texts;
    QStringList all{QString::asprintf(firmwareProgress.pick(ru), 100u), QString::asprintf(diagramProgress.pick(ru), 100u),
        done.text(ru), cancelled.text(ru), noRom.text(ru), uploadError.text(ru), searching.text(ru),
        multipleDevices.text(ru), notConnected.text(ru), QString::asprintf(connectionError.pick(ru), 65535u)};
    for (kxsfx::StubText const* firmware : {&firmwarePresent, &firmwareAbsent}) {
        all << QString::asprintf(readyMasked.pick(ru), firmware->pick(ru))
            << QString::asprintf(ready.pick(ru), 0xDDDDDDDDu, 0xDDDDu, firmware->pick(ru));
    }
    return all;
}

// Each status text fits the status line whole, in both languages: no word is wider than the line,
// and the wrapped lines are no higher than it.
TEST_F(UploaderWindowTest, EveryStatusTextIsReadableInBothLanguages)
{
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000", "\v\n");
    open(uploader.path());
    QLabel* const line = window->statusLine();
    for (bool ru : {false, true}) {
        for (QString const& text : statusTexts(ru)) {
            line->setText(text);
            EXPECT_LE(line->minimumSizeHint().width(), line->width()) << text.toStdString();
            EXPECT_LE(line->heightForWidth(line->width()), line->height()) << text.toStdString();
        }
    }
    line->setText(kCancelled);
    EXPECT_TRUE(saveScreenshot("status-longest-en"));
    line->setText(QString::fromUtf8(kxsfx::texts::cancelled.russian));
    EXPECT_TRUE(saveScreenshot("status-longest-ru"));
}

// At every report of an upload the status line on the screen already shows its text, as the bar
// shows its value: painting the whole window then changes neither.
TEST_F(UploaderWindowTest, StatusTextChangesWithTheBar)
{
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000", "\v\n0\tSpeed\t0\n");
    open(uploader.path());
    window->parameterRows().edit(0)->setText("7");
    QScreen* const screen = window->windowHandle()->screen();
    auto onScreen = [&](QWidget* part) {
        QPoint const at = part->mapTo(window.get(), QPoint(0, 0));
        return screen->grabWindow(window->winId(), at.x(), at.y(), part->width(), part->height()).toImage();
    };
    QStringList late;
    int reports = 0;
    onStatus = [&](QString const& shown) {
        ++reports;
        QImage const text = onScreen(window->statusLine());
        QImage const bar = onScreen(window->progressBar());
        window->repaint();
        if (onScreen(window->statusLine()) != text || onScreen(window->progressBar()) != bar)
            late << shown;
    };
    upload();
    EXPECT_EQ(reports, kNormalRun.size());
    EXPECT_EQ(late, QStringList());
}

TEST_F(UploaderWindowTest, TwoControllersOfTheTargetAreRefused)
{
    plug(0x510);
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000", "\v\n");
    open(uploader.path());
    EXPECT_EQ(lastShown(texts), "Multiple devices connected!");
    EXPECT_FALSE(window->uploadButton()->isEnabled());
}

TEST_F(UploaderWindowTest, ASilentControllerOfTheMakerIsAConnectionError)
{
    plug(0x510).setFault(ControllerEmulator::Fault::Silent, ControllerEmulator::kAlways);
    TemporaryUploader uploader(kFirmware, 0x120, "0510000100120000C000", "\v\n");
    open(uploader.path());
    EXPECT_EQ(lastShown(texts), "Device connection error (00002)");
    EXPECT_FALSE(window->uploadButton()->isEnabled());
}

TEST_F(UploaderWindowTest, AControllerOfAnotherTargetIsNotConnected)
{
    TemporaryUploader uploader(kFirmware, 0x120, "0102000100120000C000", "\v\n");
    open(uploader.path());
    EXPECT_EQ(lastShown(texts), "Device is not connected.");
    EXPECT_FALSE(window->uploadButton()->isEnabled());
}

TEST_F(UploaderWindowTest, AnOldTargetOneDeviceHasItsIdMasked)
{
    ControllerEmulator& old = plug(0x102);
    old.setDescriptorU16(104, 1799);
    TemporaryUploader uploader(kFirmware, 0x120, "0102000100120000C000", "\v\n");
    open(uploader.path());
    EXPECT_EQ(lastShown(texts), "Ready for uploading. ID: ********-****, FW: Y");
}

} // namespace
