// SPDX-License-Identifier: GPL-3.0-or-later
// One read, change and replacement of a file at a time, between threads and programs: without it,
// two that read the same file each write back their own change, and the second loses the first's.
// The lock is on the file itself, so nothing is left beside it. A replacement gives the name to a
// new file, so a waiter that gets the lock of a file that has lost its name locks the new one.
#pragma once

#include <string>

namespace kurovane {

class FileChangeLock {
public:
    // Waits for the lock of the file path names; a missing file is made, empty, to hold it. A
    // FileError naming path when it cannot be opened. Where the file system keeps no locks the
    // file is held by nothing, as before there were any.
    explicit FileChangeLock(const std::string& path);
    ~FileChangeLock();
    FileChangeLock(const FileChangeLock&) = delete;
    FileChangeLock& operator=(const FileChangeLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace kurovane
