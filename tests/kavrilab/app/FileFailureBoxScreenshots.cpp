// Shows the boxes of a failed picture export, of a composite-block file that holds no block, of a
// diagram saved under a name one byte past the system's limit, of diagrams saved into a folder that
// went away under names that have no place to break a line (with underscores; of 250 and 255 bytes
// in Latin and in Cyrillic letters), of a picture exported under a path of the system's 4095 bytes,
// of a save and a picture export onto a full disk (where the machine allows a disk of the program's
// own), and of failed uploader makes (a system software that is not there, a folder that went away,
// the system software chosen as the uploader), with long paths; of a diagram opened as from the
// command line that is a named pipe nobody writes or /dev/zero, and of the simulator's start and
// the uploader maker where TMPDIR names a folder that is not there; in the given language, and
// saves a picture of the screen with each box:
//   kavr_file_failure_box_screenshots <output folder> ru|en
// Not a test: under Xvfb, the pictures show what a user sees of the file, the reason and the
// box's width.

#include "AppDiagrams.h"
#include "LongNames.h"
#include "ScreenAnswers.h"
#include "SmallDisk.h"
#include "TestHome.h"

#include "app/MainWindow.h"
#include "app/MainWindowFileLogic.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "device/Database.h"
#include "settings/Language.h"
#include "settings/Settings.h"
#include "settings/Translator.h"
#include "sfx/MakerDialog.h"
#include "sfx/MakerInput.h"

#include "tests/kxapi/kvx/KvxFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

#include <sys/stat.h>

int main(int argc, char** argv)
{
    TestHome::enter();
    QApplication app(argc, argv);
    if (argc != 3 || (qstrcmp(argv[2], "ru") != 0 && qstrcmp(argv[2], "en") != 0)) {
        std::fprintf(stderr, "usage: kavr_file_failure_box_screenshots <output folder> ru|en\n");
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

    // Folders as a plant keeps them, named in the user's language.
    QString const plant = QDir::home().filePath(
        russian ? QStringLiteral("Насосная станция Северная, резервный контур управления задвижками")
                : QStringLiteral("North pumping station, standby control circuit of the gate valves"));
    QString const month = plant + (russian ? QStringLiteral("/Схемы и снимки экрана за декабрь 2026 года")
                                           : QStringLiteral("/Diagrams and screenshots of December 2026"));
    QDir().mkpath(month);
    ScreenAnswers answers(out, QString::fromLatin1(argv[2]) + QLatin1Char('-'));

    // A new diagram for the simulator's target, without the question of the controller.
    settings->Diagram.StartupDeviceType.set(17);
    settings->NewFile.LastDeviceType.set(17);
    MainWindow window(settings, nullptr);
    window.fileLogic()->newFile(true);
    window.show();
    QTest::qWait(500);
    // The folder of the picture went away (a disk taken out).
    window.exportToPng(
        plant + (russian ? QStringLiteral("/Отключённый диск/Снимок схемы насосной станции.png")
                         : QStringLiteral("/Disk taken out/Picture of the pumping station diagram.png")));

    // A composite-block file that holds no block: a text saved under the block's name.
    QString const notABlock =
        month + (russian ? QStringLiteral("/Блок управления задвижкой.kfb") : QStringLiteral("/Gate valve control.kfb"));
    QFile text(notABlock);
    text.open(QIODevice::WriteOnly);
    text.write("not a block\n");
    text.close();
    window.fileLogic()->insertKfbFile(notABlock, QPoint(0, 0));

    // A name of 256 bytes, one past the system's limit: 126 Cyrillic letters and ".kfd".
    AppDiagrams::addAndGate(*window.diagram());
    QTest::qWait(200);
    answers.chosen = month + QLatin1Char('/') + QString(126, QChar(0x44F)) + QStringLiteral(".kfd");
    window.fileLogic()->saveAs();
    // Names the system allows, into a folder that went away.
    QString const gone = month + (russian ? QStringLiteral("/Удалённая папка") : QStringLiteral("/Removed folder"));
    for (QString const& name :
         {russian ? QStringLiteral("Насосная_станция_Северная_резервный_контур_управления_задвижками_декабрь_2026.kfd")
                  : QStringLiteral("North_pumping_station_standby_control_circuit_of_the_gate_valves_December_2026.kfd"),
          longNameOfBytes(250, false, ".kfd"), longNameOfBytes(255, false, ".kfd"),
          longNameOfBytes(250, true, ".kfd"), longNameOfBytes(255, true, ".kfd")}) {
        answers.chosen = gone + QLatin1Char('/') + name;
        window.fileLogic()->saveAs();
    }
    window.exportToPng(longestPathIn(gone, ".png"));
    // The diagram and a picture of it on a disk that is full.
    QString const diskFolder = plant + (russian ? QStringLiteral("/Флешка наладчика") : QStringLiteral("/Commissioning stick"));
    QDir().mkpath(diskFolder);
    SmallDisk const disk(QFile::encodeName(diskFolder).toStdString(), 64);
    if (disk.mounted()) {
        QString const diagram =
            diskFolder + (russian ? QStringLiteral("/Схема насосной станции.kfd") : QStringLiteral("/Pumping station.kfd"));
        answers.chosen = diagram;
        window.fileLogic()->saveAs();
        QString const picture = diskFolder + (russian ? QStringLiteral("/Снимок схемы.png") : QStringLiteral("/Picture.png"));
        window.exportToPng(picture);
        disk.fill();
        window.diagram()->scene()->selectAll();
        window.diagram()->scene()->deleteSelection();
        QTest::qWait(200);
        window.fileLogic()->save();
        window.exportToPng(picture);
    } else {
        std::printf("no full disk: %s\n", disk.whyNot().c_str());
    }

    Sfx::MakerInput input;
    input.stub = QCoreApplication::applicationDirPath() + QStringLiteral("/kxsfx");
    QString const kvx = month + QStringLiteral("/KV-242M 2.14.kvx");
    QFile firmware(kvx);
    firmware.open(QIODevice::WriteOnly);
    firmware.write(QByteArray::fromStdString(
        kxapi::test::kvxText(kxapi::test::patternBytes(600, 5), 0x200, "0510000100120000C000")));
    firmware.close();
    input.kvx = month + QStringLiteral("/KV-242M 2.13.kvx");
    Sfx::MakerDialog dialog(&input, &window);
    dialog.setDeviceNames({{11, QStringLiteral("KV-242M")}});
    dialog.show();
    QTest::qWait(500);
    // The system software named is not there.
    dialog.makeSfx();
    // The uploader's folder goes away once chosen.
    dialog.findChild<QLineEdit*>(QStringLiteral("kvxLineEdit"))->setText(kvx);
    QString const away = month + (russian ? QStringLiteral("/Загрузчики для наладчиков")
                                          : QStringLiteral("/Uploaders for the commissioning team"));
    QDir().mkpath(away);
    answers.chosen = away + (russian ? QStringLiteral("/Загрузчик насосной станции Северная.exe")
                                     : QStringLiteral("/Uploader of the North pumping station.exe"));
    answers.afterChoosing = [away] { QDir(away).removeRecursively(); };
    dialog.makeSfx();
    // The uploader was to replace its own system software.
    answers.chosen = kvx;
    answers.afterChoosing = nullptr;
    dialog.makeSfx();
    dialog.close();

    // A named pipe in a diagram's place, and the device that answers without end, opened as from
    // the command line or the recent files.
    QString const pipe = month + (russian ? QStringLiteral("/Схема насосной станции (канал).kfd")
                                          : QStringLiteral("/Pumping station (pipe).kfd"));
    ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
    window.fileLogic()->load(pipe);
    window.fileLogic()->load(QStringLiteral("/dev/zero"));
    // A sound diagram, saved, whose temporary copies go to a TMPDIR that is not there.
    AppDiagrams::addAndGate(*window.diagram());
    answers.chosen = month + (russian ? QStringLiteral("/Задвижки.kfd") : QStringLiteral("/Gate valves.kfd"));
    window.fileLogic()->saveAs();
    qputenv("TMPDIR", QFile::encodeName(plant + (russian ? QStringLiteral("/Временные файлы")
                                                        : QStringLiteral("/Temporary files"))));
    window.findChild<QAction*>(QStringLiteral("actionSimulator"))->trigger();
    window.makeSfx();
    return 0;
}
