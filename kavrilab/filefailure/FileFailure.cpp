/*
 * Turns a failed read or write into a cause, a path and a text, and words them for a box or a
 * stream. A failed write is judged by its error number first and by the state of the path only
 * when the number settles nothing; a failed read is judged by the state of the path alone. Both
 * then look up a kept copy of the old content. The wording comes last: reason() picks the text,
 * and lines() and summary() place it beside the path and the copy.
 */
#include "FileFailure.h"

#include "PathDisplay.h"

#include "safesave/SafeSave.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// 0 when this process may reach `path` for `mode` (the modes of access(2)), else the error number.
int accessError(QString const& path, int mode)
{
    // access(2) answers for the real user and group ids. errno is read within the same expression,
    // before the temporary path is destroyed and could disturb it.
    return ::access(QFile::encodeName(path).constData(), mode) == 0 ? 0 : errno;
}

FileFailure::Cause causeOfRefusal(int error, FileFailure::Cause refused)
{
    // EROFS is a matter of the whole mount, so it overrides the narrower cause the caller
    // proposes: a file on a read-only mount gives ReadOnlyDisk, while EACCES gives ReadOnlyFile or
    // ReadOnlyFolder.
    return error == EROFS ? FileFailure::Cause::ReadOnlyDisk : refused;
}

// What keeps a file from being written at `path`, as the file and its folder show it now.
FileFailure::Cause causeOfRefusedWrite(QString const& path)
{
    QFileInfo const file(path);
    QString const folder = file.absolutePath();
    if (!QFileInfo(folder).isDir())
        return FileFailure::Cause::NoSuchFolder;
    // The kind comes before the permissions, because a folder or a device can be writable and
    // would then pass the checks below without a cause.
    if (FileFailure::Cause const kind = FileFailure::causeOfKind(path); kind != FileFailure::Cause::Unknown)
        return kind;
    if (file.exists()) {
        if (int const error = accessError(path, W_OK))
            return causeOfRefusal(error, FileFailure::Cause::ReadOnlyFile);
    }
    // A new file, and the safe save's file beside the old one, are made in the folder.
    if (int const error = accessError(folder, W_OK | X_OK))
        return causeOfRefusal(error, FileFailure::Cause::ReadOnlyFolder);
    // Neither the kind nor the permissions explain the refusal, so reason() falls back on the text
    // ofWriting was given.
    return FileFailure::Cause::Unknown;
}

QString keptCopyLine(QString const& copy)
{
    return QCoreApplication::translate("FileFailure", "Прежнее содержимое файла сохранено здесь: %1")
        .arg(copy);
}

} // namespace

FileFailure::FileFailure(QString path, Cause cause, QString text)
    : _path(std::move(path))
    , _cause(cause)
    , _text(std::move(text))
{
}

FileFailure FileFailure::ofReading(QString const& path)
{
    QFileInfo const file(path);
    Cause cause = Cause::Unknown;
    // The order goes from the broadest obstacle to the narrowest. A missing folder also makes the
    // file missing, so it is tested first; the kind is tested before the right to read, since a
    // readable folder would pass that; an empty file that may not be read counts as NotReadable,
    // not as Empty.
    if (!QFileInfo(file.absolutePath()).isDir())
        cause = Cause::NoSuchFolder;
    else if (!file.exists())
        cause = Cause::NoSuchFile;
    else if (Cause const kind = causeOfKind(path); kind != Cause::Unknown)
        cause = kind;
    else if (accessError(path, R_OK) != 0)
        cause = Cause::NotReadable;
    else if (file.isFile() && file.size() == 0)
        cause = Cause::Empty;
    return besideItsKeptCopy(path, cause, QString());
}

FileFailure FileFailure::besideItsKeptCopy(QString const& path, Cause cause, QString const& text)
{
    FileFailure failure(path, cause, text);
    // The path goes to SafeSave in the file system's encoding and the answer is decoded the same
    // way.
    failure._keptCopy = QFile::decodeName(SafeSave::keptCopyOf(QFile::encodeName(path).toStdString()).c_str());
    return failure;
}

FileFailure FileFailure::ofWriting(QString const& path, int error, QString const& systemText)
{
    // EACCES, like an error of 0, gives Unknown here, so the path is probed to tell a read-only
    // file from a read-only folder. ENOSPC is settled at once, as the probe looks at kinds and
    // permissions and would not find a full disk.
    Cause cause = causeOfError(error);
    if (cause == Cause::Unknown && !path.isEmpty())
        cause = causeOfRefusedWrite(path);
    return besideItsKeptCopy(path, cause, systemText);
}

FileFailure::Cause FileFailure::causeOfError(int error)
{
    switch (error) {
    case ENOSPC:
    // A spent quota counts as a full disk, although the disk may have room for other users.
    case EDQUOT:
        return Cause::NoSpace;
    case EFBIG:
        return Cause::FileSizeLimit;
    case EROFS:
        return Cause::ReadOnlyDisk;
    case ENAMETOOLONG:
        return Cause::NameTooLong;
    default:
        return Cause::Unknown;
    }
}

FileFailure::Cause FileFailure::causeOfKind(QString const& path)
{
    struct stat status {};
    // Unknown also covers a failed stat, such as a missing path, so callers test for existence
    // separately.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return Cause::Unknown;
    if (S_ISDIR(status.st_mode))
        return Cause::IsAFolder;
    if (S_ISFIFO(status.st_mode))
        return Cause::IsANamedPipe;
    if (S_ISSOCK(status.st_mode))
        return Cause::IsASocket;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return Cause::IsADevice;
    return Cause::Unknown;
}

FileFailure FileFailure::orElse(Cause cause, QString const& text) const
{
    return _cause == Cause::Unknown ? FileFailure(_path, cause, text) : *this;
}

FileFailure FileFailure::at(QString const& path) const
{
    // Cause and text carry over, but the kept copy belongs to a path and is looked up anew for
    // this one. FileFailureCarrier::locate relies on this to give a failure its file.
    return besideItsKeptCopy(path, _cause, _text);
}

QString FileFailure::reason() const
{
    switch (_cause) {
    case Cause::NoSuchFile:
        return QCoreApplication::translate("FileFailure", "файл не существует");
    case Cause::NoSuchFolder:
        return QCoreApplication::translate("FileFailure", "папка не существует");
    case Cause::IsAFolder:
        return QCoreApplication::translate("FileFailure", "по этому пути находится папка");
    case Cause::IsANamedPipe:
        return QCoreApplication::translate("FileFailure",
                                           "по этому пути находится именованный канал, а не файл");
    case Cause::IsASocket:
        return QCoreApplication::translate("FileFailure", "по этому пути находится сокет, а не файл");
    case Cause::IsADevice:
        return QCoreApplication::translate("FileFailure", "по этому пути находится устройство, а не файл");
    case Cause::NotAFolder:
        return QCoreApplication::translate("FileFailure", "по этому пути находится файл, а не папка");
    case Cause::NotReadable:
        return QCoreApplication::translate("FileFailure", "нет прав на чтение файла");
    case Cause::ReadOnlyFile:
        return QCoreApplication::translate("FileFailure", "файл доступен только для чтения");
    case Cause::ReadOnlyFolder:
        return QCoreApplication::translate("FileFailure", "папка доступна только для чтения");
    case Cause::ReadOnlyDisk:
        return QCoreApplication::translate("FileFailure", "диск доступен только для чтения");
    case Cause::NoSpace:
        return QCoreApplication::translate("FileFailure", "на диске нет места");
    case Cause::FileSizeLimit:
        return QCoreApplication::translate("FileFailure", "файл превышает допустимый размер");
    case Cause::Locked:
        return QCoreApplication::translate("FileFailure", "файл заблокирован другой программой");
    case Cause::Empty:
        return QCoreApplication::translate("FileFailure", "файл пуст");
    case Cause::NameTooLong:
        return QCoreApplication::translate("FileFailure", "имя файла длиннее, чем допускает система");
    case Cause::InputOutputError:
        return QCoreApplication::translate("FileFailure", "ошибка ввода-вывода");
    case Cause::DamagedDatabase:
        return QCoreApplication::translate("FileFailure",
                                           "файл повреждён или не является базой данных SQLite");
    // These causes have no wording of their own and use the stored text. Without a default label,
    // a compiler that checks enum switches can point out a cause added later.
    case Cause::MissingContent:
    case Cause::UnusableValue:
    case Cause::UnfinishedChange:
    case Cause::UnusableTemporaryFolder:
    case Cause::Unknown:
        break;
    }
    // "Disk error." followed by a line feed becomes "Disk error", since lines() sets its own point
    // after the reason. Just one point is dropped.
    QString text = _text.trimmed();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QStringList FileFailure::lines(Shown shown) const
{
    if (isNull())
        return QStringList();
    // The path is put in its display form for a box alone; text on a stream must keep it exact.
    QString const path = shown == Shown::InABox ? PathDisplay::wrappable(_path) : _path;
    QStringList result{QCoreApplication::translate("FileFailure", "Файл: %1").arg(path)};
    QString const why = reason();
    if (!why.isEmpty())
        result << QCoreApplication::translate("FileFailure", "Причина: %1.").arg(why);
    if (!_keptCopy.isEmpty())
        result << keptCopyLine(shown == Shown::InABox ? PathDisplay::wrappable(_keptCopy) : _keptCopy);
    return result;
}

QString FileFailure::summary() const
{
    QString const why = reason();
    // A full disk for /a.db reads "/a.db: на диске нет места"; without a reason the path stands
    // alone.
    QString const line = why.isEmpty() ? _path : _path + QStringLiteral(": ") + why;
    return _keptCopy.isEmpty() ? line : line + QStringLiteral("; ") + keptCopyLine(_keptCopy);
}
