// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xls/workbook_data.h"

#include "io/errors.h"
#include "io/sjis.h"
#include "io/text_file.h"
#include "formats/xls/compound_file.h"
#include "model/messages.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace kurovane::xbiff {
namespace {

[[noreturn]] void FailToOpen(std::string cause = {})
{
    static const std::string message = Message(msg::kWorkbookOpenFailed);
    throw Failure(message, {{}, 0, std::move(cause)});
}

class File {
public:
    explicit File(const std::string& path) : fd_(OpenRegularFile(path)) {}
    ~File()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

bool ReadFully(int fd, uint64_t offset, void* target, size_t count)
{
    auto* out = static_cast<char*>(target);
    while (count > 0) {
        const ssize_t got = pread(fd, out, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        out += got;
        offset += got;
        count -= got;
    }
    return true;
}

} // namespace

WorkbookData LoadWorkbookData(const std::string& path)
{
    File file(path);
    struct stat status;
    if (file.fd() < 0 || fstat(file.fd(), &status) != 0)
        FailToOpen();
    ByteSource source;
    source.size = static_cast<uint64_t>(status.st_size);
    source.readAt = [&file](uint64_t offset, void* target, size_t count) {
        return ReadFully(file.fd(), offset, target, count);
    };

    WorkbookData data;
    try {
        if (auto stream = ReadCompoundStream(source, {u"Workbook", u"book"})) {
            data.bytes = std::move(*stream);
            data.source = DataSource::Stream;
            return data;
        }
        if (HasCompoundStream(source, u"EncryptedPackage")) {
            data.encryptedPackage = true;
            return data;
        }
    } catch (const BrokenCompoundFile&) {
        FailToOpen(Message(msg::kCauseBrokenWorkbook));
    }
    data.bytes = LargeBuffer(source.size);
    if (!ReadFully(file.fd(), 0, data.bytes.data(), data.bytes.size()))
        FailToOpen();
    return data;
}

} // namespace kurovane::xbiff
