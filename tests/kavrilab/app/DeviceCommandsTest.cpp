// The device commands of the main window, run through its actions against emulated controllers on
// the USB bus, through the device library's own exports.

// The device table names a member "slots", which Qt defines as a keyword: it comes before Qt, and
// the file is compiled on its own.
#include "tests/kxapi/device/EmulatedDevices.h"

#include "AppWindowTest.h"
#include "CaseName.h"
#include "EventLoop.h"
#include "WindowActions.h"

#include "app/MainWindow.h"
#include "app/MainWindowFileLogic.h"
#include "device/Device.h"
#include "device/DeviceConnectionDialog.h"
#include "device/DeviceInfoDialog.h"
#include "editor/Diagram.h"
#include "settings/StatusBarLabel.h"
#include "simulator/SimManager.h"

#include "tests/kxapi/kvx/KvxFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

// The controller model of the diagrams' device type, the KV-242M (target 10), and the version of
// the compiled program that target needs.
constexpr std::uint16_t kModel = 0x500;
constexpr unsigned short kTarget = 10;
constexpr std::uint16_t kTargetKvxVersion = 513;

// Descriptor offsets and flags of the emulated controller.
constexpr std::size_t kSwId = 24;
constexpr std::size_t kSwVersion = 26;
constexpr std::size_t kSwFlags = 30;
constexpr std::size_t kDataFlags = 60;
constexpr std::uint16_t kNoContent = 0x0004;

// The connection poll runs every second; a loaded machine may take several before it notices.
constexpr int kPollNoticeMs = 10000;

std::vector<std::uint8_t> const kFirmware = kxapi::test::patternBytes(700, 4);

class DeviceCommandsTest : public AppWindowTest, protected EmulatedDevices {
protected:
    void SetUp() override
    {
        AppFolders::SetUp();
        install();
        savedTemp = qgetenv("TMPDIR");
        ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("tmp"))));
        qputenv("TMPDIR", file(QStringLiteral("tmp")).toLocal8Bit());
        openWindow(kTarget);
    }

    void TearDown() override
    {
        window.reset();
        qputenv("TMPDIR", savedTemp);
        uninstall();
        AppWindowTest::TearDown();
    }

    QAction* action(char const* name) const { return WindowActions::find(*window, name); }

    void trigger(char const* name) { WindowActions::trigger(*window, name); }

    // A controller that holds system software of the version the diagram needs, and a diagram.
    ControllerEmulator& plugMatching()
    {
        ControllerEmulator& controller = plug(kModel);
        controller.setDescriptorU16(kSwVersion, kTargetKvxVersion);
        return controller;
    }

    // Connects the only controller; the success message is cleared, so that a test sees its own.
    void connectOnly()
    {
        expectNoModalDuring([&] { trigger("actionConnect"); });
        ASSERT_TRUE(window->device()->isConnected());
        pumpUpdatePass();
        window->statusBar()->clearMessage();
    }

    QString field(char const* name) const { return window->statusField(QString::fromLatin1(name))->text(); }
    QString statusMessage() const { return window->statusBar()->currentMessage(); }

    QStringList temporaryFiles() const
    {
        return QDir(file(QStringLiteral("tmp"))).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    // Chooses `path` in the next file dialog, or cancels it when `path` is empty.
    static Answer<void> answerFileDialog(QString const& path)
    {
        return answerNextModal([path](QWidget* modal) { chooseInFileDialog(modal, path); });
    }

    // Chooses `path` in the next file dialog, then arms the answer `next` gives for what follows
    // it; the file dialog's answer keeps what `next` returns.
    template <typename Next>
    static auto answerFileDialog(QString const& path, Next next)
    {
        return answerNextModal([path, next](QWidget* modal) {
            chooseInFileDialog(modal, path);
            return next();
        });
    }

    QByteArray savedTemp;
};

TEST_F(DeviceCommandsTest, ConnectingWithoutAControllerWarns)
{
    plug(0x510);
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    trigger("actionConnect");
    EXPECT_EQ(text->value(), QStringLiteral("Нет доступных для подключения устройств %1.")
                        .arg(window->diagram()->deviceTypeName()));
    EXPECT_FALSE(window->device()->isConnected());
    EXPECT_EQ(field("connection"), QStringLiteral("не подкл."));
}

TEST_F(DeviceCommandsTest, TheOnlyControllerIsConnectedWithoutAChoice)
{
    plug(kModel);
    expectNoModalDuring([&] { trigger("actionConnect"); });
    pumpUpdatePass();
    EXPECT_EQ(statusMessage(), QStringLiteral("Устройство успешно подключено."));
    EXPECT_EQ(field("connection"), QStringLiteral("подкл."));
    EXPECT_EQ(field("diagram"), QStringLiteral("есть"));
    // The controller's system software is older than the diagram's target needs.
    EXPECT_EQ(field("firmware"), QStringLiteral("v.3.12"));
    EXPECT_EQ(window->statusField(QStringLiteral("firmware"))->backgroundColor(), QColor(255, 0, 0, 128));
    EXPECT_TRUE(action("actionWriteDiagram")->isEnabled());
    EXPECT_FALSE(action("actionConnect")->isEnabled());
}

TEST_F(DeviceCommandsTest, AMatchingControllerHasNoRedField)
{
    plugMatching();
    connectOnly();
    pumpUpdatePass();
    EXPECT_FALSE(window->statusField(QStringLiteral("firmware"))->backgroundColor().isValid());
}

TEST_F(DeviceCommandsTest, RejectingTheChoiceConnectsNothingAndStoresNothing)
{
    plug(kModel);
    plug(kModel);
    rejectNextDialog();
    trigger("actionConnect");
    EXPECT_FALSE(window->device()->isConnected());
    EXPECT_TRUE(Settings::instance()->DialogSelectDevice.Geometry.get().isEmpty());
    EXPECT_TRUE(Settings::instance()->DialogSelectDevice.TableHeaderState.get().isEmpty());
}

TEST_F(DeviceCommandsTest, TheChosenControllerIsConnected)
{
    plug(kModel);
    ControllerEmulator& second = plug(kModel);
    second.setDescriptorU32(88, 0x12345678);
    auto const rows = answerNextModal([](QWidget* modal) {
        auto* table = modal->findChild<QTreeWidget*>();
        EXPECT_TRUE(table);
        if (!table)
            return 0;
        table->setCurrentItem(table->topLevelItem(1));
        static_cast<QDialog*>(modal)->accept();
        return table->topLevelItemCount();
    });
    trigger("actionConnect");
    ASSERT_TRUE(window->device()->isConnected());
    EXPECT_EQ(rows->value(), 2);
    EXPECT_TRUE(window->device()->infoText().startsWith(QStringLiteral("hw_id              0x12345678\n")));
    EXPECT_FALSE(Settings::instance()->DialogSelectDevice.Geometry.get().isEmpty());
    EXPECT_FALSE(Settings::instance()->DialogSelectDevice.TableHeaderState.get().isEmpty());
}

TEST_F(DeviceCommandsTest, ThePollNoticesADisconnectionWithinASecond)
{
    plug(kModel);
    connectOnly();
    trigger("actionDisconnect");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return field("connection") == QStringLiteral("не подкл."); }, kPollNoticeMs));
    EXPECT_TRUE(action("actionConnect")->isEnabled());
}

TEST_F(DeviceCommandsTest, RunningTheControllerEndsTheConnection)
{
    plug(kModel);
    connectOnly();
    expectNoModalDuring([&] { trigger("actionRunDevice"); });
    EXPECT_FALSE(window->device()->isConnected());
    EXPECT_EQ(field("connection"), QStringLiteral("не подкл."));
}

// A run ends the connection with its poll still pending; that poll finds no connection and ends,
// also when the controller was connected again before it came. The new connection is asked once
// a second, not once for each connection the window had.
TEST_F(DeviceCommandsTest, AConnectionMadeAgainAfterARunIsPolledOnceASecond)
{
    ControllerEmulator& controller = plug(kModel);
    connectOnly();
    trigger("actionRunDevice");
    ASSERT_FALSE(window->device()->isConnected());
    connectOnly();
    std::size_t const before = controller.commands().size();
    auto const polls = [&] {
        return std::count_if(controller.commands().begin() + static_cast<std::ptrdiff_t>(before),
                             controller.commands().end(), [](auto const& frame) { return frame.command == 3; });
    };
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return polls() >= 3; }, 3 * kPollNoticeMs));
    // Three polls of one timer take three seconds; a timer may fire a twentieth early.
    EXPECT_GE(clock.elapsed(), 2800);
}

TEST_F(DeviceCommandsTest, TheInformationDialogShowsTheControllersText)
{
    plug(kModel);
    connectOnly();
    auto const shown = answerNextModal([](QWidget* modal) {
        EXPECT_TRUE(dynamic_cast<DeviceInfoDialog*>(modal));
        auto* text = modal->findChild<QTextEdit*>();
        modal->close();
        return text ? text->toPlainText() : QString();
    });
    trigger("actionDeviceInfo");
    EXPECT_EQ(shown->value(), window->device()->infoText());
}

TEST_F(DeviceCommandsTest, SwitchingTheSimulatorOnDisconnectsTheController)
{
    plug(kModel);
    connectOnly();
    Settings::instance()->Diagram.StartupDeviceType.set(17);
    window->diagram()->newFile(17);
    trigger("actionSimulator");
    ASSERT_TRUE(window->diagram()->simManager()->isActive());
    // The library let the controller go; the pending poll, beside the simulator's worker, notices.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->device()->isConnected(); }, kPollNoticeMs));
    pumpUpdatePass();
    EXPECT_FALSE(window->statusField(QStringLiteral("connection"))->isVisibleTo(window.get()));
    trigger("actionSimulator");
}

struct FirmwareCase {
    char const* name;
    bool controllerHasFirmware;
    bool overwriteAnswered; // the setting that skips the question
    char const* question;   // the question asked, or null
    QMessageBox::StandardButton answer;
    bool written;
};

void PrintTo(FirmwareCase const& c, std::ostream* os)
{
    *os << c.name;
}

class FirmwareWrite : public DeviceCommandsTest, public ::testing::WithParamInterface<FirmwareCase> {};

TEST_P(FirmwareWrite, AsksOnlyBeforeOverwriting)
{
    FirmwareCase const& c = GetParam();
    ControllerEmulator& controller = plug(kModel);
    controller.setDescriptorU16(kSwFlags, c.controllerHasFirmware ? 0x0003 : 0x0007);
    connectOnly();
    Settings::instance()->WriteFirmware.Overwrite.set(c.overwriteAnswered);
    kxapi::test::ScratchFile const kvx(kxapi::test::kvxText(kFirmware, 0x40, "0500000100120000C000"));
    QString const path = QString::fromStdString(kvx.path());

    auto const asked = answerFileDialog(path, [c] {
        return c.question ? answerNextMessageBox(c.answer) : Answer<QString>();
    });
    trigger("actionWriteFirmware");
    pumpUpdatePass();

    EXPECT_EQ(Settings::instance()->WriteFirmware.LastFilePath.get(), QFileInfo(path).absoluteFilePath());
    ASSERT_TRUE(asked->came());
    EXPECT_EQ(asked->value() ? asked->value()->value() : QString(),
              c.question ? QString::fromUtf8(c.question) : QString());
    bool const written =
        std::equal(kFirmware.begin(), kFirmware.end(), controller.firmwareArea().begin() + 0x40);
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(statusMessage(), c.written ? QStringLiteral("Системное ПО успешно записано.") : QString());
}

INSTANTIATE_TEST_SUITE_P(
    DeviceCommandsTest, FirmwareWrite,
    ::testing::Values(
        FirmwareCase{"WithoutSystemSoftware", false, false, nullptr, QMessageBox::NoButton, true},
        FirmwareCase{"OverwriteRefused", true, false,
                     "Устройство уже содержит системное ПО и диаграмму.\nСистемное ПО и диаграмма будут "
                     "стерты.\nПродолжить?",
                     QMessageBox::No, false},
        FirmwareCase{"OverwriteAccepted", true, false,
                     "Устройство уже содержит системное ПО и диаграмму.\nСистемное ПО и диаграмма будут "
                     "стерты.\nПродолжить?",
                     QMessageBox::Yes, true},
        FirmwareCase{"OverwriteAnsweredForGood", true, true, nullptr, QMessageBox::NoButton, true}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(DeviceCommandsTest, CancellingTheFirmwareFileChangesNothing)
{
    plug(kModel);
    connectOnly();
    answerFileDialog(QString());
    std::size_t const before = devices.front().commands().size();
    trigger("actionWriteFirmware");
    EXPECT_TRUE(Settings::instance()->WriteFirmware.LastFilePath.get().isEmpty());
    // Only connection polls reach the controller.
    for (std::size_t i = before; i < devices.front().commands().size(); ++i)
        EXPECT_EQ(devices.front().commands()[i].command, 3);
}

TEST_F(DeviceCommandsTest, FirmwareForAnotherModelIsRefused)
{
    plug(kModel).setDescriptorU16(kSwFlags, 0x0007);
    connectOnly();
    kxapi::test::ScratchFile const kvx(kxapi::test::kvxText(kFirmware, 0x40, "0511000100120000C000"));
    auto const refusal =
        answerFileDialog(QString::fromStdString(kvx.path()), [] { return answerNextMessageBox(QMessageBox::Ok); });
    trigger("actionWriteFirmware");
    ASSERT_TRUE(refusal->came());
    EXPECT_EQ(refusal->value()->value(),
              QStringLiteral("Не удалось записать системное ПО.\nВыбранное системное ПО предназначено для "
                             "другого типа устройства."));
}

TEST_F(DeviceCommandsTest, AnOlderSystemSoftwareIsQuestionedBeforeTheOverwrite)
{
    plug(kModel);
    connectOnly();
    Answer<QString> const text = answerNextMessageBox(QMessageBox::No);
    std::size_t const before = devices.front().commands().size();
    trigger("actionWriteDiagram");
    EXPECT_TRUE(text->value().startsWith(QStringLiteral("Версия системного программного обеспечения контроллера")))
        << text->value().toStdString();
    for (std::size_t i = before; i < devices.front().commands().size(); ++i)
        EXPECT_EQ(devices.front().commands()[i].command, 3);
}

TEST_F(DeviceCommandsTest, SpecialSystemSoftwareStopsTheDiagramWrite)
{
    plugMatching().setDescriptorU16(kSwId, 0x8021);
    connectOnly();
    Settings::instance()->WriteDiagram.Overwrite.set(true);
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    trigger("actionWriteDiagram");
    EXPECT_TRUE(text->value().startsWith(QStringLiteral("Системное ПО контроллера является специальным")))
        << text->value().toStdString();
}

TEST_F(DeviceCommandsTest, TheDiagramIsWrittenAfterTheOverwriteQuestion)
{
    ControllerEmulator& controller = plugMatching();
    controller.setDescriptorU16(kDataFlags, 0x0003);
    connectOnly();
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Yes);
    trigger("actionWriteDiagram");
    pumpUpdatePass();
    EXPECT_EQ(text->value(), QStringLiteral("Устройство уже содержит диаграмму.\nПерезаписать?"));
    EXPECT_EQ(statusMessage(), QStringLiteral("Диаграмма успешно записана."));
    EXPECT_EQ(field("diagram"), QStringLiteral("есть"));
    EXPECT_TRUE(temporaryFiles().isEmpty()) << temporaryFiles().join(QLatin1Char(' ')).toStdString();
}

TEST_F(DeviceCommandsTest, ACancelledDiagramWriteEndsWithoutMessages)
{
    ControllerEmulator& controller = plugMatching();
    controller.setDescriptorU16(kDataFlags, 0x0001 | kNoContent);
    connectOnly();
    pumpUpdatePass();
    cancelNextProgressDialog();
    window->findChild<QAction*>(QStringLiteral("actionWriteDiagram"))->trigger();
    pumpUpdatePass();
    EXPECT_TRUE(statusMessage().isEmpty()) << statusMessage().toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(temporaryFiles().isEmpty());
    EXPECT_TRUE(window->device()->isConnected());
}

struct EraseCase {
    char const* name;
    char const* action;
    bool confirmedForGood;
    char const* question;
    char const* message;
};

void PrintTo(EraseCase const& c, std::ostream* os)
{
    *os << c.action << (c.confirmedForGood ? " confirmed" : "");
}

class EraseCommand : public DeviceCommandsTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(EraseCommand, AsksUnlessConfirmedForGood)
{
    EraseCase const& c = GetParam();
    ControllerEmulator& controller = plugMatching();
    connectOnly();
    Settings::instance()->EraseFirmware.Confirmed.set(c.confirmedForGood);
    Settings::instance()->EraseDiagram.Confirmed.set(c.confirmedForGood);
    if (c.confirmedForGood) {
        expectNoModalDuring([&] { trigger(c.action); });
    } else {
        Answer<QString> const asked = answerNextMessageBox(QMessageBox::Yes);
        trigger(c.action);
        EXPECT_EQ(asked->value(), QString::fromUtf8(c.question));
    }
    pumpUpdatePass();
    EXPECT_EQ(statusMessage(), QString::fromUtf8(c.message));
    bool const firmwareErased = std::string(c.action) == "actionEraseFirmware";
    std::size_t const flags = firmwareErased ? kSwFlags : kDataFlags;
    EXPECT_EQ(controller.descriptorU16(flags) & kNoContent, kNoContent);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    DeviceCommandsTest, EraseCommand,
    ::testing::Values(
        EraseCase{"FirmwareAsked", "actionEraseFirmware", false,
                  "Системное ПО, диаграмма и пользовательские данные будут стерты.\nПродолжить?",
                  "Системное ПО, диаграмма и пользовательские данные успешно стерты."},
        EraseCase{"FirmwareConfirmedForGood", "actionEraseFirmware", true, nullptr,
                  "Системное ПО, диаграмма и пользовательские данные успешно стерты."},
        EraseCase{"DiagramAsked", "actionEraseDiagram", false, "Вы действительно хотите стереть диаграмму?",
                  "Диаграмма успешно стерта."},
        EraseCase{"DiagramConfirmedForGood", "actionEraseDiagram", true, nullptr,
                  "Диаграмма успешно стерта."}),
    [](auto const& info) { return std::string(info.param.name); });

// The controller goes away while the command's question is open: the poll drops the connection
// before the answer, so the operation finds no controller. The command reports the failure, with
// the controller gone as its reason, and never its success.
struct GoneCase {
    char const* name;
    char const* action;
    bool choosesFile; // the firmware write asks for its file first
    bool loopWarning; // the diagram write's checks ask first whether to go on beside a feedback loop
    char const* failure;
};

void PrintTo(GoneCase const& c, std::ostream* os)
{
    *os << c.name;
}

class ControllerGoneDuringTheQuestion : public DeviceCommandsTest,
                                        public ::testing::WithParamInterface<GoneCase> {};

TEST_P(ControllerGoneDuringTheQuestion, ReportsTheFailureAndNoSuccess)
{
    GoneCase const& c = GetParam();
    ControllerEmulator& controller = plugMatching();
    // System software and a diagram, so that every command asks before it overwrites or erases.
    controller.setDescriptorU16(kDataFlags, 0x0003);
    connectOnly();
    if (c.loopWarning)
        AppDiagrams::addTiedLoop(*window->diagram());
    kxapi::test::ScratchFile const kvx(kxapi::test::kvxText(kFirmware, 0x40, "0500000100120000C000"));

    struct Seen {
        QString question;
        bool droppedBeforeTheAnswer = false;
        Answer<QString> failure;
    };
    auto const seen = std::make_shared<Seen>();
    auto const unplugWhileAsking = [this, seen, unplugged = &controller] {
        answerNextModal([this, seen, unplugged](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                ADD_FAILURE() << "the modal widget is no question";
                modal->close();
                return;
            }
            seen->question = box->text();
            unplugged->unplugAfter(0);
            seen->droppedBeforeTheAnswer =
                QTest::qWaitFor([this] { return !window->device()->isConnected(); }, 3000);
            seen->failure = answerNextMessageBox(QMessageBox::Ok);
            box->button(QMessageBox::Yes)->click();
        });
    };
    if (c.choosesFile)
        answerFileDialog(QString::fromStdString(kvx.path()), unplugWhileAsking);
    else
        unplugWhileAsking();
    trigger(c.action);
    pumpUpdatePass();

    EXPECT_FALSE(seen->question.isEmpty());
    EXPECT_EQ(seen->question.startsWith(QStringLiteral("Предупреждение.\n")), c.loopWarning)
        << seen->question.toStdString();
    EXPECT_TRUE(seen->droppedBeforeTheAnswer);
    ASSERT_TRUE(seen->failure);
    EXPECT_EQ(seen->failure->value(),
              QString::fromUtf8(c.failure) +
                  QStringLiteral("\nКонтроллер отключен, или вместо него подключен другой."));
    EXPECT_TRUE(statusMessage().isEmpty()) << statusMessage().toStdString();
    EXPECT_EQ(field("connection"), QStringLiteral("не подкл."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The system-software file is the only one left; no diagram file written for the write.
    EXPECT_EQ(temporaryFiles(), QStringList{QFileInfo(QString::fromStdString(kvx.path())).fileName()});
}

INSTANTIATE_TEST_SUITE_P(
    DeviceCommandsTest, ControllerGoneDuringTheQuestion,
    ::testing::Values(
        GoneCase{"WriteFirmware", "actionWriteFirmware", true, false, "Во время записи системного ПО произошла ошибка."},
        GoneCase{"WriteDiagram", "actionWriteDiagram", false, false, "Во время записи диаграммы произошла ошибка."},
        // Gone while the checks ask: the write stops there, and says neither that the system
        // software is special nor that its version differs.
        GoneCase{"WriteDiagramAfterTheChecks", "actionWriteDiagram", false, true,
                 "Во время записи диаграммы произошла ошибка."},
        GoneCase{"EraseFirmware", "actionEraseFirmware", false, false, "Во время стирания системного ПО произошла ошибка."},
        GoneCase{"EraseDiagram", "actionEraseDiagram", false, false, "Во время стирания диаграммы произошла ошибка."}),
    [](auto const& info) { return std::string(info.param.name); });

// Ends the test program when the watched code has not finished in time: a deadlock cannot be
// undone from inside the process, and a hang must fail the test instead of blocking the suite.
class DeviceCommandsHangWatch {
public:
    DeviceCommandsHangWatch(std::chrono::seconds limit, char const* what)
        : watcher([this, limit, what] {
            std::unique_lock<std::mutex> lock(mutex);
            if (!finished.wait_for(lock, limit, [this] { return done; })) {
                std::fprintf(stderr, "hang: %s did not finish within %lld s\n", what,
                             static_cast<long long>(limit.count()));
                std::abort();
            }
        })
    {
    }
    ~DeviceCommandsHangWatch()
    {
        {
            std::lock_guard<std::mutex> const lock(mutex);
            done = true;
        }
        finished.notify_one();
        watcher.join();
    }
    DeviceCommandsHangWatch(DeviceCommandsHangWatch const&) = delete;
    DeviceCommandsHangWatch& operator=(DeviceCommandsHangWatch const&) = delete;

private:
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watcher;
};

// A controller write beside a running simulation, through the two fronts (the window offers no
// such road): the write's progress reports run the event loop, and with it the run's 10 ms
// publishing, while the simulation's worker runs cycles. Both must go on to their ends.
TEST_F(DeviceCommandsTest, AWriteBesideARunningSimulationEnds)
{
    ControllerEmulator& controller = plug(kModel);
    controller.setDescriptorU16(kSwFlags, 0x0007);
    connectOnly();
    std::shared_ptr<Device> const held = window->device();
    Settings::instance()->Diagram.StartupDeviceType.set(17);
    window->diagram()->newFile(17);
    SimManager* const simulation = window->diagram()->simManager();
    simulation->createSim();
    simulation->start();
    ASSERT_TRUE(simulation->isRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return simulation->runningTime() > QTime(0, 0); }, 5000));

    kxapi::test::ScratchFile const kvx(kxapi::test::kvxText(kFirmware, 0x40, "0500000100120000C000"));
    int reports = 0;
    Device::Progress const progress = [&reports](int) {
        ++reports;
        // Waits for no event: the event loop runs for longer than a publishing period (10 ms), so
        // that the run's publishing comes inside every report, as it does on a slow write.
        QTest::qWait(30);
        return true;
    };
    bool written = false;
    {
        DeviceCommandsHangWatch const watch(std::chrono::seconds(30), "a controller write beside a simulation");
        written = held->writeFirmware(QString::fromStdString(kvx.path()), progress);
    }
    EXPECT_TRUE(written);
    EXPECT_GT(reports, 3);
    EXPECT_TRUE(std::equal(kFirmware.begin(), kFirmware.end(), controller.firmwareArea().begin() + 0x40));
    QTime const afterWrite = simulation->runningTime();
    EXPECT_TRUE(QTest::qWaitFor([&] { return simulation->runningTime() > afterWrite; }, 5000))
        << "the simulation no longer runs";
    EXPECT_TRUE(simulation->isRunning());
    simulation->destroySim();
    EXPECT_FALSE(simulation->isActive());
}

} // namespace
