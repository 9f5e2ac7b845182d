// SPDX-License-Identifier: GPL-3.0-or-later
// One writer at a time in a folder: a lock on the folder itself, held while an object of this kind
// lives. Nothing is left in the folder (users copy it whole), and the system lets the lock go when
// its holder ends, however it ends.
#pragma once

#include "io/errors.h"

#include <string>

namespace kurovane {

// Another holder has the folder; the cause names it.
class FolderInUse : public Error {
public:
    explicit FolderInUse(const std::string& folder);
};

class FolderLock {
public:
    // Takes the folder's lock without waiting: a FolderInUse when another holder (in this process
    // or another) has it, a FileError when the folder cannot be opened. Where the file system
    // keeps no such locks the folder is held by nothing, as before there were any.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

} // namespace kurovane
