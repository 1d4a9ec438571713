#pragma once

#include "kxapi/api/device/device_record.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kxsfx {

// What one device search came to, with the status text it shows.
struct SearchOutcome {
    enum class Kind { NotConnected, Multiple, ConnectionError, Ready };

    Kind kind = Kind::NotConnected;
    // ConnectionError: the error code shown.
    unsigned code = 0;
    // Ready: what the text tells of the device.
    bool maskedId = false;
    std::uint32_t serial = 0;
    std::uint16_t vendor = 0;
    bool hasFirmware = false;

    QString text(bool russian) const;
};

// Finds the one controller of the payload's target: over USB among the maker's HID devices (the
// others are closed), or on the serial port the user chose. A ready search replaces the connected
// device record, which the uploads write; any other outcome keeps the old record (the window
// disables uploading then).
class DeviceSearch {
public:
    explicit DeviceSearch(int target);

    // The search; when it asks for renumbering, every device is given a new session and the search
    // runs once more. `port` is the chosen serial port (0: none), unused for USB targets.
    SearchOutcome connect(unsigned port);

    kxapi_device* device() const { return connected.get(); }
    bool isSerial() const;

private:
    struct RecordFree {
        void operator()(kxapi_device* record) const { kxapi::device_record_free(record); }
    };
    using Record = std::unique_ptr<kxapi_device, RecordFree>;

    SearchOutcome find(unsigned port, bool& renumber);
    SearchOutcome findSerial(unsigned port);
    SearchOutcome findUsb(bool& renumber);
    SearchOutcome ready(Record record);

    int target;
    Record connected;
};

} // namespace kxsfx
