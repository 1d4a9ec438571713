#pragma once

#include "TemporaryStream.h"

#include <cstdio>
#include <string>

namespace kxapi::test {

// A temporary stream standing in for the caller's log, read back as text.
class LogCapture {
public:
    LogCapture()
        : stream(openTemporaryStream())
    {
    }
    ~LogCapture()
    {
        if (stream)
            std::fclose(stream);
    }
    LogCapture(LogCapture const&) = delete;
    LogCapture& operator=(LogCapture const&) = delete;

    std::FILE* file() const { return stream; }

    std::string text() const
    {
        std::fflush(stream);
        std::rewind(stream);
        std::string result;
        for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream))
            result += static_cast<char>(c);
        return result;
    }

private:
    std::FILE* stream;
};

} // namespace kxapi::test
