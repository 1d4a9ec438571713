// The file commands as the user meets them in the window: the boxes and warnings of opening files
// that are no diagram, damaged, of a newer or an older version or with data this version cannot
// use; and the refusals and questions of saving (an empty diagram, findings of the checks, a file
// changed on disk, a file of another version), each answered both ways where it can be.
#include "AppDiagrams.h"
#include "AppFolders.h"
#include "EventLoop.h"
#include "WindowActions.h"

#include "LegacyFixtures.h"

#include "app/MainWindow.h"
#include "app/MainWindowFileLogic.h"
#include "editor/Diagram.h"
#include "editor/DiagramCheckAbstract.h"
#include "editor/GraphicsScene.h"
#include "filefailure/PathDisplay.h"
#include "kfd/Kfd.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <functional>
#include <memory>
#include <ostream>

namespace {

QString const olderVersionWarning = QStringLiteral(
    "Была предпринята попытка открытия файла созданного в более ранней версии VazirLab. При сохранении "
    "файла, его будет невозможно открыть с помощью более ранних версий VazirLab.");
QString const skippedDataWarning = QStringLiteral(
    "Была предпринята попытка открытия файла содержащего данные, которые невозможно использовать в текущей "
    "версии VazirLab. Возможно файл был создан в более поздней версии программы. При сохранении файла эти "
    "данные будут утеряны.");
QString const otherVersionQuestion =
    QStringLiteral("Перезаписываемый файл был создан в другой версии VazirLab.\nПродолжить?");

// The boxes one to a line, for readable failures.
std::string shown(QStringList const& boxes)
{
    return boxes.join(QStringLiteral("\n---\n")).toStdString();
}

// A box as the test sees it: its icon and its text.
QString boxText(QMessageBox const& box)
{
    char const* icon = box.icon() == QMessageBox::Critical      ? "critical"
                       : box.icon() == QMessageBox::Warning     ? "warning"
                       : box.icon() == QMessageBox::Question    ? "question"
                       : box.icon() == QMessageBox::Information ? "information"
                                                                : "none";
    return QString::fromLatin1(icon) + QLatin1Char('|') + box.text();
}

// Answers the next message boxes in turn with `buttons` and collects them in `seen`. The list is
// shared, so that an answer still waiting when its test has failed writes only to its own list.
void answerBoxes(QList<QMessageBox::StandardButton> buttons, std::shared_ptr<QStringList> const& seen)
{
    if (buttons.isEmpty())
        return;
    answerNextModal([buttons, seen](QWidget* modal) mutable {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            ADD_FAILURE() << "a dialog in place of a message box: " << modal->windowTitle().toStdString();
            modal->close();
            return;
        }
        seen->append(boxText(*box));
        QAbstractButton* button = box->button(buttons.takeFirst());
        answerBoxes(buttons, seen);
        if (!button) {
            ADD_FAILURE() << "no such button in: " << box->text().toStdString();
            box->reject();
            return;
        }
        button->click();
    });
}

std::shared_ptr<QStringList> answerBoxes(QList<QMessageBox::StandardButton> buttons)
{
    auto seen = std::make_shared<QStringList>();
    answerBoxes(std::move(buttons), seen);
    return seen;
}

// Chooses `path` in the next file dialog, or cancels it when `path` is empty; `then` arranges
// the answers to what follows, `shown` (when given) gets the dialog's proposed file. The proposal
// is shared with the answer, which ends with the test.
void chooseInNextFileDialog(QString const& path, std::function<void()> const& then = {},
                            std::shared_ptr<QString> const& shown = {})
{
    answerNextModal(
        [path, then, shown](QWidget* modal) {
            if (shown)
                *shown = static_cast<QFileDialog*>(modal)->selectedFiles().value(0);
            if (then)
                then();
            chooseInFileDialog(modal, path);
        },
        [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; });
}

QByteArray contentsOf(QString const& path)
{
    QFile read(path);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
}

void writeBytes(QString const& path, QByteArray const& bytes)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

void writeContainer(QString const& path, int version, QByteArray const& body)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    Kfd::write(&out, version, body);
}

QByteArray bodyOf(void (*draw)(Diagram&))
{
    Diagram diagram;
    draw(diagram);
    return diagram.toByteArray();
}

void gate(Diagram& diagram)
{
    AppDiagrams::addAndGate(diagram);
}

void twoGatesWritingOneRegister(Diagram& diagram)
{
    AppDiagrams::addAndGate(diagram, 2);
}

void tiedLoop(Diagram& diagram)
{
    AppDiagrams::addTiedLoop(diagram);
}

// The message of the first failing check of a list, as the save question quotes it.
QString firstFinding(std::vector<std::unique_ptr<DiagramCheckAbstract>> const& checks)
{
    for (auto const& check : checks)
        if (!check->check())
            return check->message();
    return QString();
}

class FileLogicBoxes : public AppFolders {
protected:
    void SetUp() override
    {
        AppFolders::SetUp();
        Settings::instance()->Diagram.StartupDeviceType.set(AppDiagrams::simulatorTarget);
        opened = file(QStringLiteral("opened.kfd"));
        writeContainer(opened, 10, bodyOf(gate));
        window = std::make_unique<MainWindow>(Settings::instance(), nullptr);
        ASSERT_TRUE(window->fileLogic()->openPath(opened));
        pumpUpdatePass();
    }

    void TearDown() override
    {
        window.reset();
        AppFolders::TearDown();
    }

    // Opens `path` through the Open entry of the File menu, answering the boxes that follow.
    QStringList openThroughTheMenu(QString const& path, QList<QMessageBox::StandardButton> answers)
    {
        auto seen = std::make_shared<QStringList>();
        chooseInNextFileDialog(path, [seen, answers] { answerBoxes(answers, seen); });
        WindowActions::trigger(*window, "actionOpen");
        return *seen;
    }

    // A change that every save writes: the frame fitted to the contents.
    void modify()
    {
        window->diagram()->scene()->adjustFrame();
        pumpUpdatePass();
        ASSERT_TRUE(window->diagram()->isModified());
    }

    // The question of saving despite the first finding of the checks; empty without a finding.
    QString checkQuestion() const
    {
        QString const error = firstFinding(window->diagram()->errorChecks());
        if (!error.isEmpty())
            return QStringLiteral("question|В диаграмме обнаружена ошибка.\n%1\nВозможно, диаграмма содержит и "
                                  "другие ошибки.\nПродолжить сохранение?")
                .arg(error);
        QString const warning = firstFinding(window->diagram()->warningChecks());
        if (!warning.isEmpty())
            return QStringLiteral("question|Предупреждение.\n%1\nВозможно, есть и другие предупреждения.\n"
                                  "Продолжить сохранение?")
                .arg(warning);
        return QString();
    }

    // Whether the diagram went to `path`; when not, the file holds `before` and the changes stay.
    void expectSaved(QString const& path, QByteArray const& before, bool saved) const
    {
        QByteArray const now = contentsOf(path);
        if (saved) {
            EXPECT_EQ(Kfd::parse(now).body, window->diagram()->toByteArray());
            EXPECT_FALSE(window->diagram()->isModified());
        } else {
            EXPECT_EQ(now, before);
            EXPECT_TRUE(window->diagram()->isModified());
        }
    }

    std::unique_ptr<MainWindow> window;
    QString opened;
};

struct LoadCase {
    char const* name;
    std::function<void(QString const&)> write;
    QString box;
    bool opened;
    // Whether the box names the file below its text: every failure does.
    bool namesFile = false;
};

void PrintTo(LoadCase const& c, std::ostream* os)
{
    *os << c.name;
}

QString const cannotLoad = QStringLiteral("critical|Не удалось загрузить файл.\n");

// Files that hold no diagram this version can read.
void writeTextFile(QString const& path)
{
    writeBytes(path, "only text, with the extension of a diagram\n");
}

void writeDamagedFile(QString const& path)
{
    writeContainer(path, 10, bodyOf(gate));
    QByteArray bytes = contentsOf(path);
    bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x5a);
    writeBytes(path, bytes);
}

void writeNewerVersion(QString const& path)
{
    writeContainer(path, 11, bodyOf(gate));
}

QString const notADiagram = QStringLiteral("Выбранный файл не является файлом диаграммы VazirLab.");
QString const damaged = QStringLiteral("Файл поврежден.");
QString const incompatibleVersion = QStringLiteral("Версия файла не совместима с текущей версией программы.");

LoadCase const loadCases[] = {
    {"TextFile", writeTextFile, cannotLoad + notADiagram, false, true},
    {"DamagedFile", writeDamagedFile, cannotLoad + damaged, false, true},
    {"NewerVersion", writeNewerVersion, cannotLoad + incompatibleVersion, false, true},
    {"OlderVersion",
     [](QString const& path) {
         LegacyFixture const& old = legacyFixtures().back();
         writeContainer(path, int(old.version), old.body);
     },
     QStringLiteral("warning|") + olderVersionWarning, true},
    {"DataThisVersionCannotUse",
     [](QString const& path) {
         QByteArray const body = bodyOf(gate);
         // An unknown message in front of the end message.
         writeContainer(path, 10, body.left(body.size() - 8) + QByteArray::fromHex("2a00000002000000abcd") +
                                      body.right(8));
     },
     QStringLiteral("warning|") + skippedDataWarning, true},
    {"DamagedBodyInAWholeContainer",
     [](QString const& path) { writeContainer(path, 10, QByteArray("a body that is no diagram")); },
     cannotLoad + QStringLiteral("Файл поврежден."), false, true},
    {"BodyCutShortInAWholeContainer",
     [](QString const& path) {
         QByteArray const body = bodyOf(gate);
         writeContainer(path, 10, body.left(body.size() / 2));
     },
     cannotLoad + QStringLiteral("Файл поврежден."), false, true},
};

class LoadingAFile : public FileLogicBoxes, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadingAFile, ShowsItsBoxAndLosesNothingWhenItFails)
{
    QString const path = file(QStringLiteral("chosen.kfd"));
    GetParam().write(path);
    QByteArray const before = contentsOf(path);
    GraphicsScene* const openScene = window->diagram()->scene();

    QStringList const boxes = openThroughTheMenu(path, {QMessageBox::Ok});
    pumpUpdatePass();

    QString const box =
        GetParam().box +
        (GetParam().namesFile ? QStringLiteral("\nФайл: ") + PathDisplay::wrappable(path) : QString());
    EXPECT_EQ(shown(boxes), shown(QStringList{box}));
    EXPECT_EQ(contentsOf(path), before) << "opening never writes";
    if (GetParam().opened) {
        EXPECT_EQ(window->diagram()->filePath(), QFileInfo(path).absoluteFilePath());
        EXPECT_EQ(Settings::instance()->MainWindow.RecentKfdFilePaths.get().value(0),
                  window->diagram()->filePath());
    } else {
        EXPECT_EQ(window->diagram()->filePath(), QFileInfo(opened).absoluteFilePath());
        EXPECT_EQ(window->diagram()->scene(), openScene);
        EXPECT_FALSE(window->diagram()->scene()->blocks().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(FileLogic, LoadingAFile, ::testing::ValuesIn(loadCases),
                         [](auto const& info) { return std::string(info.param.name); });

// A composite-block file dropped on the window, or taken from the element box's lists, that holds
// no block this version can read: the box says why below "Ошибка.", as opening a diagram does, and
// the diagram stays as it was.
struct InsertCase {
    char const* name;
    std::function<void(QString const&)> write;
    // The reason line; null for a file that is inserted without a box.
    QString reason;
};

void PrintTo(InsertCase const& c, std::ostream* os)
{
    *os << c.name;
}

void writeSoundBlockFile(QString const& path)
{
    writeContainer(path, 10, bodyOf(gate));
}

class InsertingABlockFile : public FileLogicBoxes, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertingABlockFile, SaysWhyAFileThatHoldsNoBlockIsRefused)
{
    QString const path = file(QStringLiteral("block.kfb"));
    GetParam().write(path);
    int const blocks = window->diagram()->scene()->blocks().size();
    bool const refused = !GetParam().reason.isNull();

    QStringList const boxes = [&] {
        if (!refused) {
            expectNoModalDuring([&] { window->fileLogic()->insertKfbFile(path, QPoint(0, 0)); });
            return QStringList();
        }
        std::shared_ptr<QStringList> const seen = answerBoxes({QMessageBox::Ok});
        window->fileLogic()->insertKfbFile(path, QPoint(0, 0));
        return *seen;
    }();
    pumpUpdatePass();

    if (refused) {
        EXPECT_EQ(shown(boxes), shown({QStringLiteral("critical|Ошибка.\n%1\nФайл: %2")
                                           .arg(GetParam().reason, PathDisplay::wrappable(path))}));
        EXPECT_EQ(window->diagram()->scene()->blocks().size(), blocks);
        EXPECT_FALSE(window->diagram()->isModified());
    } else {
        EXPECT_EQ(window->diagram()->scene()->blocks().size(), 2 * blocks);
        EXPECT_TRUE(window->diagram()->isModified());
    }
    EXPECT_EQ(Settings::instance()->BlockBox.RecentKfbFilePaths.get().contains(path), !refused);
}

INSTANTIATE_TEST_SUITE_P(FileLogic, InsertingABlockFile,
                         ::testing::Values(InsertCase{"TextFile", writeTextFile, notADiagram},
                                           InsertCase{"DamagedFile", writeDamagedFile, damaged},
                                           InsertCase{"NewerVersion", writeNewerVersion, incompatibleVersion},
                                           InsertCase{"SoundBlock", writeSoundBlockFile, QString()}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(FileLogicBoxes, AFileOfAnOlderVersionAsksBeforeItIsSavedOverItself)
{
    QString const path = file(QStringLiteral("old.kfd"));
    LoadCase const& older = loadCases[3];
    older.write(path);
    ASSERT_EQ(openThroughTheMenu(path, {QMessageBox::Ok}).size(), 1);
    window->diagram()->setSaveForced();
    QByteArray const before = contentsOf(path);

    // The catalogue's diagram holds findings of the checks; the user saves despite them.
    QString const findings = checkQuestion();
    ASSERT_FALSE(findings.isEmpty());
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "yes" : "no");
        auto const boxes = answerBoxes({QMessageBox::Yes, answer});
        WindowActions::trigger(*window, "actionSave");
        EXPECT_EQ(shown(*boxes), shown({findings, QStringLiteral("question|") + otherVersionQuestion}));
        if (answer == QMessageBox::No) {
            EXPECT_EQ(contentsOf(path), before);
        }
    }
    Kfd::FileContent const saved = Kfd::parse(contentsOf(path));
    EXPECT_EQ(saved.version, 10) << "the file is now of this version";
    EXPECT_EQ(saved.body, window->diagram()->toByteArray());
}

struct SaveCase {
    char const* name;
    void (*draw)(Diagram&);
    QMessageBox::StandardButton answer;
    bool saved;
};

void PrintTo(SaveCase const& c, std::ostream* os)
{
    *os << c.name;
}

class SavingWithAFinding : public FileLogicBoxes, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SavingWithAFinding, AsksAndSavesOnlyOnYes)
{
    QString const path = file(QStringLiteral("finding.kfd"));
    writeContainer(path, 10, bodyOf(GetParam().draw));
    ASSERT_TRUE(window->fileLogic()->openPath(path));
    modify();
    QByteArray const before = contentsOf(path);
    QString const question = checkQuestion();
    ASSERT_FALSE(question.isEmpty()) << "the diagram has a finding";

    auto const boxes = answerBoxes({GetParam().answer});
    WindowActions::trigger(*window, "actionSave");
    EXPECT_EQ(shown(*boxes), shown(QStringList{question}));
    expectSaved(path, before, GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(FileLogic, SavingWithAFinding,
                         ::testing::Values(SaveCase{"ErrorKept", twoGatesWritingOneRegister, QMessageBox::No, false},
                                           SaveCase{"ErrorSaved", twoGatesWritingOneRegister, QMessageBox::Yes, true},
                                           SaveCase{"WarningKept", tiedLoop, QMessageBox::No, false},
                                           SaveCase{"WarningSaved", tiedLoop, QMessageBox::Yes, true}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(FileLogicBoxes, AnUntitledEmptyDiagramIsNotSaved)
{
    window->fileLogic()->newFile(true);
    pumpUpdatePass();
    ASSERT_TRUE(window->diagram()->filePath().isEmpty());
    QString const refusal = QStringLiteral("critical|Запрещено сохранение пустой диаграммы.");
    auto const boxes = answerBoxes({QMessageBox::Ok});
    WindowActions::trigger(*window, "actionSaveAs");
    EXPECT_EQ(shown(*boxes), shown({refusal}));
    // Saving without a path is saving under a new name; the window offers it once there is a path
    // or a change, so the logic is asked directly.
    auto const saved = answerBoxes({QMessageBox::Ok});
    EXPECT_FALSE(window->fileLogic()->save());
    pumpUpdatePass();
    EXPECT_EQ(shown(*saved), shown({refusal}));
    EXPECT_TRUE(window->diagram()->filePath().isEmpty());
}

TEST_F(FileLogicBoxes, AnEmptyDiagramWithAPathIsSavedWithoutAQuestion)
{
    window->diagram()->scene()->selectAll();
    window->diagram()->scene()->deleteSelection();
    pumpUpdatePass();
    ASSERT_TRUE(window->diagram()->isEmpty());
    QByteArray const before = contentsOf(opened);
    expectNoModalDuring([this] { WindowActions::trigger(*window, "actionSave"); });
    expectSaved(opened, before, true);
}

TEST_F(FileLogicBoxes, AFileChangedOnDiskIsSavedOverOnlyOnYes)
{
    modify();
    QByteArray const before = contentsOf(opened);
    {
        QFile touched(opened);
        ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    QString const question = QStringLiteral("question|Файл в файловой системе был изменен с момента открытия или "
                                            "последнего сохранения диаграммы.\nПродолжить сохранение в этот файл?");
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "yes" : "no");
        auto const boxes = answerBoxes({answer});
        WindowActions::trigger(*window, "actionSave");
        EXPECT_EQ(shown(*boxes), shown(QStringList{question}));
        expectSaved(opened, before, answer == QMessageBox::Yes);
    }
}

TEST_F(FileLogicBoxes, SavingAsOverAFileOfAnotherVersionAsksFirst)
{
    QString const other = file(QStringLiteral("other.kfd"));
    writeContainer(other, 11, QByteArray("a body of a later version"));
    QByteArray const otherBefore = contentsOf(other);
    modify();
    auto boxes = std::make_shared<QStringList>();
    // The file dialog itself asks first whether to replace the existing file.
    chooseInNextFileDialog(other, [boxes] { answerBoxes({QMessageBox::Yes, QMessageBox::No}, boxes); });
    WindowActions::trigger(*window, "actionSaveAs");
    ASSERT_EQ(boxes->size(), 2);
    EXPECT_EQ(boxes->last(), QStringLiteral("question|") + otherVersionQuestion);
    EXPECT_EQ(contentsOf(other), otherBefore);
    EXPECT_EQ(window->diagram()->filePath(), QFileInfo(opened).absoluteFilePath());
    EXPECT_TRUE(window->diagram()->isModified());
}

TEST_F(FileLogicBoxes, AnUntitledDiagramIsOfferedUnderItsNameInTheLastFolder)
{
    QString const folder = file(QStringLiteral("last"));
    ASSERT_TRUE(QDir().mkpath(folder));
    Settings::instance()->OpenFile.LastFilePath.set(folder + QStringLiteral("/earlier.kfd"));
    window->fileLogic()->newFile(true);
    AppDiagrams::addAndGate(*window->diagram());
    pumpUpdatePass();
    auto const proposed = std::make_shared<QString>();
    chooseInNextFileDialog(QString(), {}, proposed);
    WindowActions::trigger(*window, "actionSaveAs");
    EXPECT_EQ(*proposed, folder + QStringLiteral("/Безымянный.kfd"));
    EXPECT_TRUE(window->diagram()->filePath().isEmpty()) << "cancelled";
}

} // namespace
