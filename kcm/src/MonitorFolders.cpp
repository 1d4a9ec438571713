#include "MonitorFolders.h"

#include "MainWindow.h"

#include "foldernames/FolderName.h"
#include "startenv/PlatformChoice.h"

#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>

#include <cstdio>

bool MonitorFolders::windowMayStart()
{
    for (FolderName::Of const which : {FolderName::Of::Home, FolderName::Of::ConfigHome}) {
        FolderName const folder = FolderName::of(which);
        if (folder.isText())
            continue;
        // The monitor's own texts are English; this one, told before any of them, follows the
        // system's language as the refusal of a display does.
        QString const why =
            (QLocale::system().language() == QLocale::Russian
                 ? QStringLiteral("окно монитора шины не может быть открыто: имя папки «%1» (переменная окружения "
                                  "%2) не является допустимым текстом UTF-8, а монитор хранит там свои настройки и "
                                  "использует имена папок только в том виде, в каком они даны")
                 : QStringLiteral("the bus monitor's window cannot be opened: the name of the folder \"%1\" (the "
                                  "environment variable %2) is not valid UTF-8 text, and the monitor keeps its settings "
                                  "there and uses folder names only as they are given"))
                .arg(QString::fromStdString(FolderName::shown(folder.bytes())),
                     QString::fromStdString(folder.variable()));
        if (PlatformChoice::boxesMayGoUnseen(QGuiApplication::platformName().toStdString())) {
            QByteArray const line = "kcm: " + why.toUtf8() + '\n';
            std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
            std::fflush(stderr);
        } else {
            QMessageBox::critical(nullptr, MainWindow::title(), why.left(1).toUpper() + why.mid(1) + '.');
        }
        return false;
    }
    return true;
}
