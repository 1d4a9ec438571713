#pragma once

#include <QString>
#include <QStringList>

// Which file a read or a write failed on and the system's reason, told beside the fixed text of
// the failure so that the user knows what to mend: a read-only file or folder, a full disk, a
// folder that is gone, a database another program holds locked. The reason is found when the
// failure happens: from the error number of a failed write, or by looking at the file and its
// folder after a failed open. Where a save of the file was cut on its in-place road, the failure
// also names the copy of the old content that the save left beside the file (SafeSave::keptCopyOf).
class FileFailure {
public:
    enum class Cause {
        // Nothing found; the system's own text, when there is one, says what is known.
        Unknown,
        NoSuchFile,
        NoSuchFolder,
        IsAFolder,
        // The path names no regular file, which a reader could wait on for good: a named pipe
        // holds its reader until a writer comes, a socket and a device are no files at all.
        IsANamedPipe,
        IsASocket,
        IsADevice,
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
        // The disk failed a read or a write.
        InputOutputError,
        // SQLite finds the file malformed, or takes it for no database.
        DamagedDatabase,
        // A database that lacks a table, a column or a row the program reads; the text says which.
        MissingContent,
        // A value of a database that is not what the program reads it as; the text says where.
        UnusableValue,
        // A change another program left unfinished beside a database (a journal to roll back, a
        // write-ahead log to read), which a reader without the right to write cannot take in; the
        // text names the file that holds it.
        UnfinishedChange,
        // The folder TMPDIR names takes no temporary file; the text says why, with TMPDIR's value.
        UnusableTemporaryFolder,
    };

    // No file named: the failure is not one of a file.
    FileFailure() = default;
    // `text` says what the cause leaves open: the system's own text where the cause is unknown,
    // what is missing or unusable in a database's content; a cause with a text of its own ignores it.
    FileFailure(QString path, Cause cause, QString text = QString());

    // A file that could not be read: it could not be opened, or it opened and holds nothing.
    static FileFailure ofReading(QString const& path);
    // A file that could not be opened or written: `error` is the error number of the failed call,
    // 0 when there is none to trust; `systemText` is the device's own text.
    static FileFailure ofWriting(QString const& path, int error, QString const& systemText);
    // The cause an error number tells by itself (a full disk, a size limit, a read-only disk).
    static Cause causeOfError(int error);
    // What `path` names where that is no regular file: a folder, a named pipe, a socket or a
    // device, a link followed to what it names; Unknown for a regular file and for nothing there.
    // It only looks at the path: nothing is opened, which would hold a reader of a named pipe and
    // could set a device going.
    static Cause causeOfKind(QString const& path);

    // This failure where its cause is known, else the failure of the same file for `cause`, told
    // with `text`.
    FileFailure orElse(Cause cause, QString const& text = QString()) const;

    // The same failure, of the file at `path`: for a device that does not know its path.
    FileFailure at(QString const& path) const;

    bool isNull() const { return _path.isEmpty(); }
    QString const& path() const { return _path; }
    Cause cause() const { return _cause; }
    // The copy of the file's old content that a cut save left beside it; empty when none is there.
    QString const& keptCopy() const { return _keptCopy; }

    // The reason in the language in use, without a final point: the cause's text, else the
    // failure's text; empty when neither is known.
    QString reason() const;
    // Where the lines of a failure are read: in a message box, whose path is shown in its display
    // form (PathDisplay), or as text on a stream, whose path is as given.
    enum class Shown { InABox, AsText };
    // The lines a message box adds below its own text: the file, when known the reason, and the
    // copy of its old content where one is kept.
    QStringList lines(Shown shown = Shown::InABox) const;
    // The file, when known the reason, and a kept copy on one line, for a line of text such as an
    // error stream's.
    QString summary() const;

private:
    // The failure of the file at `path`, with the copy of its old content a cut save left beside it.
    static FileFailure besideItsKeptCopy(QString const& path, Cause cause, QString const& text);

    QString _path;
    Cause _cause = Cause::Unknown;
    QString _text;
    QString _keptCopy;
};
