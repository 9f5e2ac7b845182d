// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/errors.h"
#include "io/file_replacer.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kurovane;
namespace fs = std::filesystem;

namespace {

std::string Name(int number)
{
    return "f" + std::to_string(number);
}

size_t EntryCount(const TempDir& dir)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()));
}

} // namespace

TEST(FileReplacer, WritesEveryFileInOrderAndLetsTheOldOnesGo)
{
    TempDir dir;
    for (int i = 0; i < 300; ++i)
        dir.Write(Name(i), "old");
    {
        // A small bound: the queue fills and empties many times over.
        FileReplacer files(Durability::Renamed, 1000);
        for (int i = 0; i < 300; ++i)
            files.Replace(dir.Path(Name(i)), std::string(static_cast<size_t>(i % 50), 'x') + Name(i));
        // The last file given twice: the later bytes win.
        files.Replace(dir.Path(Name(299)), "last");
        files.Finish();
        for (int i = 0; i < 299; ++i)
            ASSERT_EQ(dir.Read(Name(i)), std::string(static_cast<size_t>(i % 50), 'x') + Name(i)) << i;
        EXPECT_EQ(dir.Read(Name(299)), "last");
    }
    EXPECT_EQ(EntryCount(dir), 300u); // no temporary file left

    // Files given and not waited for are still written before the replacer is gone.
    {
        FileReplacer files(Durability::Renamed);
        files.Replace(dir.Path("new"), "written");
    }
    EXPECT_EQ(dir.Read("new"), "written");
}

// The files before the failed one are whole, and the replacer says how many they are.
TEST(FileReplacer, FirstFailureEndsTheRunAndIsRaisedFromThenOn)
{
    TempDir dir;
    fs::create_directory(dir.Path(Name(5))); // a folder in the way of the sixth file
    FileReplacer files(Durability::Renamed, 1);
    bool raised = false;
    int given = 0;
    try {
        for (; given < 50; ++given)
            files.Replace(dir.Path(Name(given)), "new");
        files.Finish();
    } catch (const FileError&) {
        raised = true;
    }
    ASSERT_TRUE(raised);
    EXPECT_EQ(files.Whole(), 5u); // the sixth is the one that failed
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dir.Read(Name(i)), "new") << i;
    for (int i = 6; i < 50; ++i)
        EXPECT_FALSE(fs::exists(dir.Path(Name(i)))) << i;
    EXPECT_THROW(files.Replace(dir.Path("later"), "x"), FileError);
    EXPECT_THROW(files.Finish(), FileError);
    EXPECT_FALSE(fs::exists(dir.Path("later")));
}
