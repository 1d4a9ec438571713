#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A C stream whose text a test can read back: stands in for the log stream given to the library.
class LogCapture {
public:
    LogCapture() { stream_ = open_memstream(&buffer, &size); }
    ~LogCapture()
    {
        std::fclose(stream_);
        std::free(buffer);
    }
    LogCapture(LogCapture const&) = delete;
    LogCapture& operator=(LogCapture const&) = delete;

    std::FILE* stream() { return stream_; }
    std::string text()
    {
        std::fflush(stream_);
        return std::string(buffer, size);
    }

private:
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream_;
};
