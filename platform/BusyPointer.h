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

// Back to the default pointer, whatever jobs had set.
void RestoreDefaultPointer();
bool IsBusyPointerShown();

} // namespace korv
