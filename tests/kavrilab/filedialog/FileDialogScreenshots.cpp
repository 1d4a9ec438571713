// Opens the program's file dialog on a folder of 50 diagram files from 1 byte to 100 MiB with the
// widest dates, in the given language, and saves pictures of the screen as a user narrows the
// dialog, widens it, scrolls its list and opens the next dialog:
//   kavr_file_dialog_screenshots <output folder> ru|en
// Not a test: under Xvfb with a window manager, the pictures show what a user sees, frame and all.

#include "TestHome.h"

#include "filedialog/FileDialog.h"
#include "settings/Language.h"
#include "settings/Settings.h"
#include "settings/Translator.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>

namespace {

constexpr int fileCount = 50;

void save(QString const& folder, QString const& name)
{
    QTest::qWait(700);
    QString const path = QDir(folder).filePath(name);
    bool const saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
}

// Sizes from 1 byte to 100 MiB, rising by about a half each file, with the counts whose words
// differ in Russian among the first.
qint64 sizeOf(int n)
{
    static qint64 const first[] = {1, 2, 5, 11, 21, 22, 111, 1023, 1024};
    if (n < static_cast<int>(std::size(first)))
        return first[n];
    if (n == fileCount - 1)
        return 100 * 1048576LL;
    return static_cast<qint64>(1024 * std::pow(1.27, n));
}

bool fill(QString const& folder, QLocale::Language language)
{
    for (int n = 0; n < fileCount; ++n) {
        QString const name = language == QLocale::Russian ? QStringLiteral("Насосная станция Северная %1.kfd")
                                                          : QStringLiteral("North pumping station %1.kfd");
        QFile file(QDir(folder).filePath(name.arg(n, 2, 10, QChar('0'))));
        // Two-digit months, days, hours and minutes, and afternoon hours.
        QDateTime const modified(QDate(2026, 12, 28), QTime(12 + n % 12, 58));
        if (!file.open(QIODevice::WriteOnly) || !file.resize(sizeOf(n)) ||
            !file.setFileTime(modified, QFileDevice::FileModificationTime))
            return false;
    }
    return true;
}

// Calls `look` with the next file dialog once it is shown.
void whenShown(std::function<void(QFileDialog&)> look)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, look] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        QTest::qWait(1500);
        look(*dialog);
        dialog->reject();
    });
    poll->start(50);
}

} // namespace

int main(int argc, char** argv)
{
    TestHome::enter();
    QApplication app(argc, argv);
    if (argc != 3 || (qstrcmp(argv[2], "ru") != 0 && qstrcmp(argv[2], "en") != 0)) {
        std::fprintf(stderr, "usage: kavr_file_dialog_screenshots <output folder> ru|en\n");
        return 2;
    }
    QString const out = QString::fromLocal8Bit(argv[1]);
    QLocale::Language const language = qstrcmp(argv[2], "ru") == 0 ? QLocale::Russian : QLocale::English;
    Settings settings;
    settings.Application.Locale.set(languageCode(language));
    Translator translator;
    translator.setSettings(&settings);
    translator.setLanguages({QLocale::Russian, QLocale::English});
    QCoreApplication::installTranslator(&translator);
    QTest::qWait(100);

    QTemporaryDir folder;
    if (!folder.isValid() || !fill(folder.path(), language)) {
        std::fprintf(stderr, "could not make the folder of files\n");
        return 1;
    }
    QString const prefix = QString::fromLatin1(argv[2]) + QLatin1Char('-');
    whenShown([&](QFileDialog& dialog) {
        save(out, prefix + QStringLiteral("0-opened.png"));
        dialog.resize(dialog.width() - 300, dialog.height());
        save(out, prefix + QStringLiteral("1-narrowed.png"));
        dialog.resize(dialog.width() + 700, dialog.height());
        save(out, prefix + QStringLiteral("2-widened.png"));
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        save(out, prefix + QStringLiteral("3-scrolled.png"));
    });
    FileDialog::openFileName(nullptr, QStringLiteral("Открыть файл"), folder.path(), QStringLiteral("kfd (*.kfd)"));
    whenShown([&](QFileDialog&) { save(out, prefix + QStringLiteral("4-opened-again.png")); });
    FileDialog::saveFileName(nullptr, QStringLiteral("Сохранить файл"), folder.path(), QStringLiteral("kfd (*.kfd)"));
    return 0;
}
