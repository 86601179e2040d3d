#pragma once

#include <QString>

#include <memory>

namespace korv {

// Whether processes other than this one have a file open.
enum class Holding {
    None,   // no process of any user of this computer has it open
    Held,   // a process has it open
    Unknown // a process of another user could have it open unseen
};

// Whether any process of this computer other than this one, of any user, has the file at path
// open (or mapped) by any name of it. The system answers for every process at once where it
// will: for the file's owner, or the administrator, on a disk of this computer's own. Elsewhere
// the open files of each process are looked at, and a process of another user, whose open files
// this user may not see, leaves it Unknown (a kernel thread opens no one's files). A program on
// another computer is never seen. Nothing is opened where this process has the file open
// already, so its record locks stay.
Holding OtherHolders(const QString& path);

// While it lives, no other process opens the file: an open waits until it goes (for at most the
// system's lease-break time), and the hold tells that one asked. Taken only where no other
// process has the file open, through this process's own one handle of it (the engine's) or, where
// it has none, through one of its own; no other handle of the file may be opened here meanwhile.
// SIGIO, which the system sends when an open asks, is ignored from the first hold on.
class SoleHold {
public:
    // None where the system will not hold the file for this user (see OtherHolders): why then
    // tells what looking at the processes found.
    static std::unique_ptr<SoleHold> Take(const QString& path, Holding& why);
    ~SoleHold();
    SoleHold(const SoleHold&) = delete;
    SoleHold& operator=(const SoleHold&) = delete;

    // False once another process asked to open the file since the hold was taken.
    bool Unasked() const;

private:
    SoleHold(int fd, bool ownHandle) : m_fd(fd), m_ownHandle(ownHandle) {}
    int m_fd;
    bool m_ownHandle;
};

} // namespace korv
