// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xls/compound_file.h"
#include "xls_builder.h"

#include <gtest/gtest.h>

#include <functional>

using kurovane::xbiff::BrokenCompoundFile;
using kurovane::xbiff::ByteSource;
using kurovane::xbiff::ReadCompoundStream;

namespace {

// The reader keeps a reference to the bytes, not a copy, so the vector must outlive the returned
// source.
ByteSource Source(const std::vector<uint8_t>& bytes)
{
    ByteSource source;
    source.size = bytes.size();
    source.readAt = [&bytes](uint64_t offset, void* target, size_t count) {
        // The offset is checked first so that the subtraction can't wrap; adding offset and count
        // instead could overflow and let a bad range through.
        if (offset > bytes.size() || count > bytes.size() - offset)
            return false;
        std::memcpy(target, bytes.data() + offset, count);
        return true;
    };
    return source;
}

std::optional<std::vector<uint8_t>> Workbook(const std::vector<uint8_t>& file)
{
    // Names stand in order of preference. No such stream gives nullopt, which stays distinct from
    // a stream that is found but empty.
    const auto stream = ReadCompoundStream(Source(file), {u"Workbook", u"book"});
    if (!stream)
        return std::nullopt;
    return std::vector<uint8_t>(stream->begin(), stream->end());
}

// i * 7 alone repeats every 256 bytes and would make all 512-byte sectors equal. The i / 251 term
// shifts them, so sectors read in the wrong order show up.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed)
{
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<uint8_t>(i * 7 + seed + i / 251);
    return data;
}

// Writes the value with its lowest byte first, as the container stores numbers. The four bytes
// must already lie inside the file.
void Put32(std::vector<uint8_t>& file, uint64_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

TEST(CompoundFile, FindsTheStreamWhateverItsSizeAndSectorSize)
{
    // Mini stream (under 4096 bytes) and regular chains, both sector sizes.
    for (uint32_t sectorSize : {512u, 4096u})
        for (size_t size : {0u, 100u, 4095u, 4096u, 70000u}) {
            const auto data = Pattern(size, 3);
            // The other stream is added first, so a reader that just takes the first stream fails.
            const auto file = xls::CompoundFile(sectorSize).Stream(u"SummaryInformation", Pattern(300, 1))
                                  .Stream(u"Workbook", data).Build();
            const auto stream = Workbook(file);
            ASSERT_TRUE(stream) << sectorSize << " " << size;
            EXPECT_EQ(*stream, data) << sectorSize << " " << size;
        }
}

TEST(CompoundFile, MatchesNamesWithoutRegardToCaseAndPrefersWorkbook)
{
    const auto book = Pattern(5000, 1);
    const auto workbook = Pattern(5000, 2);
    EXPECT_EQ(*Workbook(xls::CompoundFile().Stream(u"Book", book).Build()), book);
    // The preferred name wins although the other stream was added before it.
    EXPECT_EQ(*Workbook(xls::CompoundFile().Stream(u"BOOK", book).Stream(u"WORKBOOK", workbook).Build()), workbook);
    EXPECT_FALSE(Workbook(xls::CompoundFile().Stream(u"Books", book).Build()));
    EXPECT_FALSE(Workbook(Pattern(2000, 0))); // no signature: not a compound file
}

TEST(CompoundFile, ReadsAFileWhoseFatNeedsDifatSectors)
{
    // Over 7 MB with 512-byte sectors: more FAT sectors than the header can list.
    const auto data = Pattern(7'600'000, 5);
    // 7,600,000 bytes fill 14,844 sectors of 512 bytes. With 128 entries to a FAT sector that
    // takes at least 116 FAT sectors, more than the 109 the header has room for.
    xls::CompoundFile builder;
    const auto file = builder.Stream(u"Workbook", data).Build();
    ASSERT_NE(file[0x48], 0); // the file really has DIFAT sectors
    const auto stream = Workbook(file);
    ASSERT_TRUE(stream);
    EXPECT_TRUE(*stream == data);
}

TEST(CompoundFile, RefusesDamagedContainers)
{
    xls::CompoundFile builder;
    const auto good = builder.Stream(u"Other", Pattern(100, 1)).Stream(u"Workbook", Pattern(20000, 9)).Build();
    // Index 1 is the second stream added, Workbook. Its 20,000 bytes take 40 sectors, so the
    // entries at start + 1 to start + 5 used below belong to its chain.
    const uint32_t start = builder.layout.streamStart[1];
    // A 512-byte sector holds 128 entries of four bytes. Entry 127 is therefore inside the FAT,
    // while the sector it stands for is beyond the end of this small file.
    const uint32_t fatEntries = 128;
    const std::vector<std::pair<const char*, std::function<void(std::vector<uint8_t>&)>>> damages = {
        {"chain loops back", [&](auto& f) { Put32(f, builder.FatEntryOffset(start + 5), start + 2); }},
        {"chain points past the FAT", [&](auto& f) { Put32(f, builder.FatEntryOffset(start + 1), 0x7FFFFFF0); }},
        {"chain ends early", [&](auto& f) { Put32(f, builder.FatEntryOffset(start + 3), 0xFFFFFFFE); }},
        {"chain leaves the file", [&](auto& f) { Put32(f, builder.FatEntryOffset(start + 3), fatEntries - 1); }},
        {"size larger than the file", [&](auto& f) { Put32(f, builder.DirectoryEntryOffset(2) + 0x78, 0x7FFFFFFF); }},
        {"directory loop", [&](auto& f) { Put32(f, builder.DirectoryEntryOffset(1) + 0x48, 1); }},
        {"directory chain loops", [&](auto& f) { Put32(f, builder.FatEntryOffset(builder.layout.directorySector), builder.layout.directorySector); }},
        {"huge FAT count", [&](auto& f) { Put32(f, 0x2C, 0x40000000); }},
        {"unknown sector size", [&](auto& f) { f[0x1E] = 20; }},
        {"truncated", [&](auto& f) { f.resize(f.size() / 2); }},
        // A download cut inside the header still has the signature: it is a compound file, cut.
        {"cut inside the header", [&](auto& f) { f.resize(300); }},
        {"signature alone", [&](auto& f) { f.resize(8); }},
    };
    for (const auto& [name, damage] : damages) {
        // Each damage gets a fresh copy, so the cases don't add up.
        std::vector<uint8_t> file = good;
        damage(file);
        // Damage must throw, whereas a file without the signature only yields nullopt.
        EXPECT_THROW(Workbook(file), BrokenCompoundFile) << name;
    }
}
