#pragma once

#include "filefailure/FileFailureCarrier.h"

#include <stdexcept>
#include <string>
#include <utility>

// A failure of the settings database, with what it tells about the stored settings: settings that
// are there but could not be read must not be written over, while a file that holds none, or is
// no database at all, can be started afresh. It names the file and the reason (the file failure),
// so that a box can tell the user what to mend.
class ConfigDbError : public std::runtime_error, public FileFailureCarrier {
public:
    enum class Cause {
        // Nothing is known about the stored settings: the file is locked by another program, or
        // cannot be opened or read.
        Failed,
        // There are no stored settings: no "config" file, or one without the table or its row.
        NoDocument,
        // The "config" file is no SQLite database, or SQLite finds it malformed; every write to
        // it fails as well.
        Damaged,
        // The file is a database with a table Config, but the table has no column Value: whatever
        // it holds, a save would drop it.
        UnusableTable,
    };

    ConfigDbError(Cause cause, std::string const& what, FileFailure failure)
        : std::runtime_error(what)
        , FileFailureCarrier(std::move(failure))
        , _cause(cause)
    {
    }

    Cause cause() const { return _cause; }

private:
    Cause _cause;
};
