#pragma once

#include "Device.h"

#include <vector>

// Decodes the records the controller sends on the terminal channel: a header byte (type in bits
// 0 to 3, n in bits 4 to 7) and 2n more bytes. Only frame records (type 1) carry anything to show.
//
// The controller's bytes are not trusted: the count is clamped to the 128-byte buffer, a record
// that runs past the received bytes (or a frame record too short for its fixed fields) is skipped,
// and at most eight data bytes are taken, never more than the record holds.
class FrameRecordDecoder {
public:
    static constexpr quint32 kBufferSize = 128;
    static constexpr int kMaxDataBytes = 8;

    struct FrameRecord {
        bool busError = false;
        bool busOverflow = false;
        bool usbOverflow = false;
        bool transmitToggle = false;
        // The record carries status bits only, no frame to show.
        bool statusOnly = false;
        Device::Frame frame;
    };

    struct Result {
        // Records of every type that lie within the received bytes.
        quint64 records = 0;
        // The frame records among them, in order.
        std::vector<FrameRecord> frames;
    };

    static Result decode(quint8 const* bytes, quint32 length);
};
