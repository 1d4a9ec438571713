/*
 * Reads the target number from a kvx file without needing a device. A new image is created, loaded
 * and asked for its target, and each step that fails returns its own code. *target is written only
 * on success, and the unique_ptr frees the image on every way out.
 */
#include "kxapi/api/kvx/kvx_load.h"
#include "kxapi/api/kxapi2.h"
#include "kxapi/api/library_state.h"

#include <memory>

using namespace kxapi::api;

// Answers its own outcome: 0, or the code of this call's failure, never an earlier call's.
int kxapi2_device_type_get_from_kvx_file(int32_t* target, char const* kvx_path)
{
    return run_guarded([&] {
        std::unique_ptr<kxapi::kxapi_kvx_image> image = kxapi::kvx_image_new();
        if (!image)
            return code_of(kxapi_error::memory);
        if (!kxapi::kvx_load(*image, kvx_path))
            return code_of(kxapi_error::file_read);
        int const number = kxapi::kvx_target(*image);
        // Zero stands for no target, so it becomes an error and never reaches *target.
        if (number == 0) {
            fail(kxapi_error::unknown_target);
            return code_of(kxapi_error::unknown_target);
        }
        *target = number;
        return code_of(kxapi_error::no_error);
    });
}
