/* Compiled as C: the public header must serve C callers, and the shared library must link. */
#include "kxapi/api/kxapi2.h"

#include "action_probe.h"

#include <stdio.h>

static int failures = 0;

/* A failed check is reported and counted but does not end the run, so one run shows every failure;
   main turns the count into the exit status. */
static void expect(int condition, char const* what)
{
    if (!condition) {
        fprintf(stderr, "failed: %s\n", what);
        ++failures;
    }
}

/* The # operator makes the message from the arguments: EXPECT_CODE(kxapi2_err_sim, 10) calls the
   function, compares with 10 and reports "kxapi2_err_sim == 10". */
#define EXPECT_CODE(function, value) expect(function() == (value), #function " == " #value)

/* Fills the callback argument of kxapi2_device_write_firmware with a function of the right
   signature. */
static bool never_called(intptr_t user_value, int32_t percent)
{
    (void)user_value;
    (void)percent;
    return false;
}

int main(void)
{
    expect(kxapi2_init(NULL) == 0, "kxapi2_init(NULL) == 0");

    EXPECT_CODE(kxapi2_err_no_error, 0);
    EXPECT_CODE(kxapi2_err_unknown, 1);
    EXPECT_CODE(kxapi2_err_device_read, 2);
    EXPECT_CODE(kxapi2_err_device_write, 3);
    EXPECT_CODE(kxapi2_err_device_comp, 4);
    EXPECT_CODE(kxapi2_err_file_read, 5);
    EXPECT_CODE(kxapi2_err_file_write, 6);
    /* The values jump from 6 to 8 because 7 is the abort, which is probed below. */
    EXPECT_CODE(kxapi2_err_kvx_comp, 8);
    EXPECT_CODE(kxapi2_err_memory, 9);
    EXPECT_CODE(kxapi2_err_sim, 10);
    EXPECT_CODE(kxapi2_err_term, 11);
    EXPECT_CODE(kxapi2_err_device_busy, 12);
    EXPECT_CODE(kxapi2_err_device_enum, 13);
    EXPECT_CODE(kxapi2_err_device_use, 14);
    EXPECT_CODE(kxapi2_err_unknown_target, 15);
    EXPECT_CODE(kxapi2_err_target_rom, 16);
    EXPECT_CODE(kxapi2_err_target_ram, 17);
    EXPECT_CODE(kxapi2_err_kfd_version, 18);
    EXPECT_CODE(kxapi2_err_kxapi3, 19);
    EXPECT_CODE(kxapi2_err_kvx_kfd_target, 20);

    /* The result convention: an abort (7) reports success, a failure without code reports 1,
       and the failure without code does not hide behind the earlier abort. */
    expect(probe_action(7, 0) == 0, "abort reported as 0");
    expect(probe_last_error() == 7, "last error 7 after an abort");
    expect(probe_action(0, 0) == kxapi2_err_unknown(), "failure without code reported as 1");
    /* Depends on the order of the probes: code 0 records nothing, so the 7 from the first probe is
       still kept although the second one returned 1. */
    expect(probe_last_error() == 7, "last error still 7");
    expect(probe_action(0, 1) == kxapi2_err_no_error(), "success reported as 0");
    expect(probe_action(16, 0) == kxapi2_err_target_rom(), "coded failure reported as its code");

    /* The shared library answers through the same convention. */
    {
        /* Starts non-null, so that the NULL found after the failed create must have been written
           by the call. The && makes sure the call is finished before the pointer is read. */
        kxapi_device* device = (kxapi_device*)1;
        bool is_com = false;
        kxapi_sim* sim = NULL;
        int32_t created = 0;
        expect(kxapi2_device_write_firmware(NULL, "x.kvx", 0, never_called) == kxapi2_err_file_read(),
               "write_firmware of a missing kvx file answers file_read");
        expect(kxapi2_device_create(&device, NULL, 0) == kxapi2_err_device_read() && device == NULL,
               "device_create from no list answers device_read");
        expect(kxapi2_device_is_com(&is_com, 8) == 0 && is_com, "target 8 is a serial-port model");
        expect(kxapi2_sim_create(&sim, "x.kfd", 0, &created, true) == kxapi2_err_file_read() && sim == NULL,
               "sim_create of a missing diagram file answers file_read");
        expect(kxapi2_device_disconnect() == 1, "disconnect answers 1");
    }

    if (failures == 0)
        printf("all checks passed\n");
    /* A nonzero exit status is how a test runner learns that a check failed. */
    return failures == 0 ? 0 : 1;
}
