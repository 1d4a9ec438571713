#ifndef KXAPI_TESTS_ACTION_PROBE_H
#define KXAPI_TESTS_ACTION_PROBE_H

#ifdef __cplusplus
extern "C" {
#endif

/* Runs an action through the library's result convention: it records `code` (none when 0) and
   fails, or succeeds when `succeeds` is nonzero. Returns the action's result. */
int probe_action(int code, int succeeds);

/* The library's last error as the convention keeps it. */
int probe_last_error(void);

#ifdef __cplusplus
}
#endif

#endif
