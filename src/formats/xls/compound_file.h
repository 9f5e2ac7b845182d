// SPDX-License-Identifier: GPL-3.0-or-later
// Our own reader of the compound-file container (the structured storage an .xls file is kept in):
// header, DIFAT, FAT, MiniFAT, mini stream and the root storage's directory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kurovane::xbiff {

// Leaves the bytes of a new buffer uninitialised: a stream's buffer is written whole by the read
// that follows, and zeroing megabytes first would cost as much as reading them.
template <typename T>
struct UninitializedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    template <typename U>
    void construct(U* place) { ::new (static_cast<void*>(place)) U; }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) { ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...); }
};
using StreamBytes = std::vector<uint8_t, UninitializedAllocator<uint8_t>>;

// A buffer of size bytes, backed by huge pages where the system offers them: a workbook of several
// megabytes otherwise spends much of its reading time faulting in 4 KB pages.
StreamBytes LargeBuffer(size_t size);

// The container's bytes, read at an offset; the file reader uses pread so that only the wanted
// stream is ever held in memory.
struct ByteSource {
    uint64_t size = 0;
    // Copies exactly count bytes at offset into target; false when the source fails.
    std::function<bool(uint64_t offset, void* target, size_t count)> readAt;
};

// A container that has the compound-file signature but cannot be read: a chain that loops or
// leaves the file, a size that does not fit, a directory that does not hold together.
class BrokenCompoundFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool HasCompoundFileSignature(const ByteSource& source);

// The content of the first of the names that is a stream of the root storage, names compared
// without regard to letter case; nullopt when the source is no compound file or holds none of
// them. Throws BrokenCompoundFile for a damaged container.
std::optional<StreamBytes> ReadCompoundStream(const ByteSource& source,
                                                       const std::vector<std::u16string>& names);

// Whether the root storage holds a stream of that name, without reading it; false when the source
// is no compound file. Throws BrokenCompoundFile for a damaged container.
bool HasCompoundStream(const ByteSource& source, const std::u16string& name);

} // namespace kurovane::xbiff
