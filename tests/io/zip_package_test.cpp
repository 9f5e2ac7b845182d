// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/errors.h"
#include "io/zip_check.h"
#include "io/zip_package.h"

#include "temp_dir.h"
#include "zip_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace kurovane {
namespace {

std::string ReadAll(ZipEntryStream& stream)
{
    std::string bytes;
    char buffer[1000];
    while (const size_t got = stream.Read(buffer, sizeof buffer))
        bytes.append(buffer, got);
    return bytes;
}

TEST(ZipPackage, ReadsEntriesByExactNameFromFileAndFromBytes)
{
    TempDir dir;
    const std::string big(100000, 'x');
    WriteZip(dir.Path("p.zip"), {{"mimetype", "text/plain"}, {"a/b.xml", big}}, true);
    for (int fromBytes = 0; fromBytes < 2; ++fromBytes) {
        ZipPackage package = fromBytes ? ZipPackage::FromBytes(dir.Read("p.zip")) : ZipPackage::Open(dir.Path("p.zip"));
        EXPECT_TRUE(package.Has("a/b.xml"));
        EXPECT_FALSE(package.Has("A/B.XML"));
        EXPECT_FALSE(package.Has(std::string("mimetype\0x", 10)));
        EXPECT_EQ(package.ReadEntry("mimetype", 100), "text/plain");
        EXPECT_EQ(ReadAll(*package.OpenEntry("a/b.xml")), big);
        EXPECT_THROW(package.OpenEntry("missing"), Failure);
        EXPECT_THROW(package.ReadEntry("a/b.xml", 1000), Failure);
    }
}

TEST(ZipPackage, ReopenedHandlesReadSideBySideButNotAReplacedFile)
{
    TempDir dir;
    std::string big;
    for (int i = 0; big.size() < 3000000; ++i)
        big += std::to_string(i) + ",";
    WriteZip(dir.Path("p.zip"), {{"a.xml", big}, {"b.xml", big + "b"}}, true);
    for (int fromBytes = 0; fromBytes < 2; ++fromBytes) {
        const ZipPackage package = fromBytes ? ZipPackage::FromBytes(dir.Read("p.zip")) : ZipPackage::Open(dir.Path("p.zip"));
        const ZipPackage other = package.Reopen();
        std::string a;
        std::thread reader([&] { a = ReadAll(*other.OpenEntry("a.xml")); });
        const std::string b = ReadAll(*package.OpenEntry("b.xml"));
        reader.join();
        EXPECT_EQ(a, big);
        EXPECT_EQ(b, big + "b");
    }
    const ZipPackage package = ZipPackage::Open(dir.Path("p.zip"));
    WriteZip(dir.Path("q.zip"), {{"a.xml", "other"}}, true);
    std::filesystem::rename(dir.Path("q.zip"), dir.Path("p.zip"));
    EXPECT_THROW(package.Reopen(), Failure);
}

TEST(ZipPackage, RefusesAnEntryThatInflatesFarBeyondItsSize)
{
    TempDir dir;
    // ~20 KB of deflate that inflates to 20 MB: past both the free allowance and the ratio.
    WriteZip(dir.Path("bomb.zip"), {{"sheet.xml", std::string(20u << 20, 'a')}});
    ZipPackage package = ZipPackage::Open(dir.Path("bomb.zip"));
    EXPECT_THROW(ReadAll(*package.OpenEntry("sheet.xml")), Failure);

    // Stored data has a ratio of 1 and reads to its end.
    WriteZip(dir.Path("stored.zip"), {{"sheet.xml", std::string(20u << 20, 'a')}}, false);
    EXPECT_EQ(ReadAll(*ZipPackage::Open(dir.Path("stored.zip")).OpenEntry("sheet.xml")).size(), 20u << 20);
}

TEST(ZipPackage, DamagedPackagesAreFailuresAndMissingFilesFileErrors)
{
    TempDir dir;
    WriteZip(dir.Path("p.zip"), {{"x.xml", std::string(5000, 'q') + "tail"}});
    const std::string bytes = dir.Read("p.zip");
    EXPECT_THROW(ZipPackage::FromBytes("not a zip at all"), Failure);
    EXPECT_THROW(ZipPackage::FromBytes(bytes.substr(0, bytes.size() / 2)), Failure);

    // A flipped byte in the deflated data: either the inflate or the checksum notices.
    std::string flipped = bytes;
    flipped[40] = static_cast<char>(flipped[40] ^ 0x55);
    EXPECT_THROW(
        {
            ZipPackage package = ZipPackage::FromBytes(flipped);
            ReadAll(*package.OpenEntry("x.xml"));
        },
        Failure);

    try {
        ZipPackage::Open(dir.Path("none.zip"));
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), 2);
    }
}

// A package just written is read back through: a byte changed in stored data (only its checksum
// tells), a local header that disagrees with the directory, and an XML part cut or left empty (the
// package itself sound) are each a Failure.
TEST(CheckWrittenPackage, ReadsEveryEntryAndPartThrough)
{
    TempDir dir;
    const ZipEntries whole{{"[Content_Types].xml", "<Types/>"}, {"_rels/.rels", "<Relationships/>"},
                           {"xl/worksheets/sheet1.xml", "<worksheet><row>hello</row></worksheet>"},
                           {"docProps/thumbnail.bin", "\x01\x02"}};
    WriteZip(dir.Path("whole.xlsx"), whole, false);
    EXPECT_NO_THROW(CheckWrittenPackage(dir.Path("whole.xlsx")));

    const auto changed = [&](const std::string& name, const std::string& from, const std::string& to, size_t nth) {
        std::string bytes = dir.Read("whole.xlsx");
        size_t at = bytes.find(from);
        for (size_t i = 0; i < nth; ++i)
            at = bytes.find(from, at + 1);
        bytes.replace(at, from.size(), to);
        return dir.Write(name, bytes);
    };
    // Stored, so nothing but the CRC notices "jello".
    EXPECT_THROW(CheckWrittenPackage(changed("crc.xlsx", "hello", "jello", 0)), Failure);
    // The local header's name (the first of the two) no longer the directory's.
    EXPECT_THROW(CheckWrittenPackage(changed("header.xlsx", "sheet1.xml", "sheet2.xml", 0)), Failure);
    for (const std::string& part : {std::string("<worksheet><row>hel"), std::string()}) {
        ZipEntries cut = whole;
        cut[2].second = part;
        WriteZip(dir.Path("cut.xlsx"), cut, true);
        EXPECT_THROW(CheckWrittenPackage(dir.Path("cut.xlsx")), Failure) << part;
    }
}

TEST(ZipPackage, RecognisesZipSignatures)
{
    EXPECT_TRUE(LooksLikeZip(std::string("PK\x03\x04rest", 8)));
    EXPECT_TRUE(LooksLikeZip(std::string("PK\x05\x06", 4)));
    EXPECT_FALSE(LooksLikeZip("PK"));
    EXPECT_FALSE(LooksLikeZip("\xD0\xCF\x11\xE0"));
}

} // namespace
} // namespace kurovane
