#pragma once

#include "SafeSave.h"

#include <cstddef>
#include <string>

class TargetFolder;

// The road of a safe save whose rename is refused: the new content is written into the target
// itself. First a complete copy of the old content is made beside the target, flushed, and only
// then named as a copy (SideName: "<name>.<pid>.<number>.old"), so that from before the target is
// first cut until its new content has been written and read back, the old content is whole in
// that copy. A failure puts the old content back and removes the copy, or, where even that fails,
// leaves the copy, which the failure's box then names (SafeSave::keptCopyOf). A process killed on
// this road leaves the target whole (old or new) or cut, and the copy beside it: the next save
// of the target that succeeds removes it, and until then every failure shown for the target names
// it. A target that did not exist is removed again after a failure.
class InPlaceWrite {
public:
    static bool replace(std::string const& target, TargetFolder const& folder, char const* bytes,
                        std::size_t size, unsigned newFileMode, SafeSave::Failure* failure);
};
