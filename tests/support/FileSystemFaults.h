#pragma once

#include <QString>
#include <functional>
#include <thread>

// Faults of the file system that a test sets for its own process, as some disks have them. A
// test program that lists FileSystemFaults.cpp among its sources defines the calls concerned in
// place of the C library's; each behaves as the library's while no fault is set.

// While it lives, every disk is as exFAT through FUSE, or FAT, is: a rename that must not
// replace is refused (EINVAL), a hard link is refused (EPERM), and no unnamed file can be made
// (EOPNOTSUPP), so that the toolkit's temporary files are named from the start.
class DiskWithoutLinks {
public:
    DiskWithoutLinks();
    ~DiskWithoutLinks();
    DiskWithoutLinks(const DiskWithoutLinks&) = delete;
    DiskWithoutLinks& operator=(const DiskWithoutLinks&) = delete;
};

// Runs action once, just before the next shared lock this process takes on a file with flock.
void BeforeNextSharedFlock(std::function<void()> action);

// While it lives, listing a folder (opendir) blocks, as on a disk that does not answer, until
// Answer(), its end, or kStallBound has passed; the listing then fails with EIO. The bound
// keeps a program that waits for the folder from waiting for ever.
class StalledFolder {
public:
    static constexpr int kStallBoundMs = 20000;

    explicit StalledFolder(const QString& folder);
    ~StalledFolder();
    StalledFolder(const StalledFolder&) = delete;
    StalledFolder& operator=(const StalledFolder&) = delete;

    // Whether a listing of the folder has begun, and on which thread.
    bool Listed() const;
    std::thread::id ListedOn() const;
    // Whether the folder answered: by Answer() or once the bound passed.
    bool Answered() const;
    // Lets every listing of the folder, waiting or to come, end.
    void Answer();
};
