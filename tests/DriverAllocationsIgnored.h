#pragma once
// The video driver's own libraries (EGL and Mesa under SDL's offscreen driver) keep allocations for
// the life of the process and are unloaded when SDL quits, so the leak checker sees blocks from an
// unknown module that no code of ours can free. Allocations made while one of these lives are not
// counted as leaks; everything else in the test process still is.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

struct DriverAllocationsIgnored {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocationsIgnored() {
        __lsan_disable();
    }
    ~DriverAllocationsIgnored() {
        __lsan_enable();
    }
#endif
};
