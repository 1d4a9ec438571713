// Shows the boxes of the window's inputs and temporary files: a diagram opened as from the command
// line or the recent files that is a named pipe nobody writes, and the device /dev/zero, refused
// unread; and, with TMPDIR naming a folder that is not there, the simulator's start and the
// uploader maker, whose temporary copies are refused with TMPDIR's value. In the given language,
// each box saved with a picture of the screen:
//   kavr_input_box_screenshots <output folder> ru|en
// Not a test: under Xvfb, the pictures show what a user sees of the file, the reason and the
// box's width.

#include "AppDiagrams.h"
#include "ScreenAnswers.h"
#include "TestHome.h"

#include "app/MainWindow.h"
#include "app/MainWindowFileLogic.h"
#include "device/Database.h"
#include "editor/Diagram.h"
#include "settings/Language.h"
#include "settings/Settings.h"
#include "settings/Translator.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <cstdio>

#include <sys/stat.h>

int main(int argc, char** argv)
{
    TestHome::enter();
    QApplication app(argc, argv);
    if (argc != 3 || (qstrcmp(argv[2], "ru") != 0 && qstrcmp(argv[2], "en") != 0)) {
        std::fprintf(stderr, "usage: kavr_input_box_screenshots <output folder> ru|en\n");
        return 2;
    }
    QString const out = QString::fromLocal8Bit(argv[1]);
    bool const russian = qstrcmp(argv[2], "ru") == 0;
    Settings* const settings = Settings::instance();
    setLanguage(settings, russian ? QLocale::Russian : QLocale::English);
    Translator translator;
    translator.setSettings(settings);
    translator.setLanguages(Database::instance()->languages());
    QCoreApplication::installTranslator(&translator);

    QString const plant = QDir::home().filePath(
        russian ? QStringLiteral("Насосная станция Северная") : QStringLiteral("North pumping station"));
    QDir().mkpath(plant);
    ScreenAnswers answers(out, QString::fromLatin1(argv[2]) + QLatin1Char('-'));

    settings->Diagram.StartupDeviceType.set(17);
    settings->NewFile.LastDeviceType.set(17);
    MainWindow window(settings, nullptr);
    window.fileLogic()->newFile(true);
    window.show();
    QTest::qWait(500);

    // A named pipe in a diagram's place, and the device that answers without end.
    QString const pipe = plant + (russian ? QStringLiteral("/Схема насосной станции.kfd") : QStringLiteral("/Pumping station.kfd"));
    ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
    window.fileLogic()->load(pipe);
    window.fileLogic()->load(QStringLiteral("/dev/zero"));

    // A sound diagram, saved, whose temporary copies go to a TMPDIR that is not there.
    AppDiagrams::addAndGate(*window.diagram());
    answers.chosen = plant + (russian ? QStringLiteral("/Задвижки.kfd") : QStringLiteral("/Gate valves.kfd"));
    window.fileLogic()->saveAs();
    qputenv("TMPDIR", QFile::encodeName(plant + (russian ? QStringLiteral("/Временные файлы")
                                                        : QStringLiteral("/Temporary files"))));
    window.findChild<QAction*>(QStringLiteral("actionSimulator"))->trigger();
    window.makeSfx();
    return 0;
}
