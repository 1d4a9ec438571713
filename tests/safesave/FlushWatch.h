#pragma once

#include <functional>
#include <string>

// While alive, every fsync(2) of this process is shown to `seen` once the file or folder is
// flushed: the path /proc names for its descriptor. Where `seen` answers an error number, the
// flush fails with it, as on a network or thin-provisioned disk that tells a lost write only at
// the flush. The test program's own fsync stands in for the C library's, which it calls; nothing
// in the code under test knows of it. One watch at a time.
class FlushWatch {
public:
    explicit FlushWatch(std::function<int(std::string const& path)> seen);
    ~FlushWatch();
    FlushWatch(FlushWatch const&) = delete;
    FlushWatch& operator=(FlushWatch const&) = delete;
};
