// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/file_change_lock.h"

#include "io/errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kurovane {
namespace {

// True while the lock is on the file that has the name; a file system without locks counts as held.
bool LockedUnderName(int fd, const std::string& path)
{
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0)
        return true;
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

} // namespace

FileChangeLock::FileChangeLock(const std::string& path)
{
    for (;;) {
        // Not blocking: a FIFO in the file's place opens at once, to be refused by the read.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd_ < 0)
            ThrowFileError(path);
        if (LockedUnderName(fd_, path))
            return;
        ::close(fd_); // replaced while this one waited
    }
}

FileChangeLock::~FileChangeLock()
{
    ::close(fd_);
}

} // namespace kurovane
