#pragma once

#include <QString>

#include <memory>

class Device;

// The controllers of one target id found over USB, with a one-line description of each, from
// which one is connected by index. The library keeps a single static list, and every enumeration
// (another `DeviceList`, a serial-port look-up or connection) replaces it: a list of an earlier
// enumeration then counts no controllers and leaves the library's list alone.
//
// GUI thread only; every library call is made under `DeviceLibraryLock`.
class DeviceList {
public:
    static std::unique_ptr<DeviceList> create(unsigned short targetId);

    explicit DeviceList(unsigned short targetId);
    ~DeviceList();
    DeviceList(DeviceList const&) = delete;
    DeviceList& operator=(DeviceList const&) = delete;

    unsigned count() const;
    // Empty for an index that is not below the count.
    QString description(unsigned index) const;
    // Throws `Device::ExceptionDeviceError` for an index that is not below the count.
    std::unique_ptr<Device> connect(unsigned index) const;

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};
