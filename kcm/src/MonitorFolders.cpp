#include "MonitorFolders.h"

#include "EnglishFileFailures.h"
#include "MainWindow.h"

#include "filefailure/InputFileRead.h"

#include "foldernames/FolderName.h"
#include "startenv/PlatformChoice.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>

#include <cstdio>

namespace {

// Says why the window may not start: in a box, or on standard error where the platform shows
// nothing, which nobody could close.
void monitorFoldersTell(QString const& why)
{
    if (PlatformChoice::boxesMayGoUnseen(QGuiApplication::platformName().toStdString())) {
        QByteArray const line = "kcm: " + why.toUtf8() + '\n';
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
        std::fflush(stderr);
    } else {
        QMessageBox::critical(nullptr, MainWindow::title(), why.left(1).toUpper() + why.mid(1) + '.');
    }
}

} // namespace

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
        monitorFoldersTell(why);
        return false;
    }
    // The settings file is looked at before Qt's reader opens it, which would wait for good for a
    // writer of a named pipe, or read a device without end.
    FileFailure const refused = InputFileRead::refusedKind(settingsPath());
    if (!refused.isNull()) {
        EnglishFileFailures::install();
        monitorFoldersTell(QStringLiteral("the bus monitor's window cannot be opened: its settings file %1 cannot be read: %2")
                               .arg(refused.path(), refused.reason()));
        return false;
    }
    return true;
}

QString MonitorFolders::settingsPath()
{
    // Where Qt's reader of the application's settings looks on this platform, made without it: the
    // reader reads the file as it is made.
    return QFile::decodeName(QByteArray::fromStdString(FolderName::of(FolderName::Of::ConfigHome).bytes())) +
           QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
           QCoreApplication::applicationName() + QStringLiteral(".conf");
}
