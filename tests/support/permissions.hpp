// Making permission bits bind for root too: without these, tests of unreadable or unwritable
// places would pass vacuously (or be skipped) when the suite runs as root.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace br::test {

// The capabilities that let root ignore permission bits.
constexpr int kPermissionOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

// For as long as it lives, this process obeys permission bits: the override capabilities are
// lowered from the effective set (kept in the permitted set, so they come back afterwards). An
// ordinary user has none of them and nothing changes.
class PermissionBitsBind {
public:
    PermissionBitsBind() {
        if (!get(saved_)) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        for (const int cap : kPermissionOverrides)
            lowered[cap / 32].effective &= ~(1u << (cap % 32));
        active_ = set(lowered);
    }
    ~PermissionBitsBind() {
        if (active_) set(saved_);
    }
    PermissionBitsBind(const PermissionBitsBind&) = delete;
    PermissionBitsBind& operator=(const PermissionBitsBind&) = delete;

private:
    static bool get(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capget, &header, data) == 0;
    }
    static bool set(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return ::syscall(SYS_capset, &header, data) == 0;
    }
    __user_cap_data_struct saved_[2] = {};
    bool active_ = false;
};

// A command prefix that runs a program obeying permission bits: as root, setpriv drops the
// override capabilities from what the program can ever have; the program still runs as root, so
// it reaches a build inside a folder only root may enter.
inline std::string obeying_permission_bits() {
    if (::geteuid() != 0) return "";
    return "setpriv --inh-caps=-all --bounding-set=-dac_override,-dac_read_search,-fowner";
}

}  // namespace br::test
