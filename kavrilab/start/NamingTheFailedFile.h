#pragma once

#include "filefailure/FileFailureCarrier.h"

#include <exception>
#include <stdexcept>
#include <string>

// Runs a command's work. All the command line shows of a failure is its text, so the failure of a
// file ends the command with its own text followed by the file and the system's reason:
// "kfd file IO error (/plant/out.kfd: the file is read-only)".
template <class Work>
void namingTheFailedFile(Work&& work)
{
    try {
        work();
    } catch (std::exception const& e) {
        auto const* failed = dynamic_cast<FileFailureCarrier const*>(&e);
        if (!failed || failed->fileFailure().isNull())
            throw;
        throw std::runtime_error(std::string(e.what()) + " (" +
                                 failed->fileFailure().summary().toStdString() + ")");
    }
}
