/*
 * One process-wide recursive mutex is locked on construction and unlocked on destruction.
 */
#include "device/DeviceLibraryLock.h"

DeviceLibraryLock::DeviceLibraryLock()
{
    mutex().lock();
}

DeviceLibraryLock::~DeviceLibraryLock()
{
    mutex().unlock();
}

QRecursiveMutex& DeviceLibraryLock::mutex()
{
    static QRecursiveMutex libraryMutex;
    return libraryMutex;
}
