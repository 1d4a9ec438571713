#pragma once

#include "kxapi/api/device/SerialBus.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

// A serial port whose incoming bytes a test writes chunk by chunk, and which keeps what was
// written to it.
class ScriptedSerialBus : public kxapi::SerialBus {
public:
    struct Script {
        std::vector<std::uint8_t> written;
        // Each read takes the next chunk: an empty chunk is a read that found nothing, nullopt a read
        // that failed; none left reads nothing.
        std::deque<std::optional<std::vector<std::uint8_t>>> chunks;
        // How many bytes a write takes at most (a port that drops the rest); -1: all.
        long writeLimit = -1;
        int reads = 0;
    };

    std::shared_ptr<Script> script = std::make_shared<Script>();
    std::string openedPath;

    std::unique_ptr<kxapi::SerialLine> open(std::string const& path) override
    {
        openedPath = path;
        return std::make_unique<Line>(script);
    }

    class Line : public kxapi::SerialLine {
    public:
        explicit Line(std::shared_ptr<Script> script)
            : script(std::move(script))
        {
        }
        long write(std::uint8_t const* bytes, std::size_t length) override
        {
            long taken = script->writeLimit < 0 ? static_cast<long>(length)
                                                : std::min(script->writeLimit, static_cast<long>(length));
            script->written.insert(script->written.end(), bytes, bytes + taken);
            return taken;
        }
        long read(std::uint8_t* bytes, std::size_t length) override
        {
            ++script->reads;
            if (script->chunks.empty())
                return 0;
            if (!script->chunks.front()) {
                script->chunks.pop_front();
                return -1;
            }
            std::vector<std::uint8_t>& chunk = *script->chunks.front();
            std::size_t n = std::min(chunk.size(), length);
            std::copy(chunk.begin(), chunk.begin() + static_cast<long>(n), bytes);
            chunk.erase(chunk.begin(), chunk.begin() + static_cast<long>(n));
            if (chunk.empty() || n == 0)
                script->chunks.pop_front();
            return static_cast<long>(n);
        }

    private:
        std::shared_ptr<Script> script;
    };
};
