#pragma once

#include "SafeSave.h"

#include <cstddef>
#include <string>

// The road of a safe save whose rename is refused: the new content is written into the target
// itself. A complete copy of the old content is kept beside the target (made from `copyTemplate`,
// a path for mkstemp(3)) until the new content has been written and read back; any failure before
// that puts the old content back and removes the copy, or, where even that fails, leaves the copy,
// the one whole old content there is. A target that did not exist is removed again after a failure.
class InPlaceWrite {
public:
    static bool replace(std::string const& target, std::string const& copyTemplate, char const* bytes,
                        std::size_t size, unsigned newFileMode, SafeSave::Failure* failure);
};
