#pragma once

#include <QString>

class QLineEdit;

// The uploader maker over the device library: an uploader is a copy of the kxsfx stub with the
// system software, the compiled diagram and the parameters text appended.
namespace Sfx {

// One uploader to build. Paths are passed on as they stand (a relative one is taken from the
// current directory); an empty kfd or parameters path leaves the diagram or the parameters out.
struct MakeParameters {
    bool optimise = false;
    QString kvx;
    QString kfd;
    QString parameters;
    QString stub;
    // Written anew; an existing file is replaced.
    QString sfx;
};

// Returns for the library's no-error code, else throws the exception of the code.
void throwOnError(int code);

// The target number (1 to 24) the system-software file is made for. A file the library cannot
// read throws ExceptionFileReading, naming the file and, where the file or its folder shows it,
// the reason; a device type the library knows no target for throws Exception. A path that names
// a folder, a named pipe, a socket or a device is refused so, with its kind, without being opened.
int deviceTypeOfKvxFile(QString const& kvxPath);

// Builds the uploader; every failure throws. A failure of a file names it: a file that cannot be
// read (ExceptionFileReading; an input that names no regular file is refused before anything is
// opened), the uploader when it cannot be written (ExceptionFileWriting, with
// the system's reason: a full disk, a read-only file or folder, a folder that is gone ...) or when
// it names one of the files it is made of (ExceptionOutputIsInput). An uploader that was there
// stays whole after any failure.
void make(MakeParameters const& parameters);

// The maker dialog keeps paths with "/" and shows them with the platform's separators.
QString pathFromLineEdit(QLineEdit* edit);
void setLineEditPath(QLineEdit* edit, QString const& path);

} // namespace Sfx
