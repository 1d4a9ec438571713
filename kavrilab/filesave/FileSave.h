#pragma once

#include "filefailure/FileFailureCarrier.h"
#include "safesave/SafeSave.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <utility>

// Every file the programs write whole goes through here: diagrams, pictures, exported parameters,
// the bus monitor's log and its settings, and the association files. The file is replaced through
// the one safe save (safesave/SafeSave.h): beside the target, renamed over it once on the disk,
// its mode kept; a failure leaves the old file whole and nothing beside it, and names the file and
// the system's reason. Where the rename is refused (a file mounted over the target, another user's
// file in a sticky folder) the content is written into the file itself, with a copy of the old
// content beside it while it is written: a failure that cannot put the old content back leaves
// that copy and names it, as every later failure of the file does until a save of it succeeds. A
// path that names a named pipe, a socket or a device is refused, told as what it is, and left as
// it is. The path reaches the file system as its bytes.
class FileSave {
public:
    class Exception : public std::exception, public FileFailureCarrier {
    public:
        Exception(SafeSave::Step step, FileFailure failure)
            : FileFailureCarrier(std::move(failure))
            , _step(step)
        {
        }
        char const* what() const noexcept override { return "failed to save file"; }
        SafeSave::Step step() const { return _step; }

    private:
        SafeSave::Step _step;
    };

    // Replaces the file at `path` by `bytes`; a new file gets the mode a created file gets. Throws
    // `Exception`, naming `path` and the reason.
    static void write(QString const& path, QByteArray const& bytes);
};
