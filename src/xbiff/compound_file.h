// Our own reader of the compound-file container (the structured storage an .xls file is kept in):
// header, DIFAT, FAT, MiniFAT, mini stream and the root storage's directory.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kurovane::xbiff {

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
std::optional<std::vector<uint8_t>> ReadCompoundStream(const ByteSource& source,
                                                       const std::vector<std::u16string>& names);

} // namespace kurovane::xbiff
