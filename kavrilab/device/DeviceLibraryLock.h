#pragma once

#include <QRecursiveMutex>

// The device library keeps its state in process globals without locks, and two threads call it:
// the GUI thread (device front, compilations) and the worker of a simulation run. Every call into
// the library is made while one of these is alive, so no two calls ever overlap. The lock is
// recursive so that a caller may hold it across a series of calls that each take it too.
//
// It is held across the progress reports of a controller write, which run the event loop. So it
// is always the first lock taken: code that needs it together with another lock (the simulator
// run's mutex) takes it before the other, and never waits for it while holding another lock.
class DeviceLibraryLock {
public:
    DeviceLibraryLock();
    ~DeviceLibraryLock();
    DeviceLibraryLock(DeviceLibraryLock const&) = delete;
    DeviceLibraryLock& operator=(DeviceLibraryLock const&) = delete;

private:
    static QRecursiveMutex& mutex();
};
