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
// read throws ExceptionFileReading; a device type the library knows no target for throws
// Exception.
int deviceTypeOfKvxFile(QString const& kvxPath);

// Builds the uploader; every failure throws.
void make(MakeParameters const& parameters);

// The maker dialog keeps paths with "/" and shows them with the platform's separators.
QString pathFromLineEdit(QLineEdit* edit);
void setLineEditPath(QLineEdit* edit, QString const& path);

} // namespace Sfx
