// SPDX-License-Identifier: GPL-3.0-or-later
// Permissions as an ordinary user meets them, also for a test run as root (as CI runs): while an
// object of this kind lives, the calling thread, and the threads it starts, cannot write where the
// permissions say no. Root keeps its other powers; nothing is mounted.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class OrdinaryPermissions {
public:
    OrdinaryPermissions()
    {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        ::syscall(SYS_capset, &header_, lowered);
    }
    ~OrdinaryPermissions() { ::syscall(SYS_capset, &header_, saved_); }
    OrdinaryPermissions(const OrdinaryPermissions&) = delete;
    OrdinaryPermissions& operator=(const OrdinaryPermissions&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
};
