#pragma once

#include "filefailure/FileFailure.h"

#include <utility>

// The part of an exception that tells which file failed and why, beside its fixed `what()` text.
// Whoever knows the path first sets it; the edge that shows the failure reads it.
class FileFailureCarrier {
public:
    FileFailureCarrier() = default;
    explicit FileFailureCarrier(FileFailure failure)
        : _fileFailure(std::move(failure))
    {
    }

    FileFailure const& fileFailure() const { return _fileFailure; }

    // Names `path` as the failed file unless a file is named already.
    void locate(QString const& path)
    {
        if (_fileFailure.isNull())
            _fileFailure = _fileFailure.at(path);
    }

private:
    FileFailure _fileFailure;
};

// Runs `work` and gives back what it gives; a failure out of it that names no file yet names
// `path`, the file whose content `work` reads.
template <class Work>
decltype(auto) locatingFailuresAt(QString const& path, Work&& work)
{
    try {
        return work();
    } catch (FileFailureCarrier& e) {
        e.locate(path);
        throw;
    }
}
