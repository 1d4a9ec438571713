#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <vector>

// The one bus interface controller (device type 0x200), reached through the device library's
// terminal channel only: bit-rate mode and identifier filter requests, frame requests, and the raw
// terminal data the controller received. Every request returns true exactly when the library
// reported no error; codes are not told apart.
class Device {
public:
    // One CAN or LIN frame.
    struct Frame {
        bool rtr = false;
        bool eff = false;
        quint32 id = 0;
        QByteArray data;
    };

    // The open controller, or empty when there is none, or more than one, or it would not connect.
    static std::unique_ptr<Device> openInterface();

    Device(Device const&) = delete;
    Device& operator=(Device const&) = delete;
    // Disconnects every device the library has open and releases the record.
    ~Device();

    bool setBusMode(quint32 mode, bool option, quint8 enable, bool lin);
    // One clear request, then one add request per filter, batched into frames of up to 128 bytes.
    bool setBusFilters(std::vector<quint32> const& filters);
    bool sendFrame(Frame const& frame);
    // `buffer` holds 128 bytes and *length is 128; on success *length is the count of valid bytes.
    bool getTerminal(void* buffer, quint32* length);

private:
    struct Impl;

    Device();
    bool putTerminal(void const* request, quint32* length, bool more);

    std::unique_ptr<Impl> impl;
};
