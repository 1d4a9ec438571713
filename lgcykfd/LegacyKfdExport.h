#pragma once

// The library is built with hidden visibility; only what carries this mark is exported.
#if defined(_WIN32)
#define LGCYKFD_EXPORT __declspec(dllexport)
#else
#define LGCYKFD_EXPORT __attribute__((visibility("default")))
#endif
