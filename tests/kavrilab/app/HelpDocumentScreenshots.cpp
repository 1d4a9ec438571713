// Shows what the help menu tells of documents that are not there, in the given language, and saves
// a picture of the screen with each: the release notes' dialog and the user manual's box of an
// installation whose documents are gone, and the box of a document the database names no file for:
//   kavr_help_document_screenshots <output folder> ru|en
// The program places itself with the target database, and without the documents, into a folder of
// a long name, as an installation under a long home puts it, and runs from there.
// Not a test: under Xvfb, the pictures show what a user sees of the file, the reason and the
// box's width.

#include "ScreenAnswers.h"
#include "TestHome.h"

#include "app/HelpManualActions.h"
#include "app/MainWindow.h"
#include "app/MainWindowForm.h"
#include "device/Database.h"
#include "settings/Language.h"
#include "settings/Settings.h"
#include "settings/Translator.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QProcess>
#include <QTest>

#include <cstdio>

namespace {

QAction* entryOfClass(MainWindow& window, bool manual)
{
    for (QAction* entry : window.form()->helpMenu->actions()) {
        if (!entry->isVisible() || entry->isSeparator())
            continue;
        bool const f1 = entry->shortcut() == QKeySequence(Qt::Key_F1);
        if (f1 == manual && entry != window.form()->actionCheckForUpdates)
            return entry;
    }
    return nullptr;
}

// Places the program and the target database into the folder of a long name, without the
// documents; the program's copy.
QString install(QString const& folder)
{
    QDir().mkpath(folder);
    QString const program =
        folder + QLatin1Char('/') + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QString const database = QCoreApplication::applicationDirPath() + QStringLiteral("/main.sqlite");
    if (!QFile::copy(QCoreApplication::applicationFilePath(), program) ||
        !QFile::copy(database, folder + QStringLiteral("/main.sqlite")))
        return QString();
    return program;
}

// In the language of the system, which the settings of a first start take.
int show(QString const& out)
{
    Settings* const settings = Settings::instance();
    bool const russian = currentLanguage(settings) == QLocale::Russian;
    Translator translator;
    translator.setSettings(settings);
    translator.setLanguages(Database::instance()->languages());
    QCoreApplication::installTranslator(&translator);
    std::printf("program folder %s\n", qPrintable(QCoreApplication::applicationDirPath()));

    settings->Diagram.StartupDeviceType.set(17);
    settings->NewFile.LastDeviceType.set(17);
    MainWindow window(settings, nullptr);
    window.show();
    QTest::qWait(500);
    ScreenAnswers const answers(out, QLatin1String(russian ? "ru-help-" : "en-help-"));

    // The release notes, then the user manual, then a manual the database names no file for.
    entryOfClass(window, false)->trigger();
    QTest::qWait(300);
    QAction* const manual = entryOfClass(window, true);
    manual->trigger();
    QTest::qWait(300);
    HelpManualActions(&window).open(
        Database::Document{manual->text(), QString(), QStringLiteral("RelativePathF1")});
    QTest::qWait(300);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "installed") == 0) {
        TestHome::enter();
        QApplication app(argc, argv);
        return show(QString::fromLocal8Bit(argv[2]));
    }
    TestHome::enter();
    QApplication app(argc, argv);
    if (argc != 3 || (qstrcmp(argv[2], "ru") != 0 && qstrcmp(argv[2], "en") != 0)) {
        std::fprintf(stderr, "usage: kavr_help_document_screenshots <output folder> ru|en\n");
        return 2;
    }
    QString const program = install(
        QDir::home().filePath(QStringLiteral("Программы инженеров АСУ ТП/Среда разработки VazirLab 2.5 для "
                                             "контроллеров насосных станций и станций водоподготовки")));
    if (program.isEmpty()) {
        std::fprintf(stderr, "the program could not be placed\n");
        return 1;
    }
    QProcess installed;
    QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    system.insert(QStringLiteral("LANG"),
                  QLatin1String(qstrcmp(argv[2], "ru") == 0 ? "ru_RU.UTF-8" : "en_US.UTF-8"));
    system.remove(QStringLiteral("LC_ALL"));
    system.remove(QStringLiteral("LANGUAGE"));
    installed.setProcessEnvironment(system);
    installed.setProcessChannelMode(QProcess::ForwardedChannels);
    installed.start(program, {QStringLiteral("installed"), QString::fromLocal8Bit(argv[1])});
    installed.waitForFinished(-1);
    return installed.exitCode();
}
