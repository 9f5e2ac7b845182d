// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/errors.h"
#include "io/folder_lock.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace kurovane;

// One holder at a time, within one process as between two; the next one gets the folder once the
// first has let it go, and nothing is left in the folder.
TEST(FolderLock, OneHolderAtATimeAndNothingLeftBehind)
{
    TempDir dir;
    std::optional<FolderLock> first(std::in_place, dir.Path());
    try {
        FolderLock second(dir.Path());
        FAIL() << "a second holder";
    } catch (const FolderInUse& error) {
        EXPECT_EQ(error.cause().file, dir.Path());
    }
    // Another process: flock(1) gives up at once where the folder is held.
    const std::string probe = "flock -n " + dir.Path() + " true";
    EXPECT_NE(std::system(probe.c_str()), 0);
    first.reset();
    EXPECT_EQ(std::system(probe.c_str()), 0);
    FolderLock again(dir.Path());
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));

    EXPECT_THROW(FolderLock(dir.Path("missing")), FileError);
}
