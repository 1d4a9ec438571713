#pragma once

#include "StubPayload.h"

#include "kxapi/api/device/device_record.h"

#include <functional>
#include <string>

namespace kxsfx {

// One upload: the payload loaded again from the stub's file, the parameter values put in front of
// the diagram, the controller confirmed to be the one the search found, then the firmware (skipped in fast mode when the device already holds the same,
// completely written) and the diagram written to the connected device. Every progress report, the
// sequence's own ones included, goes through `report`; its false answer stops the upload after the
// block being written.
class UploadSequence {
public:
    enum class Outcome { Finished, Cancelled, NoRom, Failed };

    struct Request {
        StubPayload::Values values{};
        bool hasRows = false;
        unsigned largestId = 0;
        bool fast = false;
    };

    using Report = std::function<bool(int percent)>;

    UploadSequence(StubPayload& payload, std::string selfPath, Report report);

    Outcome run(kxapi_device& device, Request const& request);

private:
    static bool progressCallback(std::intptr_t self, std::int32_t percent);
    bool reported(int percent);
    bool writeAll(kxapi_device& device, Request const& request);
    // Whether the device found by the search is still the one that answers: it holds our session
    // and is of the model and serial number found. A serial port stays open when its cable is moved
    // to another controller, which would take the writes meant for the first. Refreshes the record.
    bool sameController(kxapi_device& device);
    bool writeFirmware(kxapi_device& device);
    bool writeDiagram(kxapi_device& device, bool flag);

    StubPayload& payload;
    std::string selfPath;
    Report report;
};

} // namespace kxsfx
