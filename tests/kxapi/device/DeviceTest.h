#pragma once

#include "tests/kxapi/device/EmulatedDevices.h"

#include <gtest/gtest.h>

// Base of the device tests: the emulated controllers in place of the system's, with a fresh device
// table before and after every test.
class DeviceTest : public ::testing::Test, protected EmulatedDevices {
protected:
    void SetUp() override { install(); }
    void TearDown() override { uninstall(); }
};
