/*
 * Runs service commands of the main window as a user would: it triggers an action by name and
 * checks the dialog that comes up, the settings stored and the state of the window. An action with
 * a modal dialog returns when that dialog has closed, so each test arms its answer first, triggers
 * the action next and then looks at what the answer brought back. The settings object is shared by
 * the whole process, which is why the tests compare values from before and after and the tear-down
 * clears the restart flag. The later fixtures add a translator or a local feed server, for
 * commands that depend on the language or on the network.
 */
#include "AppDiagrams.h"
#include "AppWindowTest.h"
#include "EventLoop.h"
#include "FeedAddressTranslator.h"
#include "FeedServer.h"
#include "FileSizeLimit.h"
#include "WindowActions.h"

#include "app/MainWindow.h"
#include "app/MainWindowFileLogic.h"
#include "app/SettingsDialog.h"
#include "device/Database.h"
#include "dialogs/DialogDiagramProperties.h"
#include "dialogs/DialogSceneSize.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "filefailure/PathDisplay.h"
#include "settings/GlobalResources.h"
#include "settings/Language.h"
#include "settings/StatusBarLabel.h"
#include "settings/Translator.h"
#include "sfx/MakerDialog.h"
#include "update/DialogNewVersionAvailable.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// Common base of the fixtures here. It adds a way to trigger an action and a way to leave the
// diagram with unsaved changes.
class ServiceCommandsTest : public AppWindowTest {
protected:
    void TearDown() override
    {
        // The window goes first, while the settings still hold what the test left. The restart
        // flag lives in the process-wide settings object, so a true left there by RestoreDefaults
        // would carry over into the next test.
        window.reset();
        Settings::instance()->restartWithDefaults = false;
        AppWindowTest::TearDown();
    }

    void runAction(char const* name) { WindowActions::trigger(*window, name); }

    // A change the diagram has not saved yet.
    void modifyDiagram()
    {
        // The gate is added and deleted again, so the scene ends empty and yet the diagram counts
        // as modified. A test can thus meet the questions about unsaved work without a block that
        // would matter to its other checks.
        AppDiagrams::addAndGate(*window->diagram());
        window->diagram()->scene()->selectAll();
        window->diagram()->scene()->deleteSelection();
        ASSERT_TRUE(window->diagram()->isModified());
    }
};

// Filter for the modal helpers. The command may show a message box before the maker dialog; with
// this filter the box is neither answered as the maker nor counted as one.
bool isMakerDialog(QWidget* modal)
{
    return qobject_cast<Sfx::MakerDialog*>(modal) != nullptr;
}

TEST_F(ServiceCommandsTest, UploaderDialogFindsItsLastSettingsAndStoresThemAlsoOnCancel)
{
    Settings::DialogSfxGroup& stored = Settings::instance()->DialogSfx;
    stored.KvxPath.set(file("old.kvx"));
    QString const changed = file("new.kvx");
    auto const shown = answerNextModal([changed](QWidget* modal) {
        auto* dialog = qobject_cast<Sfx::MakerDialog*>(modal);
        // An ASSERT macro returns nothing and so cannot stand in a lambda that returns a QString;
        // the failure is recorded here and the early return below is written out.
        EXPECT_TRUE(dialog);
        if (!dialog)
            return QString();
        auto* kvx = dialog->findChild<QLineEdit*>(QStringLiteral("kvxLineEdit"));
        // The field may show the path with native separators, while file() is compared as it is,
        // so the text is brought to forward slashes first.
        QString const before = QDir::fromNativeSeparators(kvx->text());
        kvx->setText(changed);
        // The dialog is left by reject after the edit, so the new path found in the settings below
        // proves that cancelling stores the fields too. The text from before the edit is what the
        // answer returns.
        dialog->reject();
        return before;
    });
    runAction("actionSfx");
    EXPECT_EQ(shown->value(), file("old.kvx"));
    EXPECT_EQ(stored.KvxPath.get(), changed);
    // For these settings the test has no value to expect. It asks whether they are present, that
    // is, whether the dialog wrote them at all.
    EXPECT_TRUE(stored.SfxPath.present());
    EXPECT_TRUE(stored.SplitterState.present());
    EXPECT_TRUE(stored.Properties.present());
    EXPECT_TRUE(stored.ExportImport.LastFilePath.present());
}

TEST_F(ServiceCommandsTest, UploaderOfAnUnsavedDiagramIsMadeOnlyWhenTheUserGoesOn)
{
    modifyDiagram();
    // No has to come before Yes. The Yes pass leaves KvxPath stored in the shared settings, so in
    // the reverse order the No pass would find it present and fail.
    for (QMessageBox::StandardButton const answer : {QMessageBox::No, QMessageBox::Yes}) {
        Answer<QString> const text = answerNextMessageBox(answer);
        if (answer == QMessageBox::Yes) {
            // Two answers wait at the same time here: the message box takes the first one, and the
            // filter keeps this one for the maker dialog that follows the box.
            Answer<void> const maker = answerNextModal(
                [](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); }, isMakerDialog);
            runAction("actionSfx");
            EXPECT_TRUE(maker->came());
        } else {
            // The question itself is a modal too. The filter lets it pass, so the expectation
            // concerns the maker dialog alone.
            expectNoModalDuring([this] { runAction("actionSfx"); }, isMakerDialog);
        }
        pumpUpdatePass();
        EXPECT_EQ(text->value(), QStringLiteral("Диаграмма не сохранена. Продолжить?"));
        // KvxPath serves as the trace of a maker dialog, because even a rejected one stores its
        // fields. It must be absent after No and present after Yes.
        EXPECT_EQ(Settings::instance()->DialogSfx.KvxPath.present(), answer == QMessageBox::Yes);
    }
}

TEST_F(ServiceCommandsTest, UploaderOfADiagramWithAnErrorIsNotMade)
{
    AppDiagrams::addAndGate(*window->diagram(), 2);
    Answer<QString> const text = answerNextMessageBox(QMessageBox::Ok);
    expectNoModalDuring([this] { runAction("actionSfx"); }, isMakerDialog);
    pumpUpdatePass();
    // The first line is fixed; what follows it is left open, and the whole text is printed when
    // the comparison fails.
    EXPECT_TRUE(text->value().startsWith(QStringLiteral("Невозможно создать SFX.\n"))) << text->value().toStdString();
    // isVisibleTo asks whether the field would be seen if the window were shown, so the test does
    // not need to show the window.
    EXPECT_TRUE(window->checkResultField()->isVisibleTo(window.get()));
    EXPECT_FALSE(Settings::instance()->DialogSfx.KvxPath.present());
}

TEST_F(ServiceCommandsTest, SettingsDialogOpensOverTheWindow)
{
    QWidget* const parent = window.get();
    auto const shown = answerNextModal([parent](QWidget* modal) {
        // Both conditions are folded into one value inside the handler, since the dialog may be
        // gone once the action has returned.
        bool const overTheWindow = qobject_cast<SettingsDialog*>(modal) && modal->parentWidget() == parent;
        qobject_cast<QDialog*>(modal)->reject();
        return overTheWindow;
    });
    runAction("actionSettings");
    EXPECT_TRUE(shown->value());
}

// A file of the association that cannot be written is told in a box over the window, with the
// file and the reason, in each language; the other settings of the dialog are stored all the same.
struct AssociationBoxRow {
    char const* name;
    QLocale::Language language;
    // UTF-8 text with %1 where the path of the file goes.
    char const* text;
};

// GoogleTest finds this by the type of the parameter and prints the name of the row in its
// messages instead of the bytes of the struct.
void PrintTo(AssociationBoxRow const& row, std::ostream* os)
{
    *os << row.name;
}

class AssociationFailureBox : public ServiceCommandsTest,
                              public ::testing::WithParamInterface<AssociationBoxRow> {
protected:
    void TearDown() override
    {
        // The translator is taken out before the base tear-down destroys the window, and it is a
        // member, so it is still alive at that point.
        QCoreApplication::removeTranslator(&translator);
        ServiceCommandsTest::TearDown();
    }
    Translator translator;
};

TEST_P(AssociationFailureBox, TellsTheFileAndTheReasonAndTheOtherSettingsAreStored)
{
    AssociationBoxRow const& row = GetParam();
    // The language and the translator's settings and languages come before the installation,
    // because installing sends the language change at once and the translator must be able to
    // answer by then.
    setLanguage(Settings::instance(), row.language);
    translator.setSettings(Settings::instance());
    translator.setLanguages(Database::instance()->languages());
    QCoreApplication::installTranslator(&translator);
    // QApplication passes the language change on to the top-level widgets as posted events, so the
    // event loop has to run before the window is in the new language.
    pumpUpdatePass();
    bool const optimized = Settings::instance()->WriteDiagram.Optimization.get();
    // Takes the first modal, which is the settings dialog. It asks for the association, which is
    // going to fail, and flips an unrelated setting in the same OK, so that the test can see
    // whether the failure holds the other one back.
    auto const accepted = answerNextModal([](QWidget* modal) {
        modal->findChild<QCheckBox*>(QStringLiteral("fileAssociationCheckBox"))->setChecked(true);
        auto* optimization = modal->findChild<QCheckBox*>(QStringLiteral("checkBoxDiagramOptimization"));
        // Flipped rather than set to a fixed value, so it is a change whatever was stored before.
        optimization->setChecked(!optimization->isChecked());
        qobject_cast<QDialog*>(modal)->accept();
    });
    // Shared between the test and the handler, which fills it while the box is still on the
    // screen.
    auto const picture = std::make_shared<QPixmap>();
    Answer<QString> const told = answerNextModal(
        [picture](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            *picture = box->grab();
            // The text is read before the click, because the click closes the box.
            QString const text = box->text();
            box->button(QMessageBox::Ok)->click();
            return text;
        },
        [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; });
    {
        // As on a full disk.
        FileSizeLimit const limit(16);
        // The limit lasts for this block. The screenshot below is written after it has ended;
        // under the limit that file could not be written either.
        runAction("actionSettings");
    }
    // With KAVRILAB_BOX_SCREENSHOT_DIR set, the box is saved there, to be looked at under Xvfb.
    QByteArray const folder = qgetenv("KAVRILAB_BOX_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        EXPECT_TRUE(picture->save(QString::fromLocal8Bit(folder) + QStringLiteral("/association-") +
                                  QLatin1String(row.name) + QStringLiteral(".png")));
    // The file expected in the message is the icon, in the form in which PathDisplay lets a long
    // path wrap.
    EXPECT_EQ(told->value(),
              QString::fromUtf8(row.text).arg(PathDisplay::wrappable(GlobalResources::iconPath())));
    EXPECT_NE(Settings::instance()->WriteDiagram.Optimization.get(), optimized);
    EXPECT_FALSE(GlobalResources::instance()->isFileAssociationSet());
}

// The lambda makes the name of the row the last part of the test's name, as in
// Languages/AssociationFailureBox, so each name must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Languages, AssociationFailureBox,
    ::testing::Values(AssociationBoxRow{"Russian", QLocale::Russian,
                                        "Не удалось изменить ассоциацию с файлами *.kfd.\nФайл: %1\n"
                                        "Причина: файл превышает допустимый размер."},
                      AssociationBoxRow{
                          "English", QLocale::English,
                          "Failed to change the association of KFD files with VazirLab.\nFile: %1\n"
                          "Reason: the file exceeds the size limit."}),
    [](auto const& info) { return std::string(info.param.name); });

// One way through the question about the default settings: whether the restoring button is
// clicked, whether the diagram has unsaved changes, and whether a restart is expected at the end.
struct RestoreCase {
    char const* name;
    bool restore;
    bool modified;
    bool restarts;
};

class RestoreDefaults : public ServiceCommandsTest, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(RestoreDefaults, RestartsOnlyWhenChosenAndTheWindowClosed)
{
    RestoreCase const c = GetParam();
    // The window must be visible at the start, otherwise isVisible() at the end could not tell a
    // closed window from one that was never shown.
    window->show();
    if (c.modified)
        modifyDiagram();
    auto const text = std::make_shared<QString>();
    // The answer to the question about unsaved changes is armed inside this handler. Armed
    // outside, it would be waiting while the first box is still to come and could be spent on it.
    answerNextModal([c, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box);
        *text = box->text();
        EXPECT_EQ(box->windowTitle(), QStringLiteral("VazirLab"));
        ASSERT_TRUE(box->defaultButton());
        EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Восстановить и перезапустить"));
        if (c.modified)
            answerNextMessageBox(QMessageBox::Cancel);
        (c.restore ? static_cast<QAbstractButton*>(box->defaultButton()) : box->button(QMessageBox::Cancel))
            ->click();
    });
    runAction("actionDefaultSettings");
    EXPECT_EQ(*text, QStringLiteral("Вы хотите восстановить настройки VazirLab по умолчанию?\n"));
    // The flag and the window go together. In CloseRefused the restoring button is clicked, but
    // Cancel in the second box keeps the window open, so the flag stays false and the window
    // visible.
    EXPECT_EQ(Settings::instance()->restartWithDefaults, c.restarts);
    EXPECT_EQ(window->isVisible(), !c.restarts);
}

INSTANTIATE_TEST_SUITE_P(ServiceCommandsTest, RestoreDefaults,
                         ::testing::Values(RestoreCase{"Cancelled", false, false, false},
                                           RestoreCase{"Restored", true, false, true},
                                           RestoreCase{"CloseRefused", true, true, false}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(ServiceCommandsTest, NewVersionDialogStoresTheFrequencyOnlyWhenAccepted)
{
    Settings::Cell<QString>& frequency = Settings::instance()->CheckForUpdates.Frequency;
    // Both passes choose another frequency in the dialog and differ only in how it is closed, so a
    // stored change can come from nothing but the acceptance.
    for (bool const accept : {false, true}) {
        QString const before = frequency.get();
        auto const title = std::make_shared<QString>();
        answerNextModal([accept, title](QWidget* modal) {
            ASSERT_TRUE(qobject_cast<DialogNewVersionAvailable*>(modal));
            *title = modal->windowTitle();
            auto* choice = modal->findChild<QComboBox*>(QStringLiteral("comboBoxSearchFrequency"));
            ASSERT_TRUE(choice && choice->count() > 1);
            // Steps to the next entry and wraps at the end: with four entries, index 3 goes to 0.
            // The check for more than one entry above guarantees that this is a different one.
            choice->setCurrentIndex((choice->currentIndex() + 1) % choice->count());
            accept ? qobject_cast<QDialog*>(modal)->accept() : qobject_cast<QDialog*>(modal)->reject();
        });
        window->showNewVersion(QStringLiteral("9.9\n"), QStringLiteral("https://example.org"));
        EXPECT_EQ(*title, QStringLiteral("VazirLab"));
        EXPECT_EQ(frequency.get() != before, accept);
    }
}

// A drop of the named files. An empty `opened` means that no diagram is opened, `inserted` that
// the file goes into the present diagram as a composite block, and `remote` turns the names into
// web addresses.
struct DropCase {
    char const* name;
    QStringList files;
    bool remote;
    char const* opened;
    bool inserted;
};

class FileDrop : public ServiceCommandsTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(FileDrop, HandlesOnlyTheFirstLocalFile)
{
    {
        Diagram gate;
        AppDiagrams::addAndGate(gate);
        gate.saveAs(file("gate.kfd"));
    }
    // The block file is a copy of the diagram file, so the suffix alone decides what the drop
    // does. Its mixed case has to be recognized as well.
    ASSERT_TRUE(QFile::copy(file("gate.kfd"), file("block.KfB")));
    DropCase const c = GetParam();
    QList<QUrl> urls;
    for (QString const& name : c.files)
        urls.append(c.remote ? QUrl(QStringLiteral("https://example.org/") + name)
                             : QUrl::fromLocalFile(file(name)));
    QMimeData data;
    data.setUrls(urls);
    QWidget* view = window->centralWidget();
    QDropEvent drop(QPointF(view->mapTo(window.get(), view->rect().center())), Qt::CopyAction, &data,
                    Qt::LeftButton, Qt::NoModifier);
    // Checked separately, because direct delivery below does not depend on this property. The cast
    // to QObject there is needed since event() is protected in QWidget and public in QObject.
    ASSERT_TRUE(window->acceptDrops());
    // Delivered directly: without a drag in progress the application would not pass a drop on.
    static_cast<QObject*>(window.get())->event(&drop);
    pumpUpdatePass();
    EXPECT_EQ(window->diagram()->filePath(), *c.opened ? file(QString::fromLatin1(c.opened)) : QString());
    // The gate is block number 1, and it arrives both by opening the diagram and by inserting the
    // block. The file path above tells these two apart; after a remote drop the scene stays empty.
    EXPECT_EQ(window->diagram()->scene()->isBlockIdUsed(BlockIdNumber(1)), *c.opened || c.inserted);
    EXPECT_EQ(Settings::instance()->BlockBox.RecentKfbFilePaths.get().contains(file("block.KfB")),
              c.inserted);
}

// The first two rows drop the same two files in opposite order: with the block in front it is
// inserted and the diagram ignored, with the diagram in front it is opened and the block ignored.
INSTANTIATE_TEST_SUITE_P(
    ServiceCommandsTest, FileDrop,
    ::testing::Values(DropCase{"CompositeBlock", {"block.KfB", "gate.kfd"}, false, "", true},
                      DropCase{"Diagram", {"gate.kfd", "block.KfB"}, false, "gate.kfd", false},
                      DropCase{"RemoteFile", {"gate.kfd"}, true, "", false}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(ServiceCommandsTest, DiagramPropertiesAreShownAndChangeNothing)
{
    auto const shown = answerNextModal([](QWidget* modal) {
        bool const properties = qobject_cast<DialogDiagramProperties*>(modal) != nullptr;
        // Closed by accept, the way out that would store something if the dialog had anything to
        // store.
        qobject_cast<QDialog*>(modal)->accept();
        return properties;
    });
    runAction("actionProperties");
    EXPECT_TRUE(shown->value());
    EXPECT_FALSE(window->diagram()->isModified());
}

// `width` is added to the present width of the frame and is not a width in itself.
struct SceneSizeCase {
    char const* name;
    bool accept;
    int width;
    bool changes;
};

class SceneSize : public ServiceCommandsTest, public ::testing::WithParamInterface<SceneSizeCase> {};

TEST_P(SceneSize, EnteredSizeIsAppliedWhenAcceptedAndItFits)
{
    SceneSizeCase const c = GetParam();
    AppDiagrams::addAndGate(*window->diagram());
    // The frame is fitted to the gate before it is measured, so that the difference found later
    // comes from the dialog.
    window->diagram()->scene()->adjustFrame();
    QRect const before = window->diagram()->scene()->frameRect();
    answerNextModal([before, c](QWidget* modal) {
        ASSERT_TRUE(dynamic_cast<DialogSceneSize*>(modal));
        // For a frame of width w the box gets w + 130. The height is not touched and must come out
        // the same.
        modal->findChild<QSpinBox*>(QStringLiteral("spinBoxWidth"))->setValue(before.width() + c.width);
        c.accept ? qobject_cast<QDialog*>(modal)->accept() : qobject_cast<QDialog*>(modal)->reject();
    });
    runAction("actionSceneSize");
    QRect const after = window->diagram()->scene()->frameRect();
    EXPECT_EQ(after.width() != before.width(), c.changes);
    EXPECT_EQ(after.height(), before.height());
}

INSTANTIATE_TEST_SUITE_P(ServiceCommandsTest, SceneSize,
                         ::testing::Values(SceneSizeCase{"Wider", true, 130, true},
                                           SceneSizeCase{"Cancelled", false, 130, false}),
                         [](auto const& info) { return std::string(info.param.name); });

// Records every dialog and message box that is shown while it lives, with its text.
class ServiceCommandsShownDialogs : public QObject {
public:
    // A filter on the application object sees the events of its objects before they are delivered,
    // so dialogs are caught whoever creates them.
    ServiceCommandsShownDialogs() { qApp->installEventFilter(this); }
    ~ServiceCommandsShownDialogs() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            // The message box is tried first, because it is a QDialog too and would otherwise be
            // recorded by its class name instead of its text.
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                shown.append(box->text());
            else if (auto* dialog = qobject_cast<QDialog*>(watched))
                shown.append(QString::fromLatin1(dialog->metaObject()->className()));
        }
        // False lets the event go on to its receiver; the recorder watches and changes nothing.
        return false;
    }

    QStringList shown;
};

// The update checks against a feed server on 127.0.0.1 that the feed address names, answering a
// little after the request, so that the window can go before the answer arrives.
class ServiceCommandsUpdateTest : public ServiceCommandsTest {
protected:
    void SetUp() override
    {
        ServiceCommandsTest::SetUp();
        QCoreApplication::installTranslator(&translator);
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&translator);
        ServiceCommandsTest::TearDown();
    }

    // The server's reply, the translated address and the expected request list use this one path,
    // so they cannot drift apart.
    static QString feedPath() { return QStringLiteral("/updates/kavrilab"); }
    Settings::Cell<QString>& lastDate() const { return Settings::instance()->CheckForUpdates.LastDate; }

    FeedServer server;
    // Declared after the server, because members are initialized in order of declaration and this
    // one needs the server's address.
    FeedAddressTranslator translator{server.url(feedPath())};
};

// Closing the main window quits every event loop, the menu check's wait among them: the check has
// not finished, so it says nothing (in particular not that the version is the newest) and stores
// no check date; its answer, arriving later, goes nowhere.
TEST_F(ServiceCommandsUpdateTest, AMenuCheckEndedByClosingTheWindowReportsAndStoresNothing)
{
    server.serveBodyAfter(feedPath(), "2.5\nhttp://d/\n", 300);
    QString const before = lastDate().get();
    ServiceCommandsShownDialogs dialogs;
    window->show();
    bool returned = false;
    // The zero timer fires once the loop below runs. The action then waits in a loop of its own,
    // so `returned` becomes true only when that inner wait has ended.
    QTimer::singleShot(0, window.get(), [&] {
        runAction("actionCheckForUpdates");
        returned = true;
    });
    QTimer closer;
    // Polls until the server has the request. Closing earlier could end the window before the
    // check was under way, and the test would prove nothing.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (server.requests().isEmpty())
            return;
        closer.stop();
        window->close();
    });
    closer.start(10);
    // A bound for the application's loop, should the window not end it.
    // A timer of this test, so that it cannot fire in a later one.
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    bound.start(5000);
    // Closing the last window ends the loop with 0, while the bounding timer ends it with 1, so
    // the exit code tells which of the two happened.
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(returned);
    EXPECT_FALSE(window->isVisible());
    // The answer's time passes with nobody left to hear it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.delayedAnswersOver(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.shown, QStringList());
    EXPECT_EQ(lastDate().get(), before);
    // An unchanged value alone could also come from writing the same value again; this shows that
    // no date was written at all.
    EXPECT_FALSE(lastDate().present());
    EXPECT_EQ(server.requests(), QStringList{feedPath()});
}

// The start-up check holds the window it reports to: a window destroyed before the answer hears
// nothing of it, and nothing is stored or shown.
TEST_F(ServiceCommandsUpdateTest, AStartUpCheckOfADestroyedWindowReportsAndStoresNothing)
{
    // The start-up check belongs to the construction of a window, so the window made by the set-up
    // is dropped and a new one is built once the server and the frequency are ready.
    window.reset();
    server.serveBodyAfter(feedPath(), "2.6\nhttp://d/\n", 300);
    Settings::instance()->CheckForUpdates.Frequency.set(QStringLiteral("Always"));
    QString const before = lastDate().get();
    ServiceCommandsShownDialogs dialogs;
    window = std::make_unique<MainWindow>(Settings::instance(), nullptr);
    // From here on the request is with the server and its delayed answer is still to come, which
    // is the moment at which the window must go.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requests().isEmpty(); }, 5000));
    window.reset();
    // The answer's time passes with nobody left to hear it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.delayedAnswersOver(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.shown, QStringList());
    EXPECT_EQ(lastDate().get(), before);
    EXPECT_FALSE(lastDate().present());
}

// The same check with the window still there reports a newer version (and stores the date), so
// the two cases above show the window's going, not a check that never answers.
TEST_F(ServiceCommandsUpdateTest, AStartUpCheckReportsANewerVersionToItsWindow)
{
    window.reset();
    server.serveBodyAfter(feedPath(), "2.6\nhttp://d/\n", 300);
    Settings::instance()->CheckForUpdates.Frequency.set(QStringLiteral("Always"));
    auto const opened = answerNextModal([](QWidget* modal) {
        QString const className = QString::fromLatin1(modal->metaObject()->className());
        modal->close();
        return className;
    });
    window = std::make_unique<MainWindow>(Settings::instance(), nullptr);
    // The constructor does not wait for the check, so the test runs the event loop until the
    // dialog has come and been answered.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened->came(); }, kModalWaitMs));
    EXPECT_EQ(opened->value(), QStringLiteral("DialogNewVersionAvailable"));
    EXPECT_EQ(lastDate().get(), QDate::currentDate().toString(Qt::ISODate));
}

} // namespace
