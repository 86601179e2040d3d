#pragma once

namespace korv {

// The hourglass while a job runs; back to the arrow when it ends, on every path.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    // The hourglass again, for a caller that had it before a box put the arrow back.
    static void Show();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    bool m_shown = false;
};

// The hourglass from now until the program next waits for the person (its event loop runs
// again): for a wait that starts inside a job, such as a wait for another program's lock. Only
// the GUI thread shows it; a second call before then adds nothing.
void ShowBusyPointerUntilIdle();

// Back to the default pointer, whatever jobs had set.
void RestoreDefaultPointer();
bool IsBusyPointerShown();

} // namespace korv
