// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/errors.h"
#include "settings/ini_file.h"

#include "address_space.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace kurovane;
namespace fs = std::filesystem;

namespace {

struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("ini_test_" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(path); }
    ~TempFolder() { fs::remove_all(path); }
};

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(IniText, NamesFoldOnlyAsciiLetters)
{
    // 0x83 0x41 is "ア": its trail byte is an "A" that must not match "a".
    const IniText text("[\x83\x41]\r\nKey=1\r\n[\x81\x5D\x81\x5Bx]\r\nk=2\r\n");
    EXPECT_EQ(text.Value("\x83\x41", "KEY"), "1");
    EXPECT_EQ(text.Value("\x83\x61", "Key"), std::nullopt);
    // "]" and "[" as trail bytes do not end or open a section name.
    EXPECT_EQ(text.Value("\x81\x5D\x81\x5BX", "K"), "2");
}

TEST(IniText, ValuesAsRead)
{
    const IniText text("top=0\n[S]\n ;k=comment\n k = two words \nK=second\nempty=\n[T]\nk=3");
    EXPECT_EQ(text.Value("s", "k"), "two words");  // trimmed; the first of duplicates
    EXPECT_EQ(text.Value("S", "empty"), "");        // present, empty
    EXPECT_EQ(text.Value("S", "top"), std::nullopt); // lines before any section belong to none
    EXPECT_EQ(text.Value("S", ";k"), std::nullopt);
    EXPECT_EQ(text.Value("T", "k"), "3");             // last line without a line end
}

TEST(IniText, ChangesTouchOnlyTheirLines)
{
    IniText text("a\r\n[S]\nk = old \r\n;c\n\n[T]\nz=1");
    text.SetValue("s", "K", "new");
    text.SetValue("S", "n", "line\r\nbreak");
    text.SetValue("U", "x", "y");
    EXPECT_EQ(text.Bytes(), "a\r\n[S]\nk=new\r\n;c\nn=line  break\r\n\n[T]\nz=1\r\n[U]\r\nx=y\r\n");

    IniText dup("[Form]\r\nL=1\r\n[A]\r\nk=1\r\n[form]\nT=2\n");
    dup.RemoveSection("FORM");
    EXPECT_EQ(dup.Bytes(), "[A]\r\nk=1\r\n");
}

TEST(IniFile, ReadsWithFallbacks)
{
    TempFolder folder;
    const IniFile missing((folder.path / "none.ini").string());
    EXPECT_EQ(missing.ReadString("S", "k", "dflt"), "dflt");

    WriteBytes(folder.path / "s.ini", "[S]\nhex=0x1F\ndollar=$10\nbad=1.5\nno=0\nyes=-2\n");
    const IniFile ini((folder.path / "s.ini").string());
    EXPECT_EQ(ini.ReadInteger("S", "hex", 7), 31);
    EXPECT_EQ(ini.ReadInteger("S", "dollar", 7), 16);
    EXPECT_EQ(ini.ReadInteger("S", "bad", 7), 7);
    EXPECT_EQ(ini.ReadInteger("S", "none", 7), 7);
    EXPECT_FALSE(ini.ReadBool("S", "no", true));
    EXPECT_TRUE(ini.ReadBool("S", "yes", false));
    EXPECT_TRUE(ini.ReadBool("S", "bad", true));
}

// A settings file that is a link to an endless device, or a FIFO, is unreadable: reads give the
// fallbacks at once and writes are refused, and nothing is read from it.
TEST(IniFile, FileThatIsNoRegularFileIsUnreadable)
{
    TempFolder folder;
    ASSERT_EQ(::symlink("/dev/zero", (folder.path / "zero.ini").c_str()), 0);
    ASSERT_EQ(::mkfifo((folder.path / "fifo.ini").c_str(), 0600), 0);
    for (const char* name : {"zero.ini", "fifo.ini"}) {
        IniFile ini((folder.path / name).string());
        const auto readsTheFallback = [&] { return ini.ReadString("S", "k", "dflt") == "dflt" ? 0 : 1; };
        EXPECT_EQ(RunWithAddressSpaceBudget(64 << 20, readsTheFallback), 0) << name;
        EXPECT_THROW(ini.WriteString("S", "k", "v"), FileError) << name;
    }
    EXPECT_TRUE(fs::is_symlink(folder.path / "zero.ini"));
}

TEST(IniFile, EachWriteSeesTheFileAsItIsNow)
{
    TempFolder folder;
    const fs::path path = folder.path / "s.ini";
    IniFile ini(path.string());
    ini.WriteString("S", "a", "1");
    WriteBytes(path, ReadBytes(path) + "; edited by hand\r\n");
    ini.WriteInteger("S", "b", -1);
    EXPECT_EQ(ReadBytes(path), "[S]\r\na=1\r\n; edited by hand\r\nb=-1\r\n");
    ini.EraseSection("nothing");
    EXPECT_EQ(fs::directory_iterator(folder.path)->path(), path); // no temporary file left
}

TEST(IniFile, FailedWriteLeavesTheOldFileWhole)
{
    TempFolder folder;
    const fs::path path = folder.path / "s.ini";
    const std::string old = "[S]\r\nk=" + std::string(90, 'x') + "\r\n";
    WriteBytes(path, old);

    // A full disk, as the file-size limit makes it: the new text no longer fits.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 150;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    IniFile ini(path.string());
    EXPECT_THROW(ini.WriteString("S", "more", std::string(200, 'y')), FileError);
    ::setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);

    IniFile nowhere((folder.path / "s.ini" / "s.ini").string()); // a folder that cannot be made
    try {
        nowhere.WriteString("S", "k", "v");
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), 3);
    }
}

TEST(IniFile, FirstWriteMakesTheMissingFoldersForTheUserAlone)
{
    TempFolder folder;
    const fs::path path = folder.path / "config" / "kurovane" / "kurovane.ini";
    IniFile(path.string()).WriteString("S", "k", "v");
    EXPECT_EQ(ReadBytes(path), "[S]\r\nk=v\r\n");
    for (const fs::path& made : {path.parent_path(), path.parent_path().parent_path()})
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
}
