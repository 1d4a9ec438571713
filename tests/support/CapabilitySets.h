#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// The calling thread's capability sets, read and written with the system's calls, for which glibc
// has no wrapper.
struct CapabilitySets {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};

    bool read() { return syscall(SYS_capget, &header, data) == 0; }
    bool write() { return syscall(SYS_capset, &header, data) == 0; }

    bool effective(int capability) const { return (data[capability / 32].effective & bit(capability)) != 0; }

    // Takes `capability` out of the effective set, and with `others` out of the permitted and
    // inheritable sets too, after which it cannot be taken back.
    void clear(int capability, bool effective, bool others)
    {
        __user_cap_data_struct& word = data[capability / 32];
        if (effective)
            word.effective &= ~bit(capability);
        if (others) {
            word.permitted &= ~bit(capability);
            word.inheritable &= ~bit(capability);
        }
    }

private:
    static __u32 bit(int capability) { return 1u << (capability % 32); }
};
