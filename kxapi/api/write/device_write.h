#pragma once

#include "kxapi/api/device/device_record.h"
#include "kxapi/api/kvx/kvx_image.h"
#include "kxapi/api/sfx/diagram_image.h"

// Writing a controller's two program areas: a descriptor announces the image, 256-byte blocks
// follow (two 128-byte halves, then a commit), a finalize closes the area. Progress goes through
// the running export's callback: 10 when the image is ready, 20, a rising series below 80, 90
// and 100.
namespace kxapi {

// The firmware engine: the image [start, start + length) with host flag `flag`.
bool write_firmware_image(kxapi_device& record, kxapi_kvx_image const& firmware, bool flag);
// The data engine: the diagram image with host flag `flag`.
bool write_data_image(kxapi_device& record, kxapi_diagram_image const& diagram, bool flag);

// Loads a kvx file and writes it; firmware for another device type is refused before anything is
// sent.
bool device_write_firmware(kxapi_device* record, char const* kvxPath);
// Compiles a diagram file for its own target into an image prefilled for the device's target and
// writes it.
bool device_write_diagram(kxapi_device* record, char const* kfdPath, bool optimise);
// Compiles a diagram file (optimised) and prints its image to the log stream instead of writing.
bool device_show_diagram(kxapi_device* record, char const* kfdPath);
// Writes the firmware and, when there is one, the diagram of the loaded uploader.
bool device_write_all(kxapi_device* record);
// Writes the diagram of the loaded uploader.
bool device_write_uploader_diagram(kxapi_device* record);

} // namespace kxapi
