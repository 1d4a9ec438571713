#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

// The names of the files a safe save makes beside its target, in the target's folder: the new
// content "<stem>.<pid>.<number>.partial" until it is renamed over the target, and the complete
// copy of the old content "<stem>.<pid>.<number>.old" that the in-place road keeps while it
// writes into the target (written as a partial and renamed so once whole, so that a copy under
// that name is always whole). The stem is the target's name where the
// longest of these names still fits the folder's name limit; a longer name is cut at a character
// boundary and ends with "~" and a digest of the whole name, so that the names of two targets
// never meet and the next save of the same target finds exactly what a killed one left.
class SideName {
public:
    // The most a partial's or a copy's name adds to its stem: ".", a process id, ".", a number,
    // ".partial".
    static constexpr std::size_t longestSuffix = 1 + 10 + 1 + 10 + 8;

    // The stem of the files beside a target named `name` in a folder whose names hold at most
    // `nameMax` bytes.
    static std::string stem(std::string const& name, std::size_t nameMax);

    static std::string partial(std::string const& stem, pid_t owner, unsigned number);

    // The process whose save made `entry`, the name of a partial of `stem`; 0 when it is none.
    static pid_t partialOwner(std::string const& entry, std::string const& stem);

    // The copy of the old content that the partial `partial` (a path or a name) becomes.
    static std::string copyOfPartial(std::string const& partial);

    // The process whose save made `entry`, a copy of the old content of `stem`; 0 when it is none.
    static pid_t copyOwner(std::string const& entry, std::string const& stem);
};
