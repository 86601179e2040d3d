#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, this thread meets the rights of files and folders as any user does: the
// administrator's power to pass them by is set aside, and given back afterwards. For a user
// without that power it changes nothing.
class HeldToFileRights {
public:
    HeldToFileRights() {
        ::syscall(SYS_capget, &m_header, m_before);
        __user_cap_data_struct held[2] = {m_before[0], m_before[1]};
        held[0].effective &=
            ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        ::syscall(SYS_capset, &m_header, held);
    }
    ~HeldToFileRights() { ::syscall(SYS_capset, &m_header, m_before); }
    HeldToFileRights(const HeldToFileRights&) = delete;
    HeldToFileRights& operator=(const HeldToFileRights&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_before[2]{};
};
