// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/folder_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kurovane {

FolderInUse::FolderInUse(const std::string& folder) : Error("folder in use: " + folder, {folder, 0, {}}) {}

// The lock belongs to the open folder, not to the process: two holders in one process exclude
// each other as two processes do.
FolderLock::FolderLock(const std::string& folder)
{
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        ThrowFileError(folder);
    int locked;
    do {
        locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0)
        return;
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK)
        throw FolderInUse(folder);
    // ENOLCK and the like: a file system without locks writes as it always did.
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace kurovane
