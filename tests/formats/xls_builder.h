// SPDX-License-Identifier: GPL-3.0-or-later
// Builds workbook bytes for tests and the benchmark: BIFF records and a compound file around them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace xls {

// Builds little-endian byte strings through chained appends, wraps them as records and packs
// finished streams into a compound file image. Record and SharedStringRecords return bytes that
// callers join with add into one stream, and that stream goes to CompoundFile::Stream. Build then
// computes sizes, assigns sectors and writes everything into one buffer. Streams must be added
// before Build, and layout and the offset helpers give real positions only after it, because Build
// fills layout.
struct Bytes : std::vector<uint8_t> {
    Bytes& u8(unsigned v) { push_back(static_cast<uint8_t>(v)); return *this; }
    // Low byte first: u8 keeps only the low eight bits of its argument, so 0x1234 is stored as 34
    // 12 and anything above 16 bits is dropped.
    Bytes& u16(unsigned v) { return u8(v).u8(v >> 8); }
    Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& f64(double v)
    {
        uint64_t bits;
        // Copies the bit pattern, since reading a double through an integer pointer is undefined
        // behaviour.
        std::memcpy(&bits, &v, sizeof bits);
        return u32(static_cast<uint32_t>(bits)).u32(static_cast<uint32_t>(bits >> 32));
    }
    Bytes& str(const std::string& s) { insert(end(), s.begin(), s.end()); return *this; }
    Bytes& utf16(const std::u16string& s)
    {
        for (char16_t c : s)
            u16(c);
        return *this;
    }
    Bytes& add(const std::vector<uint8_t>& b) { insert(end(), b.begin(), b.end()); return *this; }
};

// One record: id, body length, body.
inline Bytes Record(uint16_t id, const Bytes& body)
{
    Bytes r;
    // The length field has 16 bits, so a body must stay under 65536 bytes.
    r.u16(id).u16(static_cast<unsigned>(body.size()));
    return r.add(body);
}

inline Bytes Bof(uint16_t id, uint16_t version, uint16_t type)
{
    return Record(id, Bytes().u16(version).u16(type).u32(0).u32(0));
}

inline Bytes Eof() { return Record(0x000A, Bytes()); }

// An SST record and its CONTINUE records, split as the format splits them: no piece over 8224
// bytes, a string's header never split, and a string cut at a piece boundary goes on after an option
// byte of its own. Strings whose characters all fit a byte are stored with one byte per character.
inline Bytes SharedStringRecords(const std::vector<std::u16string>& strings)
{
    constexpr size_t kPiece = 8224;
    std::vector<Bytes> pieces(1);
    // These two counts take 8 bytes of the first piece, leaving 8216 there for strings.
    pieces[0].u32(static_cast<uint32_t>(strings.size())).u32(static_cast<uint32_t>(strings.size()));
    for (const std::u16string& text : strings) {
        // Decided per string: one character above 0xFF makes the whole string two bytes per
        // character.
        const bool wide = std::any_of(text.begin(), text.end(), [](char16_t c) { return c > 0xFF; });
        const size_t width = wide ? 2 : 1;
        // The 3 header bytes and at least one character must fit together. A wide string needs 5
        // bytes, so it stays in a piece holding 8219 bytes and opens a new one at 8220.
        if (pieces.back().size() + 3 + width > kPiece)
            pieces.emplace_back();
        pieces.back().u16(static_cast<unsigned>(text.size())).u8(wide ? 1 : 0);
        size_t done = 0;
        while (true) {
            // The division rounds down, so a wide character is never cut in half: with 3 bytes
            // left, one is written and a byte stays unused. No piece grows past kPiece, so the
            // subtraction cannot wrap.
            const size_t fit = std::min((kPiece - pieces.back().size()) / width, text.size() - done);
            for (size_t i = 0; i < fit; ++i)
                wide ? pieces.back().u16(text[done + i]) : pieces.back().u8(text[done + i]);
            done += fit;
            // Tested after copying, so an empty string, or one that ends exactly at the boundary,
            // opens no further piece.
            if (done == text.size())
                break;
            pieces.emplace_back();
            // The option byte repeats the width and leaves 8223 bytes, room for 8223 narrow or
            // 4111 wide characters.
            pieces.back().u8(wide ? 1 : 0);
        }
    }
    Bytes records = Record(0x00FC, pieces[0]);
    for (size_t i = 1; i < pieces.size(); ++i)
        records.add(Record(0x003C, pieces[i]));
    return records;
}

// A compound file holding the given streams in its root storage. Layout: FAT sectors, DIFAT sectors,
// directory, MiniFAT, mini stream, then each large stream in order. Streams under 4096 bytes go to the
// mini stream, as the format requires.
class CompoundFile {
public:
    // Pass 512 or 4096: Build labels every size other than 512 as 4096-byte sectors.
    explicit CompoundFile(uint32_t sectorSize = 512) : sector_(sectorSize) {}
    // The order of calls fixes both the directory order and the index into layout.streamStart.
    CompoundFile& Stream(std::u16string name, std::vector<uint8_t> data)
    {
        streams_.emplace_back(std::move(name), std::move(data));
        return *this;
    }

    // Where the writer put things, for tests that damage them.
    struct Layout {
        uint32_t firstFatSector = 0, directorySector = 0;
        std::vector<uint32_t> streamStart; // first sector (or mini sector) of each stream
    } layout;

    // The header fills the space of one sector before sector 0, so with 512-byte sectors sector 3
    // starts at 2048.
    uint64_t SectorOffset(uint32_t sector) const { return (static_cast<uint64_t>(sector) + 1) * sector_; }
    // FAT sectors lie next to each other, so an entry is found by plain offset even when it falls
    // in a later FAT sector.
    uint64_t FatEntryOffset(uint32_t sector) const { return SectorOffset(layout.firstFatSector) + 4ull * sector; }
    // Index 0 is the root and stream i has index i + 1.
    uint64_t DirectoryEntryOffset(uint32_t index) const { return SectorOffset(layout.directorySector) + 128ull * index; }

    std::vector<uint8_t> Build()
    {
        const uint32_t perSector = sector_ / 4;
        const uint32_t entries = static_cast<uint32_t>(streams_.size()) + 1;
        // Rounds up: the root and four streams take 640 bytes, so two 512-byte sectors.
        const uint32_t dirSectors = (entries * 128 + sector_ - 1) / sector_;
        std::vector<uint8_t> mini;
        std::vector<uint32_t> miniFat;
        std::vector<uint32_t> largeSectors;
        // Empty streams own no sector and keep this end-of-chain mark.
        layout.streamStart.assign(streams_.size(), 0xFFFFFFFE);
        for (size_t i = 0; i < streams_.size(); ++i) {
            const auto& data = streams_[i].second;
            if (data.size() < 4096) {
                const uint32_t count = static_cast<uint32_t>((data.size() + 63) / 64);
                const uint32_t first = static_cast<uint32_t>(miniFat.size());
                // Links consecutive 64-byte mini sectors: with first 3 and count 2, entry 3 holds
                // 4 and entry 4 ends the chain.
                for (uint32_t k = 0; k < count; ++k)
                    miniFat.push_back(k + 1 < count ? first + k + 1 : 0xFFFFFFFE);
                if (count)
                    layout.streamStart[i] = first;
                mini.insert(mini.end(), data.begin(), data.end());
                // Pads to a whole mini sector so that the next small stream starts where its
                // number says.
                mini.resize(miniFat.size() * 64);
            }
            // Zero marks a stream kept in the mini stream; the later loops skip it by this.
            largeSectors.push_back(static_cast<uint32_t>(data.size() >= 4096 ? (data.size() + sector_ - 1) / sector_ : 0));
        }
        const uint32_t miniFatSectors = static_cast<uint32_t>((miniFat.size() + perSector - 1) / perSector);
        const uint32_t miniSectors = static_cast<uint32_t>((mini.size() + sector_ - 1) / sector_);
        uint32_t content = dirSectors + miniFatSectors + miniSectors;
        for (uint32_t n : largeSectors)
            content += n;
        // The FAT must also describe its own sectors and the DIFAT's, so its size is raised until
        // everything fits. With 512-byte sectors, 127 content sectors fit one FAT sector (128
        // entries), while 128 need a second.
        uint32_t fat = 1, difat = 0;
        while (true) {
            // The header lists 109 FAT sectors; each DIFAT sector lists perSector - 1 more and
            // keeps its last slot for the link. At 128 entries, 236 FAT sectors need one DIFAT
            // sector and 237 need two.
            difat = fat > 109 ? (fat - 109 + perSector - 2) / (perSector - 1) : 0;
            if (static_cast<uint64_t>(fat) * perSector >= content + fat + difat)
                break;
            ++fat;
        }
        const uint32_t total = fat + difat + content;
        std::vector<uint32_t> table(static_cast<size_t>(fat) * perSector, 0xFFFFFFFF);
        for (uint32_t i = 0; i < fat; ++i)
            table[i] = 0xFFFFFFFD;
        for (uint32_t i = 0; i < difat; ++i)
            table[fat + i] = 0xFFFFFFFC;
        uint32_t next = fat + difat;
        // Takes the next count sectors, links them in order and returns the first. A count of zero
        // takes nothing and returns the end mark. The order of the calls below is the order on
        // disk.
        auto chain = [&](uint32_t count) {
            const uint32_t first = count ? next : 0xFFFFFFFE;
            for (uint32_t k = 0; k < count; ++k, ++next)
                table[next] = k + 1 < count ? next + 1 : 0xFFFFFFFE;
            return first;
        };
        layout.firstFatSector = 0;
        layout.directorySector = chain(dirSectors);
        const uint32_t miniFatStart = chain(miniFatSectors);
        const uint32_t miniStart = chain(miniSectors);
        for (size_t i = 0; i < streams_.size(); ++i)
            if (largeSectors[i])
                layout.streamStart[i] = chain(largeSectors[i]);

        std::vector<uint8_t> file((static_cast<size_t>(total) + 1) * sector_, 0);
        auto put16 = [&](uint64_t at, uint32_t v) { file[at] = v & 0xFF; file[at + 1] = (v >> 8) & 0xFF; };
        auto put32 = [&](uint64_t at, uint32_t v) { put16(at, v & 0xFFFF); put16(at + 2, v >> 16); };
        const uint8_t signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        std::copy(signature, signature + 8, file.begin());
        put16(0x18, 0x3E);
        put16(0x1A, sector_ == 512 ? 3 : 4);
        put16(0x1C, 0xFFFE);
        // Sizes are stored as powers of two: 9 gives 512, 12 gives 4096, and the 6 below gives the
        // 64-byte mini sector.
        put16(0x1E, sector_ == 512 ? 9 : 12);
        put16(0x20, 6);
        put32(0x2C, fat);
        put32(0x30, layout.directorySector);
        // Must equal the limit that sorted streams into mini and large above, or readers would
        // look for a stream in the wrong place.
        put32(0x38, 4096);
        put32(0x3C, miniFatSectors ? miniFatStart : 0xFFFFFFFE);
        put32(0x40, miniFatSectors);
        put32(0x44, difat ? fat : 0xFFFFFFFE);
        put32(0x48, difat);
        // FAT sector i is sector i of the file, so the index serves as the sector number.
        for (uint32_t i = 0; i < 109; ++i)
            put32(0x4C + 4 * i, i < fat ? i : 0xFFFFFFFF);
        for (uint32_t d = 0; d < difat; ++d) {
            const uint64_t at = SectorOffset(fat + d);
            for (uint32_t k = 0; k + 1 < perSector; ++k) {
                // Goes on after the header's 109: with 127 slots per sector, the second DIFAT
                // sector starts at index 236.
                const uint32_t index = 109 + d * (perSector - 1) + k;
                put32(at + 4 * k, index < fat ? index : 0xFFFFFFFF);
            }
            put32(at + 4 * (perSector - 1), d + 1 < difat ? fat + d + 1 : 0xFFFFFFFE);
        }
        for (size_t i = 0; i < table.size(); ++i)
            put32(SectorOffset(static_cast<uint32_t>(i / perSector)) + 4 * (i % perSector), table[i]);
        // Writes one 128-byte directory entry. A name may have at most 31 units, since its field
        // ends at 0x40, and the stored length counts bytes including the terminator: "Root Entry"
        // gives 22.
        auto entry = [&](uint32_t index, const std::u16string& name, uint8_t type, uint32_t right, uint32_t child,
                         uint32_t start, uint64_t size) {
            const uint64_t at = DirectoryEntryOffset(index);
            for (size_t c = 0; c < name.size(); ++c)
                put16(at + 2 * c, name[c]);
            put16(at + 0x40, static_cast<uint32_t>(2 * (name.size() + 1)));
            file[at + 0x42] = type;
            file[at + 0x43] = 1;
            put32(at + 0x44, 0xFFFFFFFF);
            put32(at + 0x48, right);
            put32(at + 0x4C, child);
            put32(at + 0x74, start);
            put32(at + 0x78, static_cast<uint32_t>(size));
            put32(at + 0x7C, static_cast<uint32_t>(size >> 32));
        };
        // The root's start and size describe the mini stream, and its child is the first stream.
        entry(0, u"Root Entry", 5, 0xFFFFFFFF, streams_.empty() ? 0xFFFFFFFF : 1, miniSectors ? miniStart : 0xFFFFFFFE,
              mini.size());
        // Streams hang together through right siblings alone: entry 1 points to 2, and the last
        // points to none.
        for (uint32_t i = 0; i < streams_.size(); ++i)
            entry(i + 1, streams_[i].first, 2, i + 2 < entries ? i + 2 : 0xFFFFFFFF, 0xFFFFFFFF, layout.streamStart[i],
                  streams_[i].second.size());
        // Fills up the last directory sector; zero would name the root as a neighbour, so unused
        // entries get the "none" mark.
        for (uint32_t i = entries; i < dirSectors * (sector_ / 128); ++i) {
            put32(DirectoryEntryOffset(i) + 0x44, 0xFFFFFFFF);
            put32(DirectoryEntryOffset(i) + 0x48, 0xFFFFFFFF);
            put32(DirectoryEntryOffset(i) + 0x4C, 0xFFFFFFFF);
        }
        for (size_t i = 0; i < miniFat.size(); ++i)
            put32(SectorOffset(miniFatStart + static_cast<uint32_t>(i / perSector)) + 4 * (i % perSector), miniFat[i]);
        // Without small streams miniStart is the end mark, whose offset would lie far outside the
        // file.
        if (!mini.empty())
            std::copy(mini.begin(), mini.end(), file.begin() + SectorOffset(miniStart));
        // A small stream's start is a mini sector number and must not be turned into a file offset
        // here.
        for (size_t i = 0; i < streams_.size(); ++i)
            if (largeSectors[i])
                std::copy(streams_[i].second.begin(), streams_[i].second.end(),
                          file.begin() + SectorOffset(layout.streamStart[i]));
        return file;
    }

private:
    uint32_t sector_;
    std::vector<std::pair<std::u16string, std::vector<uint8_t>>> streams_;
};

} // namespace xls
