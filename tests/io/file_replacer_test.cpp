// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/errors.h"
#include "io/file_replacer.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace kurovane;
namespace fs = std::filesystem;

namespace {

size_t EntryCount(const TempDir& dir)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()));
}

mode_t Mode(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// The umask set for a test and set back after it.
class Umask {
public:
    explicit Umask(mode_t mask) : old_(::umask(mask)) {}
    ~Umask() { ::umask(old_); }

private:
    mode_t old_;
};

// Each case twice: with unnamed files, and with the temporary names of a file system without them.
class FileReplacerTest : public testing::TestWithParam<bool> {
protected:
    FileReplacer Replacer(Durability durability = Durability::Renamed)
    {
        FileReplacer files(durability);
        if (GetParam())
            files.UseNamedFiles();
        return files;
    }
};

INSTANTIATE_TEST_SUITE_P(Paths, FileReplacerTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Named" : "Unnamed"; });

} // namespace

TEST_P(FileReplacerTest, NewFilesTakeTheUmasksModeOldOnesKeepTheirOwn)
{
    const Umask mask(022);
    TempDir dir;
    dir.Write("shared.poix", "old");
    ASSERT_EQ(::chmod(dir.Path("shared.poix").c_str(), 0666), 0); // bits the umask would take
    dir.Write("private.poix", "old");
    ASSERT_EQ(::chmod(dir.Path("private.poix").c_str(), 0600), 0);

    FileReplacer files = Replacer();
    for (const char* name : {"new.poix", "shared.poix", "private.poix"})
        files.Replace(dir.Path(name), std::string("bytes of ") + name);
    FileReplacer(Durability::Synced).Replace(dir.Path("synced.ini"), "synced");

    for (const char* name : {"new.poix", "shared.poix", "private.poix"})
        EXPECT_EQ(dir.Read(name), std::string("bytes of ") + name);
    EXPECT_EQ(dir.Read("synced.ini"), "synced");
    EXPECT_EQ(Mode(dir.Path("new.poix")), 0644u);
    EXPECT_EQ(Mode(dir.Path("synced.ini")), 0644u);
    EXPECT_EQ(Mode(dir.Path("shared.poix")), 0666u);
    EXPECT_EQ(Mode(dir.Path("private.poix")), 0600u);
    EXPECT_EQ(EntryCount(dir), 4u); // no temporary file left
}

TEST_P(FileReplacerTest, AReaderOfTheOldFileReadsItWholeWhileItIsReplaced)
{
    TempDir dir;
    const std::string old(100000, 'o');
    const std::string path = dir.Write("data001.poix", old);
    const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    char first[10];
    ASSERT_EQ(::read(reader, first, sizeof first), 10);

    FileReplacer files = Replacer();
    files.Replace(path, "new");
    files.Replace(path, "newer"); // the later bytes win

    std::string rest(old.size(), '\0');
    EXPECT_EQ(::read(reader, rest.data(), rest.size()), static_cast<ssize_t>(old.size() - 10));
    ::close(reader);
    EXPECT_EQ(rest.substr(0, old.size() - 10), old.substr(10));
    EXPECT_EQ(dir.Read("data001.poix"), "newer");
    EXPECT_EQ(EntryCount(dir), 1u);
}

TEST_P(FileReplacerTest, FollowsLinksRefusesReadOnlyFilesAndLeavesNothingOnFailure)
{
    TempDir dir;
    const std::string real = dir.Write("real.poix", "old");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(::symlink("real.poix", dir.Path("link.poix").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.Path("sub").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("../real.poix", dir.Path("sub/link.poix").c_str()), 0);
    ASSERT_EQ(::symlink("gone.poix", dir.Path("dangling.poix").c_str()), 0);
    FileReplacer files = Replacer();

    files.Replace(dir.Path("link.poix"), "via link");
    EXPECT_EQ(dir.Read("real.poix"), "via link");
    files.Replace(dir.Path("sub/link.poix"), "via relative link");
    EXPECT_EQ(dir.Read("real.poix"), "via relative link");
    struct stat status {};
    ASSERT_EQ(::lstat(dir.Path("link.poix").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_EQ(Mode(real), 0640u);

    // A link to nothing is replaced by the file itself.
    files.Replace(dir.Path("dangling.poix"), "new");
    ASSERT_EQ(::lstat(dir.Path("dangling.poix").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(dir.Read("dangling.poix"), "new");

    const std::string locked = dir.Write("locked.poix", "kept");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    if (::access(locked.c_str(), W_OK) != 0) { // root may write anything
        EXPECT_THROW(files.Replace(locked, "lost"), FileError);
        EXPECT_EQ(dir.Read("locked.poix"), "kept");
    }

    // A folder in the way, and a folder that is not there: told by the file's name and cause.
    ASSERT_EQ(::mkdir(dir.Path("taken.poix").c_str(), 0700), 0);
    for (const auto& [name, code] : {std::pair{"taken.poix", EISDIR}, std::pair{"missing/data001.poix", ENOENT}}) {
        try {
            files.Replace(dir.Path(name), "lost");
            ADD_FAILURE() << name;
        } catch (const FileError& error) {
            EXPECT_EQ(error.code(), FileErrorCode(code)) << name;
            EXPECT_EQ(error.path(), dir.Path(name));
        }
    }
    EXPECT_TRUE(fs::is_directory(dir.Path("taken.poix")));
    // No temporary file is left beside them.
    EXPECT_EQ(EntryCount(dir), 6u);
}
