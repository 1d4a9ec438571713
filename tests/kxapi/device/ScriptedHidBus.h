#pragma once

#include "kxapi/api/device/HidBus.h"
#include "kxapi/api/device/controller_ids.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

// One HID device whose answers a test writes byte by byte, and which keeps every report sent to it:
// for the exact bytes on the wire and for damaged replies the emulator does not make.
class ScriptedHidBus : public kxapi::HidBus {
public:
    struct Script {
        std::vector<std::vector<std::uint8_t>> sent;
        // Each read takes the next reply; an empty reply, or none left, makes the read fail.
        std::deque<std::vector<std::uint8_t>> replies;
        int sendFailures = 0;
        int reads = 0;
    };

    std::shared_ptr<Script> script = std::make_shared<Script>();

    std::vector<std::string> devicePaths() override { return {"scripted-hid"}; }
    std::unique_ptr<kxapi::HidDevice> open(std::string const&) override
    {
        return std::make_unique<Device>(script);
    }

    class Device : public kxapi::HidDevice {
    public:
        explicit Device(std::shared_ptr<Script> script)
            : script(std::move(script))
        {
        }
        std::uint16_t vendorId() override { return kxapi::kControllerVendorId; }
        std::uint16_t productId() override { return kxapi::kControllerProductId; }
        std::string manufacturer() override { return kxapi::kControllerManufacturer; }
        bool sendFeature(std::uint8_t const* report, std::size_t length) override
        {
            if (script->sendFailures > 0) {
                --script->sendFailures;
                return false;
            }
            script->sent.emplace_back(report, report + length);
            return true;
        }
        int getFeature(std::uint8_t* report, std::size_t length) override
        {
            ++script->reads;
            if (script->replies.empty())
                return -1;
            std::vector<std::uint8_t> reply = std::move(script->replies.front());
            script->replies.pop_front();
            if (reply.empty())
                return -1;
            std::copy(reply.begin(), reply.begin() + static_cast<long>(std::min(reply.size(), length)),
                      report);
            return static_cast<int>(reply.size());
        }

    private:
        std::shared_ptr<Script> script;
    };
};
