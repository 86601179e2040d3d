#pragma once

// The wait for another program's lock, shared by every connection and by the locks taken by
// hand.
namespace db {

// The busy handler of every connection and of the locks taken by hand: a statement that finds
// the file locked by another program tries again every millisecond until the busy time-out
// (SetLockWaitMilliseconds) has passed.
int WaitForLock(void*, int tries);
void SetLockWaitMilliseconds(int milliseconds);

} // namespace db
