// Runs the program's window start and end on a settings folder at a long path, in the given
// language, and saves pictures of the screen when a box tells what became of the settings: the
// stored file left in place (a read-only folder), kept aside (also after a command, which leaves it
// for the window), and the settings not saved after the window closed (a read-only folder, a file
// another connection holds locked):
//   kavr_settings_box_screenshots <output folder> ru|en
// For the locked file it prints how long after the close the box came, and a second run of the
// program ("kavr_settings_box_screenshots grab <picture> <milliseconds>") saves a picture of the
// screen meanwhile, which shows what the user sees during the wait.
// Not a test: under Xvfb the pictures show what a user sees.

#include "TestHome.h"

#include "app/MainWindow.h"
#include "device/Database.h"
#include "editor/Diagram.h"
#include "settings/ConfigDb.h"
#include "settings/Settings.h"
#include "settings/Translator.h"
#include "start/CommandAnswers.h"
#include "start/ProgramRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

void saveScreen(QString const& path)
{
    bool const saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
    std::fflush(stdout);
}

// Saves a picture of the screen when the next message box shows, then answers it.
void whenABoxShows(QString const& picture)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, picture] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        QTest::qWait(700);
        saveScreen(picture);
        box->button(QMessageBox::Ok)->click();
    });
    poll->start(20);
}

// Closes the window once its start has made the new diagram and nothing modal is open; `closing`
// runs just before.
void closeTheWindowWhenStarted(std::function<void()> closing)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, closing] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<MainWindow*>(widget);
            if (window && window->diagram()->deviceType() == 10 && !QApplication::activeModalWidget()) {
                poll->stop();
                poll->deleteLater();
                QTest::qWait(500);
                closing();
                window->close();
                return;
            }
        }
    });
    poll->start(20);
}

void writeText(QString const& path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("these are no settings\n");
}

void setFolderWritable(QString const& folder, bool writable)
{
    QFile::Permissions permissions = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser;
    if (writable)
        permissions |= QFile::WriteOwner | QFile::WriteUser;
    QFile::setPermissions(folder, permissions);
}

// One window start and end: loads the settings as the program does, runs the window, closes it and
// ends the run.
void startAndEnd(std::function<void()> closing = [] {})
{
    SettingsStart const start = loadSettings(CommandAnswers(CommandAnswers::Road::Boxes));
    Settings::instance()->Diagram.StartupDeviceType.set(10);
    Settings::instance()->CheckForUpdates.Frequency.set(QStringLiteral("Never"));
    closeTheWindowWhenStarted(closing);
    runMainWindow({}, start.firstStart, start.load);
    finishRun(false, start.load);
}

int grab(QString const& picture, int delayMs)
{
    QTest::qWait(delayMs);
    saveScreen(picture);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    TestHome::enter();
    // A settings root at a long path, as a user's folder on a shared engineering station may be.
    QByteArray const home = qgetenv("HOME");
    qputenv("XDG_CONFIG_HOME",
            home + "/Рабочие места инженеров АСУ ТП/Иванов Иван Иванович, ведущий инженер-наладчик участка "
                   "водоподготовки/настройки программ");
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "grab") == 0)
        return grab(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    if (argc != 3 || (qstrcmp(argv[2], "ru") != 0 && qstrcmp(argv[2], "en") != 0)) {
        std::fprintf(stderr, "usage: kavr_settings_box_screenshots <output folder> ru|en\n");
        return 2;
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Vazir"));
    QCoreApplication::setApplicationName(QStringLiteral("VazirLab"));
    QString const out = QString::fromLocal8Bit(argv[1]);
    QString const prefix = QDir(out).filePath(QString::fromLatin1(argv[2]) + QLatin1Char('-'));
    Translator translator(nullptr);
    translator.setLanguages(Database::instance()->languages());
    translator.setSettings(Settings::instance());
    QCoreApplication::installTranslator(&translator);
    QString const locale = QString::fromLatin1(argv[2]);
    QString const version = Database::instance()->version().text;
    QString const folder = settingsRoot() + QLatin1Char('/') + version;
    QString const config = folder + QStringLiteral("/config");
    QDir().mkpath(folder);
    std::printf("settings file %s (%d characters)\n", qPrintable(config), static_cast<int>(config.size()));

    // A damaged file in a read-only folder: left in place, told at the start.
    writeText(config);
    setFolderWritable(folder, false);
    Settings::instance()->Application.Locale.set(locale);
    whenABoxShows(prefix + QStringLiteral("1-start-left-in-place.png"));
    startAndEnd();
    setFolderWritable(folder, true);

    // The same file in a writable folder: kept aside, told at the start.
    whenABoxShows(prefix + QStringLiteral("2-start-kept-aside.png"));
    startAndEnd();

    // The same file after a command, which leaves it for the window's start to keep aside and tell.
    writeText(config);
    finishRun(true, loadSettingsForCommand());
    whenABoxShows(prefix + QStringLiteral("2a-start-after-a-command-kept-aside.png"));
    startAndEnd();

    // Sound settings in a folder that turns read-only while the window runs: told after it closed.
    writeConfigJson(version, R"({"Application": {"Locale": ")" + locale.toUtf8() + R"("}})");
    whenABoxShows(prefix + QStringLiteral("3-end-read-only-folder.png"));
    startAndEnd([&folder] { setFolderWritable(folder, false); });
    setFolderWritable(folder, true);

    // Sound settings another connection takes the lock of as the window closes.
    QElapsedTimer sinceTheClose;
    QString const locker = QStringLiteral("locker");
    QTimer::singleShot(0, [&] {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, &sinceTheClose, prefix] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !sinceTheClose.isValid())
                return;
            poll->stop();
            poll->deleteLater();
            std::printf("the box came %lld ms after the close\n", static_cast<long long>(sinceTheClose.elapsed()));
            QTest::qWait(700);
            saveScreen(prefix + QStringLiteral("5-end-locked.png"));
            box->button(QMessageBox::Ok)->click();
        });
        poll->start(5);
    });
    startAndEnd([&] {
        QSqlDatabase lock = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), locker);
        lock.setDatabaseName(config);
        lock.open();
        QSqlQuery(lock).exec(QStringLiteral("BEGIN EXCLUSIVE;"));
        QProcess::startDetached(QCoreApplication::applicationFilePath(),
                                {QStringLiteral("grab"), prefix + QStringLiteral("4-during-the-wait.png"),
                                 QStringLiteral("2500")});
        sinceTheClose.start();
    });
    {
        QSqlDatabase lock = QSqlDatabase::database(locker);
        QSqlQuery(lock).exec(QStringLiteral("ROLLBACK;"));
        lock.close();
    }
    QSqlDatabase::removeDatabase(locker);
    // The grab of the second run is over before its bound.
    QTest::qWait(3000);
    return 0;
}
