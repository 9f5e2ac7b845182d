// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/file_replacer.h"

#include "io/errors.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kurovane {
namespace {

// Tries of temporary names before giving up: each refusal means a name left by another run.
constexpr int kTemporaryNameTries = 100;

std::string Folder(const std::string& target)
{
    const size_t slash = target.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : target.substr(0, slash);
}

// The errors by which a file system says it has no unnamed files.
bool RefusesUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == ENOTSUP || error == EISDIR || error == EINVAL;
}

[[noreturn]] void Fail(const std::string& path, int error)
{
    errno = error;
    ThrowFileError(path);
}

} // namespace

void FileReplacer::Replace(const std::string& path, std::string_view bytes)
{
    std::string target = path;
    struct stat old {};
    bool exists = ::lstat(path.c_str(), &old) == 0;
    // Replace what a link points to, not the link (resolved only for a link: the folders on the
    // way need no resolving, and creation replaces thousands of files in a run).
    if (exists && S_ISLNK(old.st_mode)) {
        std::error_code ignored;
        if (const auto resolved = std::filesystem::canonical(path, ignored); !ignored)
            target = resolved.string();
        exists = ::stat(target.c_str(), &old) == 0;
    }
    // The rename would not notice a read-only file. One's own file with the owner's write bit is
    // writable (ACLs give the owner the mode's bits), so only other files are asked about.
    const bool ownWritable = exists && old.st_uid == Owner() && (old.st_mode & S_IWUSR) != 0;
    if (exists && !ownWritable && ::access(target.c_str(), W_OK) != 0)
        ThrowFileError(path);
    // Given at the open, where the umask takes its share: a new file gets what any program's
    // would, an old one its own.
    const mode_t mode = exists ? old.st_mode & 07777 : 0666;
    // An old file's bits the umask takes are given back; a new file keeps what the umask left.
    const bool giveBack = exists && (mode & (Umask() | 07000)) != 0;
    if (!unnamedFiles_ || !WriteUnnamed(path, target, exists, mode, giveBack, bytes))
        WriteNamed(path, target, mode, giveBack, bytes);
}

bool FileReplacer::WriteUnnamed(const std::string& path, const std::string& target, bool exists, mode_t mode,
                                bool giveBack, std::string_view bytes)
{
    const int fd = ::open(Folder(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0) {
        if (!RefusesUnnamedFiles(errno))
            ThrowFileError(path);
        unnamedFiles_ = false;
        return false;
    }
    const auto fail = [&](int error) {
        ::close(fd);
        Fail(path, error);
    };
    if ((giveBack && ::fchmod(fd, mode) != 0) || !WriteOut(fd, bytes))
        fail(errno);
    // A new file takes its name at once; one made by someone else meanwhile is replaced as an old one.
    bool linked = !exists && Link(fd, target);
    bool nameTaken = !linked && (exists || errno == EEXIST);
    std::string temporary;
    for (int tries = 0; nameTaken && tries <= kTemporaryNameTries; ++tries) {
        exists = true;
        temporary = TemporaryName(target);
        linked = Link(fd, temporary);
        nameTaken = !linked && errno == EEXIST;
    }
    if (!linked) {
        // Without /proc an unnamed file cannot be named: written named instead.
        if (errno != ENOENT || ::access("/proc/self/fd", F_OK) == 0)
            fail(errno);
        ::close(fd);
        unnamedFiles_ = false;
        return false;
    }
    // Closed before the rename, so a failing close leaves the old file in place.
    if (::close(fd) == 0 && (!exists || ::rename(temporary.c_str(), target.c_str()) == 0))
        return true;
    const int error = errno;
    ::unlink(exists ? temporary.c_str() : target.c_str()); // absent rather than in doubt
    Fail(path, error);
}

void FileReplacer::WriteNamed(const std::string& path, const std::string& target, mode_t mode, bool giveBack,
                              std::string_view bytes)
{
    std::string temporary;
    int fd = -1;
    for (int tries = 0; fd < 0; ++tries) {
        temporary = TemporaryName(target);
        fd = ::open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
        if (fd < 0 && (errno != EEXIST || tries == kTemporaryNameTries))
            ThrowFileError(path);
    }
    bool ok = (!giveBack || ::fchmod(fd, mode) == 0) && WriteOut(fd, bytes);
    const int closed = ::close(fd);
    ok = ok && closed == 0 && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!ok) {
        const int error = errno;
        ::unlink(temporary.c_str());
        Fail(path, error);
    }
}

bool FileReplacer::WriteOut(int fd, std::string_view bytes) const
{
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            if (wrote == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return durability_ != Durability::Synced || ::fsync(fd) == 0;
}

bool FileReplacer::Link(int fd, const std::string& name)
{
    if (emptyPathLinks_) {
        if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
            return true;
        if (errno != ENOENT && errno != EPERM)
            return false;
        emptyPathLinks_ = false; // refused without the capability: named through /proc instead
    }
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

std::string FileReplacer::TemporaryName(const std::string& target)
{
    static const pid_t process = ::getpid();
    return target + "." + std::to_string(process) + "-" + std::to_string(++temporaryNumber_);
}

uid_t FileReplacer::Owner()
{
    if (!owner_)
        owner_ = ::geteuid();
    return *owner_;
}

mode_t FileReplacer::Umask()
{
    if (umask_ < 0) {
        // Set and set back at once, once a replacer: no way to only read it that every system has.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        umask_ = static_cast<int>(mask);
    }
    return static_cast<mode_t>(umask_);
}

void ReplaceWholeFile(const std::string& path, std::string_view bytes, Durability durability)
{
    FileReplacer(durability).Replace(path, bytes);
}

} // namespace kurovane
