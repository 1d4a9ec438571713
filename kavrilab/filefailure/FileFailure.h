#pragma once

#include <QString>
#include <QStringList>

// Which file a read or a write failed on and the system's reason, told beside the fixed text of
// the failure so that the user knows what to mend: a read-only file or folder, a full disk, a
// folder that is gone, a database another program holds locked. The reason is found when the
// failure happens: from the error number of a failed write, or by looking at the file and its
// folder after a failed open.
class FileFailure {
public:
    enum class Cause {
        // Nothing found; the system's own text, when there is one, says what is known.
        Unknown,
        NoSuchFile,
        NoSuchFolder,
        IsAFolder,
        NotAFolder,
        NotReadable,
        ReadOnlyFile,
        ReadOnlyFolder,
        ReadOnlyDisk,
        NoSpace,
        FileSizeLimit,
        Locked,
        // The file opened but holds nothing.
        Empty,
        // The name of the file is longer than the file system takes.
        NameTooLong,
    };

    // No file named: the failure is not one of a file.
    FileFailure() = default;
    FileFailure(QString path, Cause cause, QString systemText = QString());

    // A file that could not be read: it could not be opened, or it opened and holds nothing.
    static FileFailure ofReading(QString const& path);
    // A file that could not be opened or written: `error` is the error number of the failed call,
    // 0 when there is none to trust; `systemText` is the device's own text.
    static FileFailure ofWriting(QString const& path, int error, QString const& systemText);
    // The cause an error number tells by itself (a full disk, a size limit, a read-only disk).
    static Cause causeOfError(int error);

    // The same failure, of the file at `path`: for a device that does not know its path.
    FileFailure at(QString const& path) const;

    bool isNull() const { return _path.isEmpty(); }
    QString const& path() const { return _path; }
    Cause cause() const { return _cause; }

    // The reason in the language in use, without a final point: the cause's text, else the
    // system's text; empty when neither is known.
    QString reason() const;
    // The lines a message box adds below its own text: the file and, when known, the reason.
    QStringList lines() const;
    // The file and, when known, the reason on one line, for a line of text such as an error stream's.
    QString summary() const;

private:
    QString _path;
    Cause _cause = Cause::Unknown;
    QString _systemText;
};
