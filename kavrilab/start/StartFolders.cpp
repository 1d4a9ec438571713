/*
 * Tells whether the names of the program's own folder and the user's folders are UTF-8 text, and
 * builds the message where one is not. Each call asks FolderName anew and keeps no state. An empty
 * refusal means the folders can be used, but the settings line is built without a check, so a
 * caller asks settingsFolderUsable() first.
 */
#include "StartFolders.h"

#include "foldernames/FolderName.h"

namespace {

// For messages only: the display form need not be a name that opens the folder.
QString shown(FolderName const& folder)
{
    return QString::fromStdString(FolderName::shown(folder.bytes()));
}

// The folder of the settings of every version, as the settings store makes it from the user's
// configuration folder.
QString settingsRootShown(FolderName const& configHome)
{
    // The organization and application names must be set on QCoreApplication before this runs, or
    // the message names another folder.
    return shown(configHome) + QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/') +
           QCoreApplication::applicationName();
}

} // namespace

QString StartFolders::programFolderRefusal()
{
    FolderName const folder = FolderName::of(FolderName::Of::Program);
    if (folder.isText())
        return QString();
    return tr("Программа не может быть запущена: имя её папки «%1» не является допустимым текстом UTF-8, а "
              "программа находит свои файлы (main.sqlite, документы, kcm, kxsfx) только по имени папки в том "
              "виде, в каком оно дано, и не может сохранить это имя без изменений.")
        .arg(shown(folder));
}

QString StartFolders::windowRefusal()
{
    // Only the first unusable folder in this order is reported; a later one shows up once that is
    // mended.
    for (FolderName::Of const which :
         {FolderName::Of::Home, FolderName::Of::ConfigHome, FolderName::Of::DataHome}) {
        FolderName const folder = FolderName::of(which);
        if (folder.isText())
            continue;
        return tr("Окно программы не может быть открыто: имя папки «%1» (переменная окружения %2) не "
                  "является допустимым текстом UTF-8, а программа хранит там свои настройки и файлы и "
                  "использует имена папок только в том виде, в каком они даны. Команды (kavrilab --help) "
                  "работают и без него.")
            .arg(shown(folder), QString::fromStdString(folder.variable()));
    }
    return QString();
}

bool StartFolders::settingsFolderUsable()
{
    // Home and data folders are left out on purpose of the test, so a command can still use its
    // settings where windowRefusal() stops the window.
    return FolderName::of(FolderName::Of::ConfigHome).isText();
}

QString StartFolders::settingsFolderUnused()
{
    FolderName const folder = FolderName::of(FolderName::Of::ConfigHome);
    return tr("папка настроек «%1» не используется: имя папки из переменной окружения %2 не является "
              "допустимым текстом UTF-8; команда работает с настройками по умолчанию и не записывает их")
        .arg(settingsRootShown(folder), QString::fromStdString(folder.variable()));
}
