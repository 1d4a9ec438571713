/*
 * Chooses the folder for temporary files from the environment and opens a uniquely named file in
 * it. `openFile` asks `path` first and goes on only while the failure it was handed stays null, so
 * one failure object carries the errors of both steps.
 */
#include "TemporaryFolder.h"

#include "foldernames/FolderName.h"

#include <QFile>
#include <QTemporaryFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char temporaryFolderVariable[] = "TMPDIR";

// The name of a temporary file in `folder`, as Qt names one by default.
QString temporaryFolderTemplateIn(QString const& folder)
{
    QString const name = QCoreApplication::applicationName();
    return folder + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("qt_temp") : name) +
           QStringLiteral(".XXXXXX");
}

} // namespace

QString TemporaryFolder::path(FileFailure& failure)
{
    // Cleared first, because `openFile` tells success from `failure` and not from the returned
    // text.
    failure = FileFailure();
    QByteArray const value = qgetenv(temporaryFolderVariable);
    if (value.isEmpty())
        return QStringLiteral("/tmp");
    QString const folder = QFile::decodeName(value);
    QString why;
    struct stat status {};
    // Bytes that are no UTF-8 text do not survive the round trip through QString, and the decoded
    // name would then name another folder. The checks below use the bytes as given.
    if (QFile::encodeName(folder) != value) {
        why = tr("имя папки временных файлов в переменной окружения %1 не является текстом UTF-8: %2");
    } else if (::stat(value.constData(), &status) != 0) {
        why = tr("папка временных файлов %2 из переменной окружения %1 не существует");
    } else if (!S_ISDIR(status.st_mode)) {
        // Making an entry in a folder takes both the right to write it and the right to search it.
        why = tr("переменная окружения %1 называет не папку: %2");
    } else if (::access(value.constData(), W_OK | X_OK) != 0) {
        why = errno == EROFS
                  ? tr("папка временных файлов %2 из переменной окружения %1 находится на диске, доступном "
                       "только для чтения")
                  : tr("нет прав на запись в папку временных файлов %2 из переменной окружения %1");
    } else {
        return folder;
    }
    QString const shown = QString::fromStdString(FolderName::shown(value.toStdString()));
    // Both values go in with one `arg` call: a folder name that itself holds "%1" is not filled in
    // again.
    failure = FileFailure(temporaryFolderTemplateIn(shown), FileFailure::Cause::UnusableTemporaryFolder,
                          why.arg(QLatin1String(temporaryFolderVariable), shown));
    return QString();
}

std::unique_ptr<QTemporaryFile> TemporaryFolder::openFile(FileFailure& failure)
{
    QString const folder = path(failure);
    if (!failure.isNull())
        return nullptr;
    auto file = std::make_unique<QTemporaryFile>(temporaryFolderTemplateIn(folder));
    // Cleared so that a failure without a system call does not report an older error number; the
    // number is then kept before other calls can change it.
    errno = 0;
    if (!file->open()) {
        int const error = errno;
        failure = FileFailure::ofWriting(file->fileTemplate(), error, file->errorString());
        return nullptr;
    }
    return file;
}
