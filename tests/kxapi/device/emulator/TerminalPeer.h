#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// What sits behind an emulated controller's terminal channel in place of the loopback: it takes
// the bytes the host sends and answers the host's reads for terminal data.
class TerminalPeer {
public:
    virtual ~TerminalPeer() = default;

    virtual void received(std::vector<std::uint8_t> const& bytes) = 0;
    // The bytes of the next terminal frame (at most 128), or none: the read then sees an idle
    // report.
    virtual std::optional<std::vector<std::uint8_t>> nextFrame() = 0;
};
