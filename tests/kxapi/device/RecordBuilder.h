/*
 * Assembles a device record through chained little-endian setters, starting from all zeros;
 * build() returns a copy, so the builder can go on to further variants.
 */
#pragma once

#include "kxapi/api/device/device_record.h"
#include "kxapi/api/device/le_bytes.h"

#include <cstddef>
#include <cstdint>

// Builds device records field by field for the getter and text tests.
class RecordBuilder {
public:
    RecordBuilder& u16(std::size_t offset, std::uint16_t value)
    {
        kxapi::put_le16(record.bytes + offset, value);
        return *this;
    }
    RecordBuilder& u32(std::size_t offset, std::uint32_t value)
    {
        kxapi::put_le32(record.bytes + offset, value);
        return *this;
    }
    RecordBuilder& fill(std::uint8_t value)
    {
        // Overwrites fields set earlier, so call it first; bytes from kKeptSize on stay untouched.
        for (std::size_t i = 0; i < kxapi::descriptor::kKeptSize; ++i)
            record.bytes[i] = value;
        return *this;
    }
    kxapi_device build() const { return record; }

private:
    kxapi_device record{};
};
