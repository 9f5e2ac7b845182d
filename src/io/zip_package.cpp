// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/zip_package.h"

#include "io/errors.h"
#include "io/zip_library.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace kurovane {
namespace {

[[noreturn]] void ThrowBroken(const std::string& what)
{
    throw Failure("ZIP package: " + what);
}

} // namespace

ZipEntryStream::ZipEntryStream(zip_file_t* file, std::string name, uint64_t limit)
    : file_(file), name_(std::move(name)), limit_(limit)
{
}

// The stream reads through the package's archive but does not keep the package alive, so it must
// be destroyed before the package is.
ZipEntryStream::~ZipEntryStream()
{
    Zip().file_close(file_);
}

size_t ZipEntryStream::Read(char* buffer, size_t size)
{
    // Ask for one byte past the bound so that an entry ending exactly on it still reads.
    const uint64_t room = limit_ - done_ + 1;
    // With limit_ and done_ both 100, room is 1: getting 0 bytes is a proper end, while getting
    // one byte makes done_ 101 and throws below.
    const zip_int64_t got = Zip().file_read(file_, buffer, std::min<uint64_t>(size, room));
    if (got < 0)
        ThrowBroken(name_ + ": " + Zip().file_strerror(file_));
    done_ += static_cast<uint64_t>(got);
    if (done_ > limit_)
        ThrowBroken(name_ + " inflates beyond what a real file reaches");
    return static_cast<size_t>(got);
}

ZipPackage::ZipPackage(zip_t* archive, Origin origin) : archive_(archive), origin_(std::move(origin)) {}

// The null left in other keeps its destructor from discarding the archive a second time. A package
// that was moved from can only be assigned to or destroyed.
ZipPackage::ZipPackage(ZipPackage&& other) noexcept
    : archive_(std::exchange(other.archive_, nullptr)), origin_(std::move(other.origin_))
{
}

ZipPackage& ZipPackage::operator=(ZipPackage&& other) noexcept
{
    // Without this test a self-move would discard the archive and then keep the dead handle.
    if (this != &other) {
        if (archive_)
            Zip().discard(archive_);
        archive_ = std::exchange(other.archive_, nullptr);
        // Replaced only after the discard, because the old archive may read from the buffer that
        // the old origin_ holds.
        origin_ = std::move(other.origin_);
    }
    return *this;
}

ZipPackage::~ZipPackage()
{
    if (archive_)
        Zip().discard(archive_); // read only: nothing to write back
}

ZipPackage ZipPackage::Open(const std::string& path, Checks checks)
{
    const ZipLibrary& zip = Zip(); // before the file, which would stay open were it missing
    // Opened here rather than by libzip so that a missing or unreadable file keeps its errno.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        ThrowFileError(path);
    struct stat status;
    // Asked of the descriptor, not the path, so that device and inode belong to the very file
    // libzip will read, even if the path is given to another file meanwhile.
    if (::fstat(fd, &status) != 0) {
        // close may overwrite errno, so the fstat error is kept across it for ThrowFileError.
        const int error = errno;
        ::close(fd);
        errno = error;
        ThrowFileError(path);
    }
    int error = 0;
    // On success libzip takes fd over; on failure it stays ours, hence the close below.
    zip_t* archive = zip.fdopen(fd, ZIP_RDONLY | (checks == Checks::Consistency ? ZIP_CHECKCONS : 0), &error);
    if (!archive) {
        ::close(fd);
        zip_error_t detail;
        zip.error_init_with_code(&detail, error);
        // Copied into a string first, since error_fini frees the text that error_strerror
        // returned.
        const std::string text = zip.error_strerror(&detail);
        zip.error_fini(&detail);
        ThrowBroken(text);
    }
    return ZipPackage(archive, {path, status.st_dev, status.st_ino, nullptr});
}

ZipPackage ZipPackage::FromBytes(std::string bytes)
{
    return OpenBytes(std::make_shared<const std::string>(std::move(bytes)));
}

ZipPackage ZipPackage::OpenBytes(std::shared_ptr<const std::string> held)
{
    zip_error_t error;
    Zip().error_init(&error);
    // The 0 tells libzip not to free the buffer, and it reads from it without a copy. Origin
    // therefore holds it as a shared_ptr: moving the package moves the pointer, and the bytes stay
    // at their address.
    zip_source_t* source = Zip().source_buffer_create(held->data(), held->size(), 0, &error);
    zip_t* archive = source ? Zip().open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        const std::string text = Zip().error_strerror(&error);
        Zip().error_fini(&error);
        // open_from_source takes the source over only when it succeeds, so after a failure it must
        // be freed here.
        if (source)
            Zip().source_free(source);
        ThrowBroken(text);
    }
    Zip().error_fini(&error);
    return ZipPackage(archive, {"", 0, 0, std::move(held)});
}

ZipPackage ZipPackage::Reopen() const
{
    if (origin_.bytes)
        return OpenBytes(origin_.bytes);
    // Opens with the usual checks, even if this package was opened with Consistency. Packages made
    // from bytes returned above, sharing one constant buffer.
    ZipPackage again = Open(origin_.path);
    if (again.origin_.device != origin_.device || again.origin_.inode != origin_.inode)
        ThrowBroken("the file was replaced while it was read");
    return again;
}

int64_t ZipPackage::Locate(std::string_view name) const
{
    // Names are matched byte for byte: a name with a NUL in it matches nothing.
    if (name.find('\0') != std::string_view::npos)
        return -1;
    // The call takes a C string, so without the test above "a\0b" would be looked up as "a".
    // ENC_RAW compares the stored bytes, as EntryNames returns them, and a missing name gives a
    // negative index.
    return Zip().name_locate(archive_, std::string(name).c_str(), ZIP_FL_ENC_RAW);
}

bool ZipPackage::Has(std::string_view name) const
{
    return Locate(name) >= 0;
}

std::vector<std::string> ZipPackage::EntryNames() const
{
    std::vector<std::string> names;
    const zip_int64_t count = Zip().get_num_entries(archive_, 0);
    // An entry whose name libzip cannot give is skipped, so a position in the result is not always
    // the entry's index.
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = Zip().get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW))
            names.emplace_back(name);
    return names;
}

std::unique_ptr<ZipEntryStream> ZipPackage::OpenEntry(std::string_view name) const
{
    const int64_t index = Locate(name);
    if (index < 0)
        ThrowBroken("no entry " + std::string(name));
    zip_stat_t stat;
    Zip().stat_init(&stat);
    if (Zip().stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        ThrowBroken(std::string(name) + ": " + Zip().archive_strerror(archive_));
    // The declared sizes are untrusted too: the stream counts what it really inflates.
    uint64_t limit = kMaxEntryBytes;
    // 1,000 compressed bytes allow 200,000 by ratio, raised to 16 MiB; 100,000 allow 20,000,000;
    // 10,000,000 would allow 2,000,000,000, cut to 1 GiB. With no compressed size known, only the
    // 1 GiB bound holds.
    if (stat.valid & ZIP_STAT_COMP_SIZE)
        limit = std::min(limit, std::max(kRatioFreeBytes, stat.comp_size * kMaxRatio));
    zip_file_t* file = Zip().fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        ThrowBroken(std::string(name) + ": " + Zip().archive_strerror(archive_));
    return std::unique_ptr<ZipEntryStream>(new ZipEntryStream(file, std::string(name), limit));
}

std::string ZipPackage::ReadEntry(std::string_view name, size_t maxBytes) const
{
    const std::unique_ptr<ZipEntryStream> stream = OpenEntry(name);
    std::string bytes;
    char buffer[16384];
    while (const size_t got = stream->Read(buffer, sizeof buffer)) {
        // Checked before the append, so the string never grows past maxBytes; an entry of exactly
        // maxBytes passes.
        if (bytes.size() + got > maxBytes)
            ThrowBroken(std::string(name) + " is larger than expected");
        bytes.append(buffer, got);
    }
    return bytes;
}

// A head shorter than four bytes, even an empty one, matches neither signature; substr just
// returns what there is.
bool LooksLikeZip(std::string_view head)
{
    return head.substr(0, 4) == std::string_view("PK\x03\x04", 4) || head.substr(0, 4) == std::string_view("PK\x05\x06", 4);
}

} // namespace kurovane
