// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/text_file.h"

#include "io/errors.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kurovane {
namespace {

constexpr size_t kBufferSize = 1 << 16;

// The process's file-creation mask, read once: reading it means setting it for a moment, which
// another thread creating a file meanwhile would feel.
mode_t CreationMask()
{
    static const mode_t mask = [] {
        const mode_t read = ::umask(0);
        ::umask(read);
        return read;
    }();
    return mask;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A new file that could not be made in its folder: the folder's fault when it refuses writing.
[[noreturn]] void ThrowCreateError(const std::string& path, const std::string& folder)
{
    if (FolderRefuses(errno))
        throw FolderNotWritable(FileErrorCode(errno), folder);
    ThrowFileError(path);
}

} // namespace

int OpenRegularFile(const std::string& path)
{
    const auto refuse = [](const struct stat& status) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EACCES;
        return -1;
    };
    // Looked at before the open, which could itself block on a FIFO or start a device.
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return -1;
    if (!S_ISREG(status.st_mode))
        return refuse(status);
    // Not blocking, and looked at again, in case the name was swapped for something else meanwhile.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return -1;
    // A regular file reads the same with O_NONBLOCK as without.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        return fd;
    ::close(fd);
    return refuse(status);
}

int ReadWholeFile(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return errno;
    char buffer[kBufferSize];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            const int error = got < 0 ? errno : 0;
            ::close(fd);
            return error;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

ReplacedFile& ReplacedFile::operator=(ReplacedFile&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

ReplacedFile::~ReplacedFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

WholeFileWriter::WholeFileWriter(const std::string& path, Naming naming) : path_(path), target_(path)
{
    struct stat old {};
    bool exists = ::lstat(path.c_str(), &old) == 0;
    // Replace what a link points to, not the link (resolved only for a link: the folders on the
    // way need no resolving, and creation replaces thousands of files in a run).
    if (exists && S_ISLNK(old.st_mode)) {
        std::error_code ignored;
        if (const auto resolved = std::filesystem::canonical(path, ignored); !ignored)
            target_ = resolved.string();
        exists = ::stat(target_.c_str(), &old) == 0;
    }
    // The rename would not notice a read-only file.
    if (exists && ::access(target_.c_str(), W_OK) != 0)
        ThrowFileError(path);
    replacesFile_ = exists;
    replacesRegularFile_ = exists && S_ISREG(old.st_mode);
    // The old file's permissions, or those a new file is given.
    const mode_t mode = exists ? old.st_mode & 07777 : 0666 & ~CreationMask();

    if (naming == Naming::Unnamed) {
        // A file without a name until it is whole: fewer system calls than a temporary name, and
        // none left behind by a crash. File systems without them (vfat, exfat) take a temporary name.
        fd_ = ::open(FolderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode & 0777);
        if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            ThrowCreateError(path, FolderOf(target_));
        // The creation mask already took from the file what it must; only a kept mode it would
        // cut needs setting.
        if (fd_ >= 0 && (mode & ~CreationMask()) == mode)
            return;
    }
    if (fd_ < 0) {
        temp_ = target_ + ".XXXXXX";
        fd_ = ::mkstemp(temp_.data());
        if (fd_ < 0)
            ThrowCreateError(path, FolderOf(target_));
    }
    if (::fchmod(fd_, mode) != 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        if (!temp_.empty())
            ::unlink(temp_.c_str());
        errno = error;
        ThrowFileError(path);
    }
}

WholeFileWriter::~WholeFileWriter()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_ && !temp_.empty())
        ::unlink(temp_.c_str());
}

bool WholeFileWriter::NameUnnamedFile()
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    // A new file takes its name at once; an old one (or a name that appeared meanwhile) is
    // replaced through a temporary name, as a link cannot replace.
    if (!replacesFile_ && ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    static const std::string process = std::to_string(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = target_ + ".~" + process + "." + std::to_string(attempt);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temp_ = std::move(temp);
            return false;
        }
        if (errno != EEXIST)
            break;
    }
    ThrowFileError(path_);
}

ReplacedFile WholeFileWriter::Commit(Durability durability)
{
    if (durability == Durability::Synced && ::fsync(fd_) != 0)
        ThrowFileError(path_);
    if (temp_.empty() && NameUnnamedFile()) {
        committed_ = true;
        const int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0)
            ThrowFileError(path_);
        return {};
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    // A path-only descriptor: it needs no permission and keeps the old file until it closes.
    ReplacedFile replaced(replacesRegularFile_ ? ::open(target_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC) : -1);
    if (closed != 0 || ::rename(temp_.c_str(), target_.c_str()) != 0)
        ThrowFileError(path_); // the destructor removes the temporary file
    committed_ = true;
    return replaced;
}

ReplacedFile ReplaceWholeFile(const std::string& path, std::string_view bytes, Durability durability)
{
    WholeFileWriter file(path, WholeFileWriter::Naming::Unnamed);
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(file.Descriptor(), bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            if (wrote == 0)
                errno = ENOSPC;
            ThrowFileError(path);
        }
        done += static_cast<size_t>(wrote);
    }
    return file.Commit(durability);
}

void ReadFilePieces(const std::string& path, const std::function<bool(std::string_view)>& piece)
{
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        ThrowFileError(path);
    std::vector<char> buffer(kBufferSize);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            ThrowFileError(path);
        }
        if (got == 0 || !piece(std::string_view(buffer.data(), static_cast<size_t>(got))))
            break;
    }
    ::close(fd);
}

LineReader::LineReader(const std::string& path) : path_(path), buffer_(kBufferSize)
{
    fd_ = OpenRegularFile(path);
    if (fd_ < 0)
        ThrowFileError(path);
}

LineReader::LineReader(std::string_view bytes, const std::string& name)
    : path_(name), buffer_(bytes.begin(), bytes.end()), end_(bytes.size()), eof_(true)
{
}

LineReader::~LineReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool LineReader::Fill()
{
    if (eof_)
        return false;
    ssize_t got;
    do {
        got = ::read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        ThrowFileError(path_);
    pos_ = 0;
    end_ = static_cast<size_t>(got);
    if (got == 0)
        eof_ = true;
    return got > 0;
}

bool LineReader::ReadLine(std::string& line)
{
    line.clear();
    bool started = false; // any byte of this line consumed
    for (;;) {
        if (pos_ == end_ && !Fill())
            return started;
        const char* begin = buffer_.data() + pos_;
        const char* stop = begin + (end_ - pos_);
        const char* lf = static_cast<const char*>(std::memchr(begin, '\n', static_cast<size_t>(stop - begin)));
        const char* eot = static_cast<const char*>(std::memchr(begin, '\x1a', static_cast<size_t>((lf ? lf : stop) - begin)));
        const char* p = eot ? eot : lf ? lf : stop;
        // CR LF ends the line and a CR on its own is dropped: either way no CR stays in it.
        for (const char* q = begin; q < p;) {
            const char* cr = static_cast<const char*>(std::memchr(q, '\r', static_cast<size_t>(p - q)));
            const char* runEnd = cr ? cr : p;
            if (line.size() + static_cast<size_t>(runEnd - q) > kMaxLineLength)
                throw Failure("a line of \"" + path_ + "\" is longer than " + std::to_string(kMaxLineLength) +
                              " bytes");
            line.append(q, runEnd);
            q = cr ? cr + 1 : p;
        }
        started = started || p != begin;
        pos_ += static_cast<size_t>(p - begin);
        if (p == stop)
            continue;
        if (*p == '\x1a') {
            eof_ = true;
            end_ = pos_;
            return started;
        }
        ++pos_; // past LF
        return true;
    }
}

TextFileWriter::TextFileWriter(const std::string& path) : path_(path)
{
    // A name for something other than a regular file (a folder fails here, as it always has).
    struct stat status;
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0)
            ThrowFileError(path);
    } else {
        fd_ = whole_.emplace(path, WholeFileWriter::Naming::Unnamed).Descriptor();
    }
    // The buffer grows as it is filled: a writer of one small file must not take (and give back,
    // which makes the allocator tidy its whole heap) a full block.
}

TextFileWriter::~TextFileWriter()
{
    if (fd_ < 0 || whole_)
        return; // the unnamed or temporary file goes with the WholeFileWriter
    try {
        Flush();
    } catch (...) {
        // A destructor has no one to tell; Close() is where a failure is reported.
    }
    ::close(fd_);
}

void TextFileWriter::Write(std::string_view bytes)
{
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize)
        Flush();
}

void TextFileWriter::WriteLine(std::string_view line)
{
    buffer_.append(line);
    buffer_.append("\r\n");
    if (buffer_.size() >= kBufferSize)
        Flush();
}

void TextFileWriter::Flush()
{
    if (failed_ != 0) {
        // The file lacks bytes before these: the failure stands for every later write.
        buffer_.clear();
        errno = failed_;
        ThrowFileError(path_);
    }
    size_t done = 0;
    while (done < buffer_.size()) {
        ssize_t put = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            failed_ = errno;
            buffer_.clear();
            ThrowFileError(path_);
        }
        done += static_cast<size_t>(put);
    }
    buffer_.clear();
}

void TextFileWriter::Close()
{
    if (fd_ < 0)
        return;
    if (whole_) {
        Flush(); // on a failure the file stays without its name, and the old file as it was
        fd_ = -1;
        whole_->Commit(Durability::Renamed);
        return;
    }
    const int fd = fd_;
    try {
        Flush();
    } catch (...) {
        fd_ = -1;
        ::close(fd);
        throw;
    }
    fd_ = -1;
    if (::close(fd) != 0)
        ThrowFileError(path_);
}

} // namespace kurovane
