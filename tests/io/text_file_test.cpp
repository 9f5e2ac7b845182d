// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/errors.h"
#include "io/sjis.h"
#include "io/text_file.h"

#include "address_space.h"
#include "ordinary_permissions.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sys/stat.h>

using namespace kurovane;

namespace {

// Collects lines until ReadLine returns false. One string is reused for every call, so each line
// is copied into the vector. A file that cannot be opened throws from the LineReader constructor,
// before any line is read.
std::vector<std::string> ReadAll(const std::string& path)
{
    LineReader reader(path);
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(LineReader, LineEndsAndEndOfText)
{
    TempDir dir;
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A line end closes a line and starts none, so "a\n" is one line. A lone carriage return is
    // dropped, joining "a" and "b". The byte 0x1A ends the text: the "b" before it still counts as
    // a line, "d" is never seen. The literals are split after \x1a because the hex escape would
    // otherwise swallow the letter that follows.
    const Case cases[] = {
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\n", {"a"}},
        {"\n\n", {"", ""}},
        {"a\rb\r\n", {"ab"}},
        {"a\nb\x1a" "c\nd\n", {"a", "b"}},
        {"\x1a" "a\n", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write("in.txt", c.bytes);
        EXPECT_EQ(ReadAll(path), c.lines) << c.bytes;
    }
}

// A file of that many zero bytes and then the tail, sparse: it takes no room on the disk.
std::string SparseFile(const TempDir& dir, const std::string& name, off_t zeros, const std::string& tail)
{
    const std::string path = dir.Write(name, "");
    EXPECT_EQ(::truncate(path.c_str(), zeros), 0);
    // Append mode keeps the zeros; a plain output stream would cut the file back to nothing. The
    // temporary stream closes at the end of the statement, so the tail is in the file before the
    // path is returned.
    std::ofstream(path, std::ios::binary | std::ios::app) << tail;
    return path;
}

TEST(LineReader, LongLinesAreReadUpToTheBound)
{
    TempDir dir;
    const std::string longLine(300000, 'x');
    EXPECT_EQ(ReadAll(dir.Write("long.txt", longLine + "\r\nz")), (std::vector<std::string>{longLine, "z"}));

    const std::string hundredMb = SparseFile(dir, "100mb.txt", 100'000'000, "\r\nz");
    // The callback reports success as 0. The first line must be exactly 100,000,000 bytes, without
    // its CR LF, and "z" must still follow, all within 536,870,912 bytes of address space.
    EXPECT_EQ(RunWithAddressSpaceBudget(512 << 20, [&] {
                  LineReader reader(hundredMb);
                  std::string line;
                  const bool first = reader.ReadLine(line) && line.size() == 100'000'000;
                  return first && reader.ReadLine(line) && line == "z" ? 0 : 1;
              }),
              0);

    // A file without line ends stops at the bound, long before it could fill the memory.
    const std::string endless = SparseFile(dir, "endless.txt", off_t{4} << 30, "");
    // The file is 4,294,967,296 bytes, eight times the budget. A std::bad_alloc would not match
    // the Failure handler, so running out of memory does not pass for stopping at the bound.
    EXPECT_EQ(RunWithAddressSpaceBudget(512 << 20, [&] {
                  LineReader reader(endless);
                  std::string line;
                  try {
                      reader.ReadLine(line);
                  } catch (const Failure&) {
                      return 0;
                  }
                  return 1;
              }),
              0);
}

// Devices, FIFOs and folders are refused at once, before anything could block or never end.
TEST(TextFiles, OnlyRegularFilesAreRead)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", dir.Path("zero").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.Path("folder").c_str(), 0700), 0);
    // The error column is the errno value ReadWholeFile returns. LineReader throws instead, with
    // code 5 for all three.
    const struct {
        const char* name;
        int error;
    } cases[] = {{"fifo", EACCES}, {"zero", EACCES}, {"folder", EISDIR}};
    for (const auto& c : cases) {
        const std::string path = dir.Path(c.name);
        try {
            LineReader reader(path);
            ADD_FAILURE() << c.name;
        } catch (const FileError& error) {
            EXPECT_EQ(error.code(), 5) << c.name;
        }
        // Reading /dev/zero without end would run into this 64 MiB budget instead of filling the
        // machine's memory.
        EXPECT_EQ(RunWithAddressSpaceBudget(64 << 20, [&] {
                      std::string bytes;
                      return ReadWholeFile(path, bytes) == c.error ? 0 : 1;
                  }),
                  0)
            << c.name;
    }
}

TEST(LineReader, MissingFileIsFileErrorTwo)
{
    TempDir dir;
    try {
        LineReader reader(dir.Path("nothing.pmf"));
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), 2);
    }
}

TEST(TextFileWriter, WritesCrLfAndReportsFailures)
{
    TempDir dir;
    const std::string path = dir.Path("out.csv");
    {
        // The inner scope ends the writer before the file is read back. An empty line still gets
        // its CR LF.
        TextFileWriter writer(path);
        writer.WriteLine("a");
        writer.WriteLine("");
        writer.Close();
    }
    EXPECT_EQ(dir.Read("out.csv"), "a\r\n\r\n");
    try {
        TextFileWriter writer(dir.Path("no/such/folder/out.csv"));
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), 2);
    }
    // /dev/full can be opened, but writes to it fail for lack of space. WriteLine stands outside
    // the EXPECT_THROW, so the failure has to surface in Close, and a caller that skips Close
    // would not see it there.
    if (access("/dev/full", W_OK) == 0) {
        TextFileWriter full("/dev/full");
        full.WriteLine("x");
        EXPECT_THROW(full.Close(), FileError);
    }
}

TEST(Sjis, ConvertsBothWaysWithQuestionMarks)
{
    // The round trip mixes double-byte, half-width and ASCII characters; backslash and tilde must
    // come back as themselves.
    EXPECT_EQ(SjisToUtf8(Utf8ToSjis("東京タワー ①㈱～－ ﾏｰｸ abc\\~")), "東京タワー ①㈱～－ ﾏｰｸ abc\\~");
    EXPECT_EQ(Utf8ToSjis("a😀b"), "a?b");
    EXPECT_EQ(Utf8ToSjis("a\xff" "b"), "a?b");
    EXPECT_EQ(SjisToUtf8("a\x81"), "a?");         // a lead byte cut off at the end
    EXPECT_EQ(SjisToUtf8("a\xa0" "b"), "a?b");    // no character in the code page
}

// A broken sequence costs one byte and one "?", never the characters after it.
TEST(Sjis, BrokenSequenceLosesNothingAfterIt)
{
    EXPECT_EQ(Utf8ToSjis("A\xE3" "bc,d"), "A?bc,d");
    // 0xF0 announces four bytes, but "b" comes third: the two broken bytes each become a "?", and
    // "b" survives.
    EXPECT_EQ(Utf8ToSjis("A\xF0\x9F" "b"), "A??b");
    // A comma is no valid trail byte, so it stays a comma and a field separator is not lost. In
    // the next check 0x40 is a valid trail, and the pair becomes one full-width space.
    EXPECT_EQ(SjisToUtf8("A\x81,b"), "A?,b");
    EXPECT_EQ(SjisToUtf8("A\x81\x40"), "A　");
}

TEST(ReplaceWholeFile, FollowsLinksKeepsModesRefusesReadOnlyFiles)
{
    // Seven entries must remain at the end: real, link, sub, dangling, locked, new and open. A
    // file added to this test changes that count.
    TempDir dir;
    const std::string real = dir.Write("real.poix", "old");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(::symlink("real.poix", dir.Path("link.poix").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.Path("sub").c_str(), 0700), 0);
    // The target is relative to the link's own folder, so it has to be resolved from sub, not from
    // the working directory.
    ASSERT_EQ(::symlink("../real.poix", dir.Path("sub/link.poix").c_str()), 0);
    ASSERT_EQ(::symlink("gone.poix", dir.Path("dangling.poix").c_str()), 0);

    ReplaceWholeFile(dir.Path("link.poix"), "via link", Durability::Renamed);
    EXPECT_EQ(dir.Read("real.poix"), "via link");
    ReplaceWholeFile(dir.Path("sub/link.poix"), "via relative link", Durability::Renamed);
    EXPECT_EQ(dir.Read("real.poix"), "via relative link");
    struct stat status {};
    // lstat looks at the link itself, which must still be a link; stat would follow it and hide a
    // link replaced by a file.
    ASSERT_EQ(::lstat(dir.Path("link.poix").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    ASSERT_EQ(::stat(real.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    // A link to nothing is replaced by the file itself.
    ReplaceWholeFile(dir.Path("dangling.poix"), "new", Durability::Renamed);
    ASSERT_EQ(::lstat(dir.Path("dangling.poix").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(dir.Read("dangling.poix"), "new");

    const std::string locked = dir.Write("locked.poix", "kept");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    if (::access(locked.c_str(), W_OK) != 0) { // root may write anything
        EXPECT_THROW(ReplaceWholeFile(locked, "lost", Durability::Renamed), FileError);
        EXPECT_EQ(dir.Read("locked.poix"), "kept");
    }
    // A new file takes the creation mask; a kept mode keeps even the bits the mask would take.
    const mode_t mask = ::umask(022);
    // With mask 022 a new file gets 0666 less 0022, that is 0644, while open.poix, already there
    // with 0666, must keep it.
    ReplaceWholeFile(dir.Path("new.poix"), "new", Durability::Synced);
    const std::string open = dir.Write("open.poix", "old");
    ASSERT_EQ(::chmod(open.c_str(), 0666), 0);
    ReplaceWholeFile(open, "still open to all", Durability::Renamed);
    ::umask(mask);
    ASSERT_EQ(::stat(dir.Path("new.poix").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    EXPECT_EQ(dir.Read("new.poix"), "new");
    ASSERT_EQ(::stat(open.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0666u);
    EXPECT_EQ(dir.Read("open.poix"), "still open to all");

    // No temporary file is left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 7);
}

// A folder that refuses new files is the place to act on: the error names it, for a new file as for
// one replaced.
TEST(ReplaceWholeFile, AFolderThatCannotBeWrittenIsNamed)
{
    TempDir dir;
    const std::string folder = dir.Path("closed");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string old = dir.Write("closed/old.poix", "kept");
    // Mode 0500 lets names in the folder be looked up but not created or renamed. The old file is
    // therefore written before this step.
    ASSERT_EQ(::chmod(folder.c_str(), 0500), 0);
    {
        const OrdinaryPermissions ordinary;
        // The old file exists already, yet replacing it fails like creating the new one, and both
        // errors must carry the folder's path, not the file's.
        for (const std::string& path : {folder + "/new.poix", old}) {
            try {
                ReplaceWholeFile(path, "new", Durability::Renamed);
                ADD_FAILURE() << path << " written";
            } catch (const FolderNotWritable& error) {
                EXPECT_EQ(error.code(), 5);
                EXPECT_EQ(error.path(), folder);
            }
        }
    }
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(dir.Read("closed/old.poix"), "kept");
}
