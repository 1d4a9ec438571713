// The progress dialog of a controller write, seen as the user sees it: the write runs on the GUI
// thread against the controller emulator program on a pseudo-terminal, whose controller takes over
// a second to erase an area, and the dialog is looked at on the screen (the window system's picture
// of it, not a fresh rendering) whenever the write lets the event loop run. Its Cancel button is
// clicked through the window.
#include "AppWindowTest.h"
#include "ArmedAnswers.h"
#include "CaseName.h"
#include "EventLoop.h"
#include "WindowActions.h"

#include "app/MainWindow.h"
#include "device/Database.h"
#include "device/Device.h"
#include "device/SerialPortLabel.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "filefailure/PathDisplay.h"
#include "items/Element.h"
#include "settings/Language.h"
#include "settings/Settings.h"
#include "settings/Translator.h"

#include "tests/kxapi/device/EmulatorSerialPort.h"
#include "tests/kxapi/kvx/KvxFixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace writeProgressTest {

// The KV-181S (target 2), a model reached over a serial port. It erases its data area before a
// diagram is written.
constexpr unsigned short kSerialTarget = 2;
constexpr std::uint16_t kSerialModel = 0x300;
constexpr int kEraseData = 2;
constexpr int kWriteHalf = 5;
constexpr int kCommitData = 20;
constexpr int kEraseFirmware = 1;
constexpr int kFinalizeFirmware = 7;
constexpr int kCommitFirmware = 18;

constexpr int kSlowEraseMs = 1500;

// The boxes of a write cancelled once the controller's area was erased.
constexpr char kDiagramIncomplete[] =
    "Запись диаграммы прервана.\nДиаграмма контроллера неполная, ее необходимо записать заново.";
constexpr char kDiagramIncompleteInEnglish[] =
    "Diagram writing was cancelled.\nThe controller's diagram is incomplete and must be written again.";
constexpr char kFirmwareIncomplete[] =
    "Запись системного ПО прервана.\nСистемное ПО контроллера неполное, его необходимо записать заново.";

// The write reports 20 once the controller's data area is erased, before the first block.
constexpr int kErasedPercent = 20;
// After its last block and before it finalizes the area, the write reports 90; the reports of the
// blocks lie between the two.
constexpr int kBeforeFinalizePercent = 90;

// What the screen showed of the dialog at one look during the write.
struct Look {
    int value = 0;
    QString labelText;
    bool label = false;
    bool bar = false;
    bool cancel = false;
};

// With WRITE_BOX_SCREENSHOT_DIR set, writes the picture of a box that follows a write there, named
// for the running case, to be looked at under Xvfb.
void saveBoxPicture(QWidget* box)
{
    QByteArray const folder = qgetenv("WRITE_BOX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QString name = QString::fromStdString(runningCaseName());
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    EXPECT_TRUE(
        box->grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png")));
}

std::ostream& operator<<(std::ostream& os, Look const& look)
{
    return os << look.value << "%: label \"" << look.labelText.toStdString() << "\" " << look.label << ", bar "
              << look.bar << ", cancel " << look.cancel;
}

QImage rgb(QImage const& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The part of the window system's picture of `dialog` where `child` lies.
QImage onScreen(QImage const& dialogPicture, QWidget const* child)
{
    return dialogPicture.copy(child->geometry());
}

// Looks at the progress dialog every time the event loop runs while it is shown, and clicks its
// Cancel button at the first look once the write has reached `cancelAt`. The event loop runs only
// inside the write's reports, so a look sees what the screen showed while the write held the
// thread since the report before.
class ProgressLooker {
public:
    // Clicks Cancel once the write has reached `cancelAt`, or, given a block, at the first look
    // of that block's report (from 1: the first report between 20 and 90 percent).
    explicit ProgressLooker(int cancelAt, int cancelAtBlock = 0)
        : cancelAt(cancelAt)
        , cancelAtBlock(cancelAtBlock)
        , armedBy(runningCaseName())
    {
        poll = ArmedAnswers::arm([this] {
            if (looks.empty())
                ADD_FAILURE() << armedBy << ": no progress dialog appeared";
        });
        QObject::connect(poll, &QTimer::timeout, poll, [this] { look(); });
        poll->start(0);
    }

    ~ProgressLooker()
    {
        if (poll)
            ArmedAnswers::disarm(poll);
    }

    std::vector<Look> looks;
    bool clicked = false;
    // The percentages of the block reports seen, in order, one each.
    std::vector<int> blockReports;
    // The texts of the message boxes that came once the dialog had been seen; each was closed.
    QStringList boxes;

private:
    void look()
    {
        QWidget* const modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && !looks.empty()) {
            boxes << box->text();
            saveBoxPicture(box);
            box->reject();
            return;
        }
        auto* dialog = qobject_cast<QProgressDialog*>(modal);
        if (!dialog)
            return;
        // Before the first report the write has not started; from then on the thread is the
        // write's between two reports, and the screen keeps what the last one left.
        if (dialog->value() < 10)
            return;
        auto* label = dialog->findChild<QLabel*>();
        auto* bar = dialog->findChild<QProgressBar*>();
        auto* cancel = dialog->findChild<QPushButton*>();
        ASSERT_TRUE(label && bar && cancel);
        QImage const picture = rgb(dialog->screen()->grabWindow(dialog->winId()).toImage());
        QImage const barNow = rgb(bar->grab().toImage());
        QImage const barShown = onScreen(picture, bar);
        Look seen;
        seen.value = dialog->value();
        seen.labelText = label->text();
        seen.label = label->isVisible() && onScreen(picture, label) == rgb(label->grab().toImage());
        seen.cancel = cancel->isVisible() && onScreen(picture, cancel) == rgb(cancel->grab().toImage());
        // The bar on the screen is the one of this report or, when this look comes before the
        // report has painted it, the one of the last look.
        seen.bar = bar->isVisible() && (barShown == barNow || barShown == lastBar);
        lastBar = barNow;
        looks.push_back(seen);
        if (seen.value > kErasedPercent && seen.value < kBeforeFinalizePercent &&
            (blockReports.empty() || blockReports.back() != seen.value))
            blockReports.push_back(seen.value);
        bool const due = cancelAtBlock > 0 ? blockReports.size() == static_cast<std::size_t>(cancelAtBlock)
                                           : seen.value >= cancelAt;
        if (!clicked && due) {
            clicked = true;
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
    }

    int cancelAt;
    int cancelAtBlock;
    std::string armedBy;
    QTimer* poll = nullptr;
    QImage lastBar;
};

std::vector<int> commandCodes(std::string const& answer)
{
    std::istringstream words(answer);
    std::string word;
    words >> word;
    std::vector<int> codes;
    int code = 0;
    while (words >> code)
        codes.push_back(code);
    return codes;
}

class WriteProgressTest : public AppWindowTest {
protected:
    void SetUp() override
    {
        AppFolders::SetUp();
        ASSERT_TRUE(port->started()) << "the controller emulator did not start";
        savedTemp = qgetenv("TMPDIR");
        ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("tmp"))));
        qputenv("TMPDIR", file(QStringLiteral("tmp")).toLocal8Bit());
        openWindow(kSerialTarget);
        Settings::instance()->ConnectDevice.SerialPortNumber.set(static_cast<int>(EmulatorSerialPort::kPort));
        Settings::instance()->WriteDiagram.Overwrite.set(true);
        expectNoModalDuring([&] { WindowActions::trigger(*window, "actionConnect"); });
        pumpUpdatePass();
        ASSERT_TRUE(window->device()->isConnected());
    }

    void TearDown() override
    {
        window.reset();
        QCoreApplication::removeTranslator(&translator);
        port.reset();
        qputenv("TMPDIR", savedTemp);
        AppWindowTest::TearDown();
    }

    // The window in `language`, through the program's translator.
    void useLanguage(QLocale::Language language)
    {
        setLanguage(Settings::instance(), language);
        translator.setSettings(Settings::instance());
        translator.setLanguages(Database::instance()->languages());
        QCoreApplication::installTranslator(&translator);
        pumpUpdatePass();
    }

    // Writes system software of `bytes` bytes for the controller's model from a file chosen in the
    // file dialog, with the overwrite answered for good.
    void writeFirmware(std::size_t bytes)
    {
        QString const kvx = file(QStringLiteral("kv181s-system.kvx"));
        kxapi::test::writeFile(kvx.toStdString(), kxapi::test::kvxText(kxapi::test::patternBytes(bytes, 4), 0x40,
                                                                       "0300000100120000C000"));
        Settings::instance()->WriteFirmware.Overwrite.set(true);
        answerNextModal([kvx](QWidget* modal) { chooseInFileDialog(modal, kvx); });
        WindowActions::trigger(*window, "actionWriteFirmware");
        pumpUpdatePass();
    }

    // Writes the diagram, answering the question on the controller's older system software.
    void writeDiagram()
    {
        answerNextMessageBox(QMessageBox::Yes);
        WindowActions::trigger(*window, "actionWriteDiagram");
        pumpUpdatePass();
    }

    std::unique_ptr<EmulatorSerialPort> port = std::make_unique<EmulatorSerialPort>(kSerialModel);
    QByteArray savedTemp;
    Translator translator;
};

TEST_F(WriteProgressTest, TheDialogIsPaintedAtEveryReportAndItsCancelStopsTheWrite)
{
    // A slow controller: its erase holds the write at 10 percent for a second and a half.
    ASSERT_EQ(port->emulator().control("processing " + std::to_string(kEraseData) + " " +
                                       std::to_string(kSlowEraseMs)),
              "ok");
    ProgressLooker looker(kErasedPercent);
    writeDiagram();

    ASSERT_FALSE(looker.looks.empty());
    EXPECT_EQ(looker.looks.front().value, 10);
    for (Look const& look : looker.looks) {
        EXPECT_TRUE(look.label && look.bar && look.cancel) << look;
    }
    ASSERT_TRUE(looker.clicked);

    // The write stopped at the click: the area was erased, no block followed.
    std::vector<int> const codes = commandCodes(port->emulator().control("commands?"));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kEraseData), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kWriteHalf), 0);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kCommitData), 0);
    // A write cancelled once the area was erased tells no success, no error, and that the
    // controller holds part of a diagram.
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty()) << window->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(looker.boxes.join(QLatin1Char('\n')).toStdString(), kDiagramIncomplete);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(window->device()->isConnected());
    EXPECT_TRUE(QDir(file(QStringLiteral("tmp"))).isEmpty());
}

TEST_F(WriteProgressTest, AnUncancelledWriteIsPaintedToItsEnd)
{
    ProgressLooker looker(101);
    writeDiagram();

    ASSERT_FALSE(looker.looks.empty());
    EXPECT_EQ(looker.looks.front().value, 10);
    for (Look const& look : looker.looks) {
        EXPECT_TRUE(look.label && look.bar && look.cancel) << look;
    }
    EXPECT_EQ(looker.looks.back().value, 100);
    std::vector<int> const codes = commandCodes(port->emulator().control("commands?"));
    EXPECT_GT(std::count(codes.begin(), codes.end(), kCommitData), 0);
    EXPECT_EQ(window->statusBar()->currentMessage(), QStringLiteral("Диаграмма успешно записана."));
}

// The writes of the window and the label their dialog shows, in each language the program has.
enum class Write { Firmware, SavedDiagram, NewDiagram };

struct LabelRow {
    char const* name;
    Write write;
    QLocale::Language language;
    char const* label;
    // The box that follows a write cancelled once the controller's area was erased.
    char const* incomplete;
};

void PrintTo(LabelRow const& row, std::ostream* os)
{
    *os << row.name;
}

class WriteDialog : public WriteProgressTest, public ::testing::WithParamInterface<LabelRow> {};

// The dialog names what it writes from its first report on, and its Cancel ends the write with
// no success and no error, but with the word that the controller now holds part of what was
// written.
TEST_P(WriteDialog, NamesWhatItWritesAndItsCancelTellsTheControllerHoldsAPart)
{
    LabelRow const& row = GetParam();
    useLanguage(row.language);
    if (row.write == Write::SavedDiagram)
        window->diagram()->saveAs(file(QStringLiteral("plant.kfd")));
    ProgressLooker looker(kErasedPercent);
    if (row.write == Write::Firmware)
        writeFirmware(700);
    else
        writeDiagram();

    ASSERT_FALSE(looker.looks.empty());
    for (Look const& look : looker.looks) {
        EXPECT_EQ(look.labelText.toStdString(), row.label) << look;
        EXPECT_TRUE(look.label) << "the text is on the screen: " << look;
    }
    ASSERT_TRUE(looker.clicked);
    EXPECT_EQ(looker.boxes.join(QLatin1Char('\n')).toStdString(), row.incomplete);
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty()) << window->statusBar()->currentMessage().toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(window->device()->isConnected());
    // The write stopped at the click, once the area was erased, before its first block.
    std::vector<int> const codes = commandCodes(port->emulator().control("commands?"));
    bool const firmware = row.write == Write::Firmware;
    EXPECT_EQ(std::count(codes.begin(), codes.end(), firmware ? kEraseFirmware : kEraseData), 1);
    for (int const notSent : {kWriteHalf, kCommitFirmware, kFinalizeFirmware, kCommitData})
        EXPECT_EQ(std::count(codes.begin(), codes.end(), notSent), 0) << notSent;
}

INSTANTIATE_TEST_SUITE_P(
    Writes, WriteDialog,
    ::testing::Values(
        LabelRow{"FirmwareInRussian", Write::Firmware, QLocale::Russian, "Запись kv181s-system.kvx",
                 kFirmwareIncomplete},
        LabelRow{"FirmwareInEnglish", Write::Firmware, QLocale::English, "Writing kv181s-system.kvx",
                 "Firmware writing was cancelled.\nThe controller's firmware is incomplete and must be "
                 "written again."},
        LabelRow{"SavedDiagramInRussian", Write::SavedDiagram, QLocale::Russian, "Запись plant.kfd",
                 kDiagramIncomplete},
        LabelRow{"SavedDiagramInEnglish", Write::SavedDiagram, QLocale::English, "Writing plant.kfd",
                 kDiagramIncompleteInEnglish},
        LabelRow{"NewDiagramInRussian", Write::NewDiagram, QLocale::Russian, "Запись диаграммы.",
                 kDiagramIncomplete},
        LabelRow{"NewDiagramInEnglish", Write::NewDiagram, QLocale::English, "Writing diagram.",
                 kDiagramIncompleteInEnglish}),
    ByCaseName());

// A Cancel clicked at the report of any block ends the write there: the blocks reported so far
// reached the controller, not one more, and nothing finalizes the area.
struct BlockCancelRow {
    char const* name;
    bool firmware;
    // The block at whose report Cancel is clicked, from 1.
    int block;
};

void PrintTo(BlockCancelRow const& row, std::ostream* os)
{
    *os << row.name;
}

// Four blocks of each area: system software from 0x40 to 0x3C4 fills the blocks from 0 to 0x400,
// and a diagram of unwired AND gates compiled as drawn (the optimised program would leave them
// out) takes 890 bytes.
constexpr int kFourBlocks = 4;
constexpr std::size_t kFourBlockFirmwareBytes = 900;
constexpr int kGatesOfFourBlocks = 110;
constexpr unsigned short kAndType = 3;

class CancelAtABlock : public WriteProgressTest, public ::testing::WithParamInterface<BlockCancelRow> {
protected:
    void drawGates()
    {
        GraphicsScene* const root = window->diagram()->scene();
        for (int gate = 0; gate < kGatesOfFourBlocks; ++gate) {
            auto* element = new Element(kAndType, 2, 1, 260, root);
            element->setPosition(260, 39 + 130 * gate);
            element->addToScene();
            element->setIdNumber(static_cast<BlockIdNumber>(gate + 1));
        }
        Settings::instance()->WriteDiagram.Optimization.set(false);
    }
};

TEST_P(CancelAtABlock, EndsTheWriteWithNoFurtherBlockSent)
{
    BlockCancelRow const& row = GetParam();
    ProgressLooker looker(0, row.block);
    if (row.firmware) {
        writeFirmware(kFourBlockFirmwareBytes);
    } else {
        drawGates();
        writeDiagram();
    }

    ASSERT_TRUE(looker.clicked) << "the write had fewer blocks than " << row.block;
    EXPECT_EQ(looker.blockReports.size(), static_cast<std::size_t>(row.block)) << "no block report followed the click";
    EXPECT_EQ(looker.boxes.join(QLatin1Char('\n')).toStdString(),
              row.firmware ? kFirmwareIncomplete : kDiagramIncomplete);
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty()) << window->statusBar()->currentMessage().toStdString();
    EXPECT_TRUE(window->device()->isConnected());
    std::vector<int> const codes = commandCodes(port->emulator().control("commands?"));
    auto const count = [&codes](int code) { return std::count(codes.begin(), codes.end(), code); };
    EXPECT_EQ(count(row.firmware ? kCommitFirmware : kCommitData), row.block) << "blocks committed";
    EXPECT_EQ(count(row.firmware ? kCommitData : kCommitFirmware), 0);
    EXPECT_EQ(count(kWriteHalf), 2 * row.block) << "block halves sent";
    EXPECT_EQ(count(kFinalizeFirmware), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, CancelAtABlock,
    ::testing::Values(BlockCancelRow{"FirmwareAtTheFirstBlock", true, 1},
                      BlockCancelRow{"FirmwareAtTheSecondBlock", true, 2},
                      BlockCancelRow{"FirmwareAtTheThirdBlock", true, 3},
                      BlockCancelRow{"FirmwareAtTheLastBlock", true, kFourBlocks},
                      BlockCancelRow{"DiagramAtTheFirstBlock", false, 1},
                      BlockCancelRow{"DiagramAtTheSecondBlock", false, 2},
                      BlockCancelRow{"DiagramAtTheThirdBlock", false, 3},
                      BlockCancelRow{"DiagramAtTheFourthBlock", false, kFourBlocks}),
    ByCaseName());

// A controller that fails in the middle of a write: the box tells what the device library told of
// it and the port the controller is reached on, in each language.
struct FailureRow {
    char const* name;
    bool firmware;
    // The emulator's fault, switched on once the controller's area is erased.
    char const* fault;
    QLocale::Language language;
    char const* text;
};

void PrintTo(FailureRow const& row, std::ostream* os)
{
    *os << row.name;
}

// Switches the emulator's fault on at the first report past the erase.
class FaultAfterTheErase {
public:
    FaultAfterTheErase(EmulatorSerialPort& port, std::string fault)
        : port(port)
        , fault(std::move(fault))
    {
        poll = ArmedAnswers::arm([] {});
        QObject::connect(poll, &QTimer::timeout, poll, [this] { look(); });
        poll->start(0);
    }
    ~FaultAfterTheErase() { ArmedAnswers::disarm(poll); }
    FaultAfterTheErase(FaultAfterTheErase const&) = delete;
    FaultAfterTheErase& operator=(FaultAfterTheErase const&) = delete;

    bool switched = false;

private:
    void look()
    {
        auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (switched || !dialog || dialog->value() < kErasedPercent)
            return;
        switched = port.emulator().control("fault " + fault + " always") == "ok";
    }

    EmulatorSerialPort& port;
    std::string fault;
    QTimer* poll = nullptr;
};

class WriteFailure : public WriteProgressTest, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(WriteFailure, TellsWhatTheControllerDidAndItsPort)
{
    FailureRow const& row = GetParam();
    useLanguage(row.language);
    FaultAfterTheErase const fault(*port, row.fault);
    // The diagram's write asks first of the controller's older system software.
    if (!row.firmware)
        answerNextMessageBox(QMessageBox::Yes);
    Answer<QString> const box = answerNextModal(
        [](QWidget* modal) {
            auto* shown = qobject_cast<QMessageBox*>(modal);
            saveBoxPicture(shown);
            QString const text = shown->text();
            shown->button(QMessageBox::Ok)->click();
            return text;
        },
        [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; });
    if (row.firmware) {
        writeFirmware(kFourBlockFirmwareBytes);
    } else {
        WindowActions::trigger(*window, "actionWriteDiagram");
        pumpUpdatePass();
    }
    ASSERT_TRUE(fault.switched);
    QString const port = serialPortLabel(static_cast<int>(EmulatorSerialPort::kPort));
    EXPECT_EQ(box->value(), QString::fromUtf8(row.text).arg(port));
    EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty())
        << window->statusBar()->currentMessage().toStdString();
    // The controller that does not answer is dropped as gone.
    EXPECT_FALSE(window->device()->isConnected());
    EXPECT_TRUE(QDir(file(QStringLiteral("tmp"))).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WriteFailure,
    ::testing::Values(
        FailureRow{
            "SilentDuringTheFirmware", true, "silent", QLocale::Russian,
            "Во время записи системного ПО произошла ошибка.\nКонтроллер перестал отвечать или ответил "
            "неверно.\nПорт: %1"},
        FailureRow{
            "SilentDuringTheFirmwareInEnglish", true, "silent", QLocale::English,
            "Firmware writing failed.\nThe controller stopped answering or answered wrongly.\nPort: %1"},
        FailureRow{"WrongFramesDuringTheDiagram", false, "bad-crc", QLocale::Russian,
                   "Во время записи диаграммы произошла ошибка.\nКонтроллер перестал отвечать или ответил "
                   "неверно.\nПорт: %1"},
        FailureRow{
            "JunkDuringTheDiagramInEnglish", false, "junk", QLocale::English,
            "Diagram writing failed.\nThe controller stopped answering or answered wrongly.\nPort: %1"}),
    ByCaseName());

// An erase of a controller that no longer answers finds it gone before anything is sent, and says
// so with its port.
TEST_F(WriteProgressTest, AnEraseOfASilentControllerTellsItGoneAndItsPort)
{
    Settings::instance()->EraseDiagram.Confirmed.set(true);
    ASSERT_EQ(port->emulator().control("fault silent always"), "ok");
    Answer<QString> const box = answerNextMessageBox(QMessageBox::Ok);
    WindowActions::trigger(*window, "actionEraseDiagram");
    pumpUpdatePass();
    EXPECT_EQ(box->value(),
              QStringLiteral("Во время стирания диаграммы произошла ошибка.\nКонтроллер отключен, или "
                             "вместо него подключен другой.\nПорт: %1")
                  .arg(serialPortLabel(static_cast<int>(EmulatorSerialPort::kPort))));
    EXPECT_FALSE(window->device()->isConnected());
}

// A system-software file cut in half is refused by the library before the controller is sent
// anything: the box names the file beside the port.
TEST_F(WriteProgressTest, AFirmwareFileCutInHalfIsNamed)
{
    std::string const whole =
        kxapi::test::kvxText(kxapi::test::patternBytes(700, 4), 0x40, "0300000100120000C000");
    QString const kvx = file(QStringLiteral("half.kvx"));
    kxapi::test::writeFile(kvx.toStdString(), whole.substr(0, whole.size() / 2));
    Settings::instance()->WriteFirmware.Overwrite.set(true);
    answerNextModal([kvx](QWidget* modal) { chooseInFileDialog(modal, kvx); });
    Answer<QString> const box = answerNextMessageBox(QMessageBox::Ok);
    WindowActions::trigger(*window, "actionWriteFirmware");
    pumpUpdatePass();
    EXPECT_EQ(
        box->value(),
        QStringLiteral("Во время записи системного ПО произошла ошибка.\nФайл поврежден или не "
                       "может быть прочитан.\nПорт: %1\nФайл: %2")
            .arg(serialPortLabel(static_cast<int>(EmulatorSerialPort::kPort)), PathDisplay::wrappable(kvx)));
    std::vector<int> const codes = commandCodes(port->emulator().control("commands?"));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), kEraseFirmware), 0);
    EXPECT_TRUE(window->device()->isConnected());
}

} // namespace writeProgressTest
