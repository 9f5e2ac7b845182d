// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xls/compound_file.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>

namespace kurovane::xbiff {
namespace {

// Pulls a named stream out of a compound file, whose sectors are linked into chains by a table.
// Opening a Container reads the header, then the FAT, then the directory; each step needs what the
// one before it found. A lookup then searches the root's tree for the name, and the sectors of the
// stream's chain are copied into one buffer, by way of the mini stream when the stream is small.
// Sizes, sector ids and chains that do not fit the file or its tables end in BrokenCompoundFile.
constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
// Marks an absent sibling or child. As an index it lies past the directory's end, so FindInRoot
// drops it without a test of its own.
constexpr uint32_t kNoEntry = 0xFFFFFFFF;
constexpr size_t kHeaderDifatEntries = 109;
constexpr size_t kDirectoryEntrySize = 128;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint8_t kTypeStream = 2;
constexpr uint8_t kTypeRoot = 5;

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The top byte is widened before the shift, because as an int it could be shifted into the sign
// bit.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint64_t Le64(const uint8_t* p) { return Le32(p) | static_cast<uint64_t>(Le32(p + 4)) << 32; }

// Folds a to z only; all other characters must match exactly.
char16_t FoldCase(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// left, right and child are positions in directory_. The first two link members of the same
// storage into a binary tree; child is the top of the tree of a storage's own members.
struct DirectoryEntry {
    std::u16string name;
    uint8_t type = 0;
    uint32_t left = kNoEntry, right = kNoEntry, child = kNoEntry;
    uint32_t start = kEndOfChain;
    uint64_t size = 0;
};

// Holds the tables of one container; stream contents are read only on request. It keeps a
// reference to the source, which must outlive it.
class Container {
public:
    explicit Container(const ByteSource& source) : source_(source)
    {
        ReadHeader();
        ReadFat();
        ReadDirectory();
    }

    bool Has(const std::u16string& name) const { return FindInRoot(name) != nullptr; }

    std::optional<StreamBytes> Stream(const std::u16string& name)
    {
        const DirectoryEntry* entry = FindInRoot(name);
        if (!entry)
            return std::nullopt;
        // Refuses a damaged size before a buffer of that size is allocated.
        if (entry->size > source_.size)
            Fail("stream larger than the file");
        // The cutoff decides which table start refers to: with a cutoff of 4096, a stream of 4095
        // bytes is chained through the MiniFAT, one of 4096 bytes through the FAT.
        if (entry->size < miniCutoff_)
            return ReadMiniStream(*entry);
        return ReadStream(entry->start, entry->size);
    }

private:
    [[noreturn]] static void Fail(const char* what) { throw BrokenCompoundFile(what); }

    void ReadAt(uint64_t offset, void* target, size_t count) const
    {
        if (count == 0)
            return;
        // The count is compared with what is left after offset, because offset + count could wrap
        // round. The first test keeps the subtraction from going below zero.
        if (offset > source_.size || count > source_.size - offset || !source_.readAt(offset, target, count))
            Fail("read outside the file");
    }

    // The header takes up the first sector's space, so sector 0 starts one sector in: with a shift
    // of 9, sector 2 lies at 3 << 9 = 1536.
    uint64_t SectorOffset(uint32_t sector) const { return (static_cast<uint64_t>(sector) + 1) << shift_; }

    std::vector<uint8_t> Sector(uint32_t sector) const
    {
        std::vector<uint8_t> bytes(sectorSize_);
        ReadAt(SectorOffset(sector), bytes.data(), bytes.size());
        return bytes;
    }

    void ReadHeader()
    {
        uint8_t header[512];
        ReadAt(0, header, sizeof header);
        if (Le16(header + 0x1C) != 0xFFFE)
            Fail("bad byte order mark");
        shift_ = Le16(header + 0x1E);
        // Sectors are 512 or 4096 bytes. The mini sector shift must be 6, as kMiniSectorSize is
        // fixed at 1 << 6 = 64.
        if ((shift_ != 9 && shift_ != 12) || Le16(header + 0x20) != 6)
            Fail("unknown sector size");
        sectorSize_ = 1u << shift_;
        const uint64_t body = source_.size > sectorSize_ ? source_.size - sectorSize_ : 0;
        // Rounded up, so a last sector cut short still counts: 1600 bytes with 512-byte sectors
        // leave a body of 1088 and give 3. ReadStream can use the part of it that exists, while
        // Sector needs it whole.
        fileSectors_ = (body + sectorSize_ - 1) / sectorSize_;
        fatSectorCount_ = Le32(header + 0x2C);
        firstDirectory_ = Le32(header + 0x30);
        miniCutoff_ = Le32(header + 0x38);
        firstMiniFat_ = Le32(header + 0x3C);
        firstDifat_ = Le32(header + 0x44);
        difatSectorCount_ = Le32(header + 0x48);
        // Limits both counts before the FAT is sized by them.
        if (fatSectorCount_ > fileSectors_ || difatSectorCount_ > fileSectors_)
            Fail("more FAT sectors than the file holds");
        for (size_t i = 0; i < kHeaderDifatEntries && fatSectors_.size() < fatSectorCount_; ++i)
            fatSectors_.push_back(Le32(header + 0x4C + 4 * i));
        majorVersion_ = Le16(header + 0x1A);
    }

    // The FAT is listed in the header and, beyond 109 sectors (files over about 7 MB), in DIFAT sectors.
    void ReadFat()
    {
        const size_t perSector = sectorSize_ / 4;
        std::vector<bool> seen(fileSectors_);
        uint32_t next = firstDifat_;
        for (uint32_t i = 0; i < difatSectorCount_ && fatSectors_.size() < fatSectorCount_; ++i) {
            if (next >= fileSectors_ || seen[next])
                Fail("broken DIFAT chain");
            seen[next] = true;
            const std::vector<uint8_t> sector = Sector(next);
            // The last entry of a DIFAT sector is the id of the next one, so a 512-byte sector
            // lists 127 FAT sectors, not 128.
            for (size_t k = 0; k + 1 < perSector && fatSectors_.size() < fatSectorCount_; ++k)
                fatSectors_.push_back(Le32(sector.data() + 4 * k));
            next = Le32(sector.data() + 4 * (perSector - 1));
        }
        if (fatSectors_.size() < fatSectorCount_)
            Fail("FAT sectors missing");
        // The FAT sectors are joined in listed order, so that fat_[n] names the sector after
        // sector n. With 128 entries to a sector, entry 130 is slot 2 of the second FAT sector.
        fat_.resize(fatSectors_.size() * perSector);
        for (size_t i = 0; i < fatSectors_.size(); ++i) {
            if (fatSectors_[i] >= fileSectors_)
                Fail("FAT sector outside the file");
            const std::vector<uint8_t> sector = Sector(fatSectors_[i]);
            for (size_t k = 0; k < perSector; ++k)
                fat_[i * perSector + k] = Le32(sector.data() + 4 * k);
        }
    }

    // Follows a chain through table: to its end, or for exactly length sectors when the length is
    // known. A sector met twice, an id past the table or a chain shorter than length breaks the container.
    static std::vector<uint32_t> Chain(uint32_t start, const std::vector<uint32_t>& table,
                                       std::optional<uint64_t> length = std::nullopt)
    {
        std::vector<uint32_t> chain;
        std::vector<bool> seen(table.size());
        uint32_t sector = start;
        // A known length of 0 gives an empty chain, whatever start holds.
        while (!length || chain.size() < *length) {
            if (sector == kEndOfChain && !length)
                break;
            // When the length is known, an end marker met too early lands here as an id past the
            // table; that is how a chain that is too short is caught.
            if (sector >= table.size() || seen[sector])
                Fail("broken sector chain");
            seen[sector] = true;
            chain.push_back(sector);
            sector = table[sector];
        }
        return chain;
    }

    // The FAT is made of whole sectors and can have entries for sectors beyond the end of the
    // file, so an id inside the table needs this second check. MiniFAT chains do not come through
    // here: their ids count mini sectors.
    std::vector<uint32_t> FileChain(uint32_t start, std::optional<uint64_t> length = std::nullopt) const
    {
        std::vector<uint32_t> chain = Chain(start, fat_, length);
        for (uint32_t sector : chain)
            if (sector >= fileSectors_)
                Fail("sector outside the file");
        return chain;
    }

    void ReadDirectory()
    {
        for (uint32_t sector : FileChain(firstDirectory_)) {
            const std::vector<uint8_t> bytes = Sector(sector);
            for (size_t offset = 0; offset + kDirectoryEntrySize <= bytes.size(); offset += kDirectoryEntrySize) {
                const uint8_t* p = bytes.data() + offset;
                DirectoryEntry entry;
                // The name's length is stored in bytes; it is capped at the 64-byte field, which
                // makes 32 units at most.
                const size_t units = std::min<size_t>(Le16(p + 0x40), 64) / 2;
                for (size_t i = 0; i < units && Le16(p + 2 * i) != 0; ++i)
                    entry.name.push_back(static_cast<char16_t>(Le16(p + 2 * i)));
                entry.type = p[0x42];
                entry.left = Le32(p + 0x44);
                entry.right = Le32(p + 0x48);
                entry.child = Le32(p + 0x4C);
                entry.start = Le32(p + 0x74);
                // Version 3 files may leave garbage in the upper half of the size.
                entry.size = majorVersion_ == 3 ? Le32(p + 0x78) : Le64(p + 0x78);
                // Entries of every type are kept, unused ones too, because the links are positions
                // in this list.
                directory_.push_back(std::move(entry));
            }
        }
        // Entry 0 must be the root: its child starts each search, and its start and size describe
        // the mini stream.
        if (directory_.empty() || directory_[0].type != kTypeRoot)
            Fail("no root entry");
    }

    // Walks the tree with its own stack and does not rely on the names being sorted. The child of
    // an entry is not followed, so streams inside nested storages are not found. The result points
    // into directory_.
    const DirectoryEntry* FindInRoot(const std::u16string& name) const
    {
        std::vector<bool> seen(directory_.size());
        std::vector<uint32_t> pending{directory_[0].child};
        while (!pending.empty()) {
            const uint32_t index = pending.back();
            pending.pop_back();
            if (index >= directory_.size())
                continue;
            if (seen[index])
                Fail("directory loop");
            seen[index] = true;
            const DirectoryEntry& entry = directory_[index];
            if (entry.type == kTypeStream && SameName(entry.name, name))
                return &entry;
            pending.push_back(entry.left);
            pending.push_back(entry.right);
        }
        return nullptr;
    }

    static bool SameName(const std::u16string& a, const std::u16string& b)
    {
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return FoldCase(x) == FoldCase(y); });
    }

    StreamBytes ReadStream(uint32_t start, uint64_t size) const
    {
        // Rounds up to whole sectors: 5000 bytes in 512-byte sectors need 10.
        const std::vector<uint32_t> chain = FileChain(start, (size + sectorSize_ - 1) / sectorSize_);
        StreamBytes data = LargeBuffer(size);
        // Neighbouring sectors are read in one go: workbooks are mostly written in order.
        size_t i = 0;
        while (i < chain.size()) {
            size_t run = 1;
            // A chain of 7, 8, 9, 20 is read as one run of three sectors and one of a single
            // sector.
            while (i + run < chain.size() && chain[i + run] == chain[i] + run)
                ++run;
            const uint64_t from = i * static_cast<uint64_t>(sectorSize_);
            // The last run stops at the stream's size, so the rest of its final sector is neither
            // read nor written past the buffer.
            const uint64_t count = std::min<uint64_t>(run * static_cast<uint64_t>(sectorSize_), size - from);
            ReadAt(SectorOffset(chain[i]), data.data() + from, count);
            i += run;
        }
        return data;
    }

    // Works through two levels: the MiniFAT gives the stream's mini sectors, and these are places
    // in the mini stream, which is itself a chain of ordinary sectors starting at the root entry.
    StreamBytes ReadMiniStream(const DirectoryEntry& entry) const
    {
        const DirectoryEntry& root = directory_[0];
        if (root.size > source_.size)
            Fail("mini stream larger than the file");
        const std::vector<uint32_t> container = FileChain(root.start, (root.size + sectorSize_ - 1) / sectorSize_);
        std::vector<uint32_t> miniFat;
        for (uint32_t sector : FileChain(firstMiniFat_)) {
            const std::vector<uint8_t> bytes = Sector(sector);
            for (size_t k = 0; k < sectorSize_ / 4; ++k)
                miniFat.push_back(Le32(bytes.data() + 4 * k));
        }
        const uint64_t count = (entry.size + kMiniSectorSize - 1) / kMiniSectorSize;
        const std::vector<uint32_t> chain = Chain(entry.start, miniFat, count);
        StreamBytes data(entry.size);
        for (size_t i = 0; i < chain.size(); ++i) {
            const uint64_t inMini = static_cast<uint64_t>(chain[i]) * kMiniSectorSize;
            const uint64_t take = std::min<uint64_t>(kMiniSectorSize, entry.size - i * kMiniSectorSize);
            // Also keeps the index into container below within range, since container covers
            // root.size bytes.
            if (inMini + take > root.size)
                Fail("mini sector outside the mini stream");
            // With 512-byte sectors, mini sector 10 starts at byte 640 of the mini stream, which
            // is byte 128 of container[1]. As 64 divides both sector sizes, a mini sector never
            // spans two sectors.
            const uint64_t fileOffset = SectorOffset(container[inMini / sectorSize_]) + inMini % sectorSize_;
            ReadAt(fileOffset, data.data() + i * kMiniSectorSize, take);
        }
        return data;
    }

    const ByteSource& source_;
    uint32_t shift_ = 9;
    uint32_t sectorSize_ = 512;
    uint16_t majorVersion_ = 3;
    uint64_t fileSectors_ = 0;
    uint32_t fatSectorCount_ = 0;
    uint32_t firstDirectory_ = kEndOfChain;
    uint32_t miniCutoff_ = 4096;
    uint32_t firstMiniFat_ = kEndOfChain;
    uint32_t firstDifat_ = kEndOfChain;
    uint32_t difatSectorCount_ = 0;
    std::vector<uint32_t> fatSectors_;
    std::vector<uint32_t> fat_;
    std::vector<DirectoryEntry> directory_;
};

} // namespace

StreamBytes LargeBuffer(size_t size)
{
    constexpr uintptr_t kHugePage = 2 << 20;
    StreamBytes bytes;
    // Reserving first fixes the address, so the advice is given before the pages are written and
    // the resize below does not move the buffer.
    bytes.reserve(size);
    // Only whole 2 MB pages inside the buffer are advised: 6 MB starting at address 3 MB gives the
    // range from 4 MB to 8 MB. A small buffer may hold none and is left alone.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(bytes.data()) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(bytes.data()) + size) & ~(kHugePage - 1);
    // The result is not checked: if the advice is refused, the buffer works with ordinary pages.
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    bytes.resize(size);
    return bytes;
}

bool HasCompoundFileSignature(const ByteSource& source)
{
    uint8_t head[sizeof kSignature];
    // A file cut inside its header (a broken download) still says what it is: a broken container,
    // not a plain record file that holds no records.
    return source.size >= sizeof head && source.readAt(0, head, sizeof head) &&
           std::memcmp(head, kSignature, sizeof head) == 0;
}

std::optional<StreamBytes> ReadCompoundStream(const ByteSource& source,
                                                       const std::vector<std::u16string>& names)
{
    if (!HasCompoundFileSignature(source))
        return std::nullopt;
    Container container(source);
    for (const std::u16string& name : names)
        if (auto stream = container.Stream(name))
            return stream;
    return std::nullopt;
}

bool HasCompoundStream(const ByteSource& source, const std::u16string& name)
{
    // The signature is tested first because building a Container on other data would throw instead
    // of giving false.
    return HasCompoundFileSignature(source) && Container(source).Has(name);
}

} // namespace kurovane::xbiff
