#pragma once

#include <sched.h>

// Runs the calling thread on the last processor it may run on. The system lists the locks each
// processor took after those of the processors before it: a lock taken there is listed after
// the locks other programs take and drop elsewhere.
inline void OnTheLastProcessor() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    for (int processor = CPU_SETSIZE - 1; processor >= 0; --processor)
        if (CPU_ISSET(processor, &allowed)) {
            cpu_set_t last;
            CPU_ZERO(&last);
            CPU_SET(processor, &last);
            ::sched_setaffinity(0, sizeof last, &last);
            return;
        }
}
