#include "device/DeviceListing.h"

namespace {

// GUI thread only, like every caller of the device front.
unsigned deviceListingNumber = 0;

} // namespace

unsigned DeviceListing::current()
{
    return deviceListingNumber;
}

unsigned DeviceListing::begin()
{
    return ++deviceListingNumber;
}
