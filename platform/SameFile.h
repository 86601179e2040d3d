#pragma once

#include <sys/stat.h>

namespace korv {

// One file, however it was found: by its device and inode, which every name of it shares.
inline bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace korv
