#include "BusyWait.h"

#include "BusyPointer.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace db {

namespace {

std::atomic<int> g_busyTimeoutMs = 30000; // read by OpenInBackground's worker too

} // namespace

// A statement that finds the file locked by another program tries again every millisecond
// until the busy timeout has passed. Even tries keep the waiting fair: the engine's own handler
// sleeps longer after each try (up to a tenth of a second), so a program that has waited long
// loses the lock again and again to programs that have just asked for it. The hourglass shows
// from the first try.
int WaitForLock(void*, int tries) {
    using Clock = std::chrono::steady_clock;
    thread_local Clock::time_point waitStarted;
    if (tries == 0) {
        waitStarted = Clock::now();
        korv::ShowBusyPointerUntilIdle();
    }
    if (Clock::now() - waitStarted >= std::chrono::milliseconds(g_busyTimeoutMs.load()))
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

void SetLockWaitMilliseconds(int milliseconds) {
    g_busyTimeoutMs = milliseconds;
}

} // namespace db
