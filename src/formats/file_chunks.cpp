// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/file_chunks.h"

#include "io/errors.h"
#include "io/text_file.h"

#include <cerrno>
#include <memory>
#include <unistd.h>

namespace kurovane {
namespace {

class FileInput {
public:
    explicit FileInput(const std::string& path) : path_(path), fd_(OpenRegularFile(path))
    {
        // A throw here means the destructor never runs, so close is not reached with a negative
        // descriptor.
        if (fd_ < 0)
            ThrowFileError(path);
    }
    ~FileInput() { ::close(fd_); }
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;

    size_t Read(char* buffer, size_t size)
    {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, size);
            if (n >= 0)
                return static_cast<size_t>(n);
            // A read interrupted by a signal before it got any bytes is tried again; other errors
            // are raised.
            if (errno != EINTR)
                ThrowFileError(path_);
        }
    }

private:
    std::string path_;
    int fd_;
};

} // namespace

ChunkReader FileChunks(const std::string& path)
{
    // std::function needs a copyable callable and FileInput is not one, so copies of the reader
    // share it: one descriptor, one read position, closed with the last copy.
    auto input = std::make_shared<FileInput>(path);
    return [input](char* buffer, size_t size) { return input->Read(buffer, size); };
}

} // namespace kurovane
