#pragma once

#include "FileKinds.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Bounds the wait of code that opens or reads the named pipe at `path` though it should refuse it:
// once the case has gone on for `bound`, and then every 200 ms, a writer comes and goes at once, so
// that a reader waiting in its open or its read meets the end of the pipe. The case then fails on
// what the code did instead of holding the run.
class PipeWaitLimit {
public:
    explicit PipeWaitLimit(QString path, std::chrono::milliseconds bound = std::chrono::seconds(5))
        : watch([this, path, bound] {
            std::unique_lock<std::mutex> lock(mutex);
            std::chrono::milliseconds wait = bound;
            while (!over.wait_for(lock, wait, [this] { return ended; })) {
                namedPipeHasAReader(path);
                wait = std::chrono::milliseconds(200);
            }
        })
    {
    }
    ~PipeWaitLimit()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ended = true;
        }
        over.notify_one();
        watch.join();
    }
    PipeWaitLimit(PipeWaitLimit const&) = delete;
    PipeWaitLimit& operator=(PipeWaitLimit const&) = delete;

private:
    std::mutex mutex;
    std::condition_variable over;
    bool ended = false;
    std::thread watch;
};
