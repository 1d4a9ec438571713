/*
 * The device library's exported interface: diagram compilation, simulation, uploader packaging and
 * controller access. Usable from C and C++.
 *
 * Results: an action returns 0 on success and an error code otherwise; a write stopped by its
 * progress callback also returns 0 (the caller knows of the stop because its callback answered
 * false). A getter writes through its first argument and returns 0. Compare results with the
 * kxapi2_err_* functions, never with literal numbers.
 *
 * The library keeps process-wide state without locks: no two calls may run at the same time.
 */
#ifndef KXAPI_API_KXAPI2_H
#define KXAPI_API_KXAPI2_H

#include <stdint.h>
#include <stdio.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#if defined(_WIN32)
#define KXAPI2_EXPORT __declspec(dllexport)
#else
#define KXAPI2_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kxapi_device_list kxapi_device_list; /* the controllers found by one enumeration */
typedef struct kxapi_device kxapi_device;           /* one controller's 128-byte record */
typedef struct kxapi_sim kxapi_sim;                 /* one simulation run */
typedef struct kxapi_element kxapi_element;         /* a compiled block of a simulation run */
typedef struct kxapi_net_record kxapi_net_record;   /* a diagram node of a simulation run */

typedef struct kxapi_firmware_version {
    uint16_t raw;   /* the BCD word as the controller reports it */
    uint16_t major; /* decimal value of the high byte's two BCD digits */
    uint16_t minor; /* decimal value of the low byte's two BCD digits */
} kxapi_firmware_version;

/*
 * Progress of a long device operation: called with the caller's value, handed back unchanged, and
 * the percentage done. Answering false stops the operation.
 */
typedef bool (*kxapi_progress_fn)(intptr_t user_value, int32_t percent);

/* Initialisation. `log` receives the library's diagnostics; null keeps it silent. */
KXAPI2_EXPORT int kxapi2_init(FILE* log);

/* Error codes. */
KXAPI2_EXPORT int kxapi2_err_no_error(void);
KXAPI2_EXPORT int kxapi2_err_unknown(void);
KXAPI2_EXPORT int kxapi2_err_device_read(void);
KXAPI2_EXPORT int kxapi2_err_device_write(void);
KXAPI2_EXPORT int kxapi2_err_device_comp(void);
KXAPI2_EXPORT int kxapi2_err_file_read(void);
KXAPI2_EXPORT int kxapi2_err_file_write(void);
KXAPI2_EXPORT int kxapi2_err_kvx_comp(void);
KXAPI2_EXPORT int kxapi2_err_memory(void);
KXAPI2_EXPORT int kxapi2_err_sim(void);
KXAPI2_EXPORT int kxapi2_err_term(void);
KXAPI2_EXPORT int kxapi2_err_device_busy(void);
KXAPI2_EXPORT int kxapi2_err_device_enum(void);
KXAPI2_EXPORT int kxapi2_err_device_use(void);
KXAPI2_EXPORT int kxapi2_err_unknown_target(void);
KXAPI2_EXPORT int kxapi2_err_target_rom(void);
KXAPI2_EXPORT int kxapi2_err_target_ram(void);
KXAPI2_EXPORT int kxapi2_err_kfd_version(void);
KXAPI2_EXPORT int kxapi2_err_kxapi3(void);
KXAPI2_EXPORT int kxapi2_err_kvx_kfd_target(void);

/* Device list. */
KXAPI2_EXPORT int kxapi2_devices_create(kxapi_device_list** list, int target);
KXAPI2_EXPORT void kxapi2_devices_destroy(kxapi_device_list* list);
KXAPI2_EXPORT int kxapi2_devices_renum(void);
KXAPI2_EXPORT int kxapi2_device_count(int32_t* count, kxapi_device_list const* list);

/* Device records. */
KXAPI2_EXPORT int kxapi2_device_create(kxapi_device** device, kxapi_device_list const* list, int i);
KXAPI2_EXPORT int kxapi2_device_create_com(kxapi_device** device, unsigned port);
KXAPI2_EXPORT int kxapi2_device_com_available(bool* available, int target, unsigned port);
KXAPI2_EXPORT void kxapi2_device_destroy(kxapi_device* device);
KXAPI2_EXPORT int kxapi2_device_is_com(bool* is_com, unsigned target);
/*
 * The serial ports a user may choose, by number, in number order: the built-in ports with a UART,
 * the USB serial adapters plugged in, and every port KXAPI_COM<n> points at a character device.
 * Writes at most `capacity` numbers to `ports` and sets `count` to how many there are; fails with
 * kxapi2_err_device_enum when the device folder cannot be read.
 */
KXAPI2_EXPORT int kxapi2_device_com_ports(uint32_t* count, unsigned* ports, uint32_t capacity);
/*
 * How a user is shown serial port `port`: "COM<n>" with the device path the library opens for it
 * beside it ("COM7 (/dev/ttyS6)"), the name alone for a number that stands for no path. Writes at
 * most `capacity` bytes of the UTF-8 text to `label`, without a terminating zero, and sets `length`
 * to the text's length in bytes.
 */
KXAPI2_EXPORT int kxapi2_device_com_port_label(uint32_t* length, char* label, uint32_t capacity,
                                               unsigned port);
KXAPI2_EXPORT int kxapi2_device_cui_type(uint16_t* type, kxapi_device const* device);
KXAPI2_EXPORT int kxapi2_device_vid(int32_t* vid, kxapi_device const* device);
KXAPI2_EXPORT int kxapi2_device_serial(int32_t* serial, kxapi_device const* device);
KXAPI2_EXPORT int kxapi2_device_has_serial(bool* has_serial, kxapi_device const* device);
KXAPI2_EXPORT int kxapi2_device_firmware_version(kxapi_firmware_version* version, kxapi_device const* device);
KXAPI2_EXPORT int kxapi2_device_firmware_is_special(bool* special, kxapi_device const* device);
KXAPI2_EXPORT int kxapi2_device_has_firmware(bool* has_firmware, kxapi_device const* device);
KXAPI2_EXPORT int kxapi2_device_has_diagram(bool* has_diagram, kxapi_device const* device);
KXAPI2_EXPORT int kxapi2_device_has_diagram_available(bool* available, kxapi_device const* device);
KXAPI2_EXPORT int kxapi2_device_info_length(int32_t* length, kxapi_device const* device);
KXAPI2_EXPORT int kxapi2_device_info_text(char* text, kxapi_device const* device);
KXAPI2_EXPORT int kxapi2_device_description_length(int32_t* length, kxapi_device const* device);
KXAPI2_EXPORT int kxapi2_device_description_text(char* text, kxapi_device const* device);

/* Device actions. Paths are UTF-8. */
KXAPI2_EXPORT int kxapi2_device_connect(kxapi_device* device);
KXAPI2_EXPORT int kxapi2_device_disconnect(void);
KXAPI2_EXPORT int kxapi2_device_is_connected(bool* connected, kxapi_device* device);
KXAPI2_EXPORT int kxapi2_device_erase_firmware(kxapi_device* device);
KXAPI2_EXPORT int kxapi2_device_erase_diagram(kxapi_device* device);
KXAPI2_EXPORT int kxapi2_device_run(kxapi_device* device);
KXAPI2_EXPORT int kxapi2_device_term_put(kxapi_device* device, uint8_t const* source, uint32_t* length,
                                         int more);
KXAPI2_EXPORT int kxapi2_device_term_get(kxapi_device* device, uint8_t* buffer, uint32_t* length);
KXAPI2_EXPORT int kxapi2_device_write_firmware(kxapi_device* device, char const* kvx_path,
                                               intptr_t user_value, kxapi_progress_fn progress);
KXAPI2_EXPORT int kxapi2_device_write_diagram(kxapi_device* device, char const* kfd_path, intptr_t user_value,
                                              kxapi_progress_fn progress, int optimise);
KXAPI2_EXPORT int kxapi2_device_show_diagram(kxapi_device* device, char const* kfd_path);
KXAPI2_EXPORT int kxapi2_device_write_all(kxapi_device* device, intptr_t user_value,
                                          kxapi_progress_fn progress);
KXAPI2_EXPORT int kxapi2_device_type_get_from_kvx_file(int32_t* target, char const* kvx_path);

/*
 * Uploader packaging. Paths are UTF-8. kxapi2_sfx_make refuses an existing output that the caller
 * may not write; when it cannot write the output (kxapi2_err_file_write), errno holds the system's
 * error number of the call that failed (ENOSPC for a full disk ...), unless the output names one
 * of the inputs, which is refused without a system call failing.
 */
KXAPI2_EXPORT int kxapi2_sfx_make(char const* output_path, char const* stub_path, char const* kvx_path,
                                  char const* kfd_path, char const* parameters_path, int optimise);
KXAPI2_EXPORT int kxapi2_sfx_extract(int32_t* target, char const* uploader_path, char const** parameters);
KXAPI2_EXPORT int kxapi2_sfx_set_properties(uint32_t const values[16], uint32_t count);
KXAPI2_EXPORT int kxapi2_sfx_kvx_hash_eq(bool* equal, kxapi_device const* device);
KXAPI2_EXPORT int kxapi2_sfx_kfd_write(kxapi_device* device, intptr_t user_value, kxapi_progress_fn progress);

/* Simulator. The path is UTF-8. */
KXAPI2_EXPORT int kxapi2_sim_create(kxapi_sim** sim, char const* kfd_path, int unused, int32_t* created,
                                    bool optimise);
KXAPI2_EXPORT void kxapi2_sim_destroy(kxapi_sim* sim);
KXAPI2_EXPORT int kxapi2_sim_load(kxapi_sim* sim);
KXAPI2_EXPORT int kxapi2_sim_evaluate(kxapi_sim* sim);
KXAPI2_EXPORT int kxapi2_sim_reset(kxapi_sim* sim);
KXAPI2_EXPORT int kxapi2_sim_set_clock(kxapi_sim* sim, uint16_t ticks);
KXAPI2_EXPORT int kxapi2_sim_current_element_index(int32_t* index, kxapi_sim const* sim);
KXAPI2_EXPORT int kxapi2_sim_net_array_size(int32_t* size);
KXAPI2_EXPORT int kxapi2_sim_get_all_net_values(uint16_t* values, kxapi_sim const* sim);
KXAPI2_EXPORT int kxapi2_sim_get_net_value(int16_t* value, kxapi_sim const* sim, int32_t net);
KXAPI2_EXPORT int kxapi2_sim_set_net_value(kxapi_sim* sim, int32_t net, uint16_t value);
KXAPI2_EXPORT int kxapi2_sim_output_count(int32_t* count, kxapi_sim const* sim);
KXAPI2_EXPORT int kxapi2_sim_output_net_index(int32_t* net, kxapi_sim const* sim, int32_t i);
KXAPI2_EXPORT int kxapi2_sim_ram_percentage(int32_t* percent, kxapi_sim const* sim);
KXAPI2_EXPORT int kxapi2_sim_rom_percentage(int32_t* percent, kxapi_sim const* sim);
KXAPI2_EXPORT int kxapi2_sim_element_count(int32_t* count, kxapi_sim const* sim);
KXAPI2_EXPORT int kxapi2_sim_element(kxapi_element const** element, kxapi_sim const* sim, int32_t i);
KXAPI2_EXPORT int kxapi2_sim_element_node(kxapi_net_record const** node, kxapi_element const* element);
KXAPI2_EXPORT int kxapi2_sim_element_input_count(int32_t* count, kxapi_element const* element);
KXAPI2_EXPORT int kxapi2_sim_element_input_net_index(int32_t* net, kxapi_element const* element, int32_t i);
KXAPI2_EXPORT int kxapi2_sim_element_output_count(int32_t* count, kxapi_element const* element);
KXAPI2_EXPORT int kxapi2_sim_element_output_net_index(int32_t* net, kxapi_element const* element, int32_t i);
KXAPI2_EXPORT int kxapi2_sim_element_has_reguar_id(bool* result, kxapi_element const* element);
KXAPI2_EXPORT int kxapi2_sim_element_is_composite_en(bool* result, kxapi_element const* element);
KXAPI2_EXPORT int kxapi2_sim_element_id_is_in_index(bool* result, kxapi_element const* element);
KXAPI2_EXPORT int kxapi2_sim_element_id_is_out_index(bool* result, kxapi_element const* element);
KXAPI2_EXPORT int kxapi2_sim_element_id_is_in_register(bool* result, kxapi_element const* element);
KXAPI2_EXPORT int kxapi2_sim_element_id_is_out_register(bool* result, kxapi_element const* element);
KXAPI2_EXPORT int kxapi2_sim_element_id_is_constant(bool* result, kxapi_element const* element);
KXAPI2_EXPORT int kxapi2_sim_element_is_cycle_move(bool* result, kxapi_element const* element);
KXAPI2_EXPORT int kxapi2_sim_node_parent(kxapi_net_record const** parent, kxapi_net_record const* node);
KXAPI2_EXPORT int kxapi2_sim_node_id_number(uint16_t* id, kxapi_net_record const* node);

#ifdef __cplusplus
}
#endif

#endif
