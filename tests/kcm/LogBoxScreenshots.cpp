// Shows the bus monitor's boxes of a log that cannot be saved, with long paths: its folder taken
// away, also under names that have no place to break a line (with underscores; of 250 and 255 bytes
// in Latin and in Cyrillic letters) and under a path of the system's 4095 bytes, a full disk (where
// the machine allows a disk of the program's own) and a name one byte past the system's limit;
// then the boxes of its settings on that full disk, at the save of a log and at the window's
// close; saves a picture of the screen with each box:
//   kcm_log_box_screenshots <output folder>
// Not a test: under Xvfb, the pictures show what a user sees of the file, the reason and the box.

#include "MainWindow.h"
#include "MainWindowImpl.h"
#include "MainWindowTextEdit.h"

#include "LongNames.h"
#include "SmallDisk.h"
#include "TestHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Saves the screen as `picture` once the box has come, and closes the box.
void grabTheBox(QString const& picture)
{
    QTimer::singleShot(1000, [picture] {
        auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        bool const saved = box && QGuiApplication::primaryScreen()->grabWindow(0).save(picture);
        std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(picture));
        if (box)
            box->accept();
    });
}

} // namespace

int main(int argc, char** argv)
{
    TestHome::enter();
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kcm_log_box_screenshots <output folder>\n");
        return 2;
    }
    QString const out = QString::fromLocal8Bit(argv[1]);
    // The names the monitor keeps its settings under.
    QCoreApplication::setOrganizationName(QStringLiteral("Vazir"));
    QCoreApplication::setApplicationName(QStringLiteral("VID Azoreda ZUZ Odedazovedir"));
    QString const plant = QDir::home().filePath(
        QStringLiteral("North pumping station, standby control circuit of the gate valves/Bus captures of December 2026"));
    QDir().mkpath(plant);
    QString const stick = plant + QStringLiteral("/Commissioning stick");
    QDir().mkpath(stick);
    SmallDisk const disk(QFile::encodeName(stick).toStdString(), 64);

    MainWindow window;
    window.show();
    QTest::qWait(500);
    MainWindow::Impl& parts = window.parts();
    parts.textEdit->setPlainText(QString(9000, QLatin1Char('x')));
    QString const gone = plant + QStringLiteral("/Disk taken out");
    QStringList targets{gone + QStringLiteral("/Capture of the gate valve bus.txt"),
                        gone + QStringLiteral("/Capture_of_the_gate_valve_bus_of_the_North_pumping_station.txt"),
                        gone + QLatin1Char('/') + longNameOfBytes(250, false, ".txt"),
                        gone + QLatin1Char('/') + longNameOfBytes(255, false, ".txt"),
                        gone + QLatin1Char('/') + longNameOfBytes(250, true, ".txt"),
                        gone + QLatin1Char('/') + longNameOfBytes(255, true, ".txt"),
                        longestPathIn(gone, ".txt"),
                        plant + QLatin1Char('/') + QString(252, QLatin1Char('n')) + QStringLiteral(".txt")};
    QString const settingsFolder =
        stick + QStringLiteral("/Settings of the engineers' station of the standby control circuit");
    if (disk.mounted()) {
        // The settings of an earlier session, moved onto the disk after the log's boxes.
        QDir().mkpath(settingsFolder + QStringLiteral("/Vazir"));
        QFile settings(settingsFolder + QStringLiteral("/Vazir/VID Azoreda ZUZ Odedazovedir.conf"));
        settings.open(QIODevice::WriteOnly);
        settings.write("[CanMon]\nMode=CAN\n");
        settings.close();
        QString const full = stick + QStringLiteral("/Capture of the gate valve bus.txt");
        QFile old(full);
        old.open(QIODevice::WriteOnly);
        old.write("the capture of yesterday");
        old.close();
        disk.fill();
        targets << full;
    } else {
        std::printf("no full disk: %s\n", disk.whyNot().c_str());
    }
    int shown = 0;
    for (QString const& target : targets) {
        parts.chooseSaveFile = [target](QWidget*, QString const&) { return target; };
        grabTheBox(QDir(out).filePath(QStringLiteral("kcm-%1.png").arg(++shown)));
        parts.saveLog(&window);
    }
    if (disk.mounted()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder);
        std::printf("settings file %s\n", qPrintable(QSettings().fileName()));
        QString const saved = plant + QStringLiteral("/Capture of the gate valve bus, saved.txt");
        parts.chooseSaveFile = [saved](QWidget*, QString const&) { return saved; };
        grabTheBox(QDir(out).filePath(QStringLiteral("kcm-settings-at-a-log-save.png")));
        parts.saveLog(&window);
        // An empty log closes without the question of saving it.
        parts.textEdit->clear();
        grabTheBox(QDir(out).filePath(QStringLiteral("kcm-settings-at-the-close.png")));
        window.close();
        return 0;
    }
    parts.canMon->stop();
    parts.canMon->wait();
    return 0;
}
