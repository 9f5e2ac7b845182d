// SPDX-License-Identifier: GPL-3.0-or-later
// ZIP packages (.xlsx, .ods, .kmz) read through libzip. Entry names are untrusted: they are only
// ever looked up, never turned into paths. Every entry is read as a bounded stream, so a package
// that inflates far beyond what real files reach (a ZIP bomb) is refused before it costs memory
// or much time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct zip zip_t;
typedef struct zip_file zip_file_t;

namespace kurovane {

// What one entry may inflate to: never more than kMaxEntryBytes, and beyond kRatioFreeBytes no
// more than kMaxRatio times its compressed size.
inline constexpr uint64_t kMaxEntryBytes = uint64_t{1} << 30;  // 1 GiB
inline constexpr uint64_t kRatioFreeBytes = uint64_t{16} << 20; // 16 MiB
inline constexpr uint64_t kMaxRatio = 200;

class ZipEntryStream {
public:
    ~ZipEntryStream();
    ZipEntryStream(const ZipEntryStream&) = delete;
    ZipEntryStream& operator=(const ZipEntryStream&) = delete;

    // Up to size inflated bytes; 0 at the end. A damaged entry or one past the bounds raises
    // Failure.
    size_t Read(char* buffer, size_t size);

private:
    friend class ZipPackage;
    ZipEntryStream(zip_file_t* file, std::string name, uint64_t limit);

    zip_file_t* file_;
    std::string name_;
    uint64_t limit_;
    uint64_t done_ = 0;
};

class ZipPackage {
public:
    enum class Checks {
        Usual,
        Consistency, // also each entry's local header against the central directory (ZIP_CHECKCONS)
    };
    // A Failure when the file or the bytes are no readable ZIP package; a FileError when the file
    // cannot be opened at all.
    static ZipPackage Open(const std::string& path, Checks checks = Checks::Usual);
    static ZipPackage FromBytes(std::string bytes);

    ZipPackage(ZipPackage&&) noexcept;
    ZipPackage& operator=(ZipPackage&&) noexcept;
    ~ZipPackage();

    // A second, independent handle on the same package, so that two threads can each read an
    // entry (one handle must never be used by two threads at once). A Failure when the file has
    // been replaced since it was opened.
    ZipPackage Reopen() const;

    bool Has(std::string_view name) const;
    // Every entry's name as stored, in the package's order.
    std::vector<std::string> EntryNames() const;
    // The entry as a stream; a Failure when the package has no such entry.
    std::unique_ptr<ZipEntryStream> OpenEntry(std::string_view name) const;
    // A small entry whole, for manifests and type lists: a Failure past maxBytes.
    std::string ReadEntry(std::string_view name, size_t maxBytes) const;

private:
    struct Origin {
        std::string path; // "" for a package made from bytes
        uint64_t device = 0, inode = 0;
        std::shared_ptr<const std::string> bytes; // the buffer a package made from bytes reads from
    };
    ZipPackage(zip_t* archive, Origin origin);
    static ZipPackage OpenBytes(std::shared_ptr<const std::string> bytes);
    int64_t Locate(std::string_view name) const;

    zip_t* archive_ = nullptr;
    Origin origin_;
};

// Whether bytes begin like a ZIP package (a local file header or an empty archive's end record).
bool LooksLikeZip(std::string_view head);

} // namespace kurovane
