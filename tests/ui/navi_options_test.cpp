// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/navi_options.h"

#include <gtest/gtest.h>

#include <string>

using namespace kurovane;

namespace {

// The allowed controls as letters: I mark, S sound, D distance, M memo, T mail.
std::string Allowed(const NaviOptions& options)
{
    const std::pair<bool, char> controls[] = {
        {options.mark, 'I'}, {options.sound, 'S'}, {options.distance, 'D'}, {options.memo, 'M'}, {options.transfer, 'T'}};
    std::string letters;
    for (const auto& [allowed, letter] : controls)
        if (allowed)
            letters += letter;
    return letters;
}

} // namespace

// Each model's row decides: the Internavi units take every option and mail, Alpine's every option
// with its own sounds but no mail, the world-datum unit and no model the memo only, the sound list
// left as it was.
TEST(NaviOptions, EachModelAllowsWhatItsRowSays)
{
    const std::pair<const char*, const char*> cases[] = {
        {"internavi-a", "ISDMT"}, {"internavi-b", "ISDMT"}, {"internavi-c", "ISDMT"}, {"alpine", "ISDM"}, {"wgs84", "M"},
    };
    for (const auto& [alias, letters] : cases) {
        const NaviModelInfo* model = FindModel(alias);
        ASSERT_NE(model, nullptr) << alias;
        const NaviOptions options = NaviOptionsFor(model);
        EXPECT_EQ(Allowed(options), letters) << alias;
        EXPECT_EQ(options.sounds.data(), model->marksAndSounds ? model->sounds.data() : nullptr) << alias;
    }
    EXPECT_EQ(Allowed(NaviOptionsFor(nullptr)), "M");
    EXPECT_TRUE(NaviOptionsFor(nullptr).sounds.empty());
    EXPECT_EQ(NaviOptionsFor(FindModel("alpine")).sounds.front().name, "音声OFF");
}

TEST(NaviOptions, SoundPositionKeptWhereTheNewListReachesIt)
{
    EXPECT_EQ(SoundPositionAfter(4, 5), 4);
    EXPECT_EQ(SoundPositionAfter(5, 5), 0);
    EXPECT_EQ(SoundPositionAfter(-1, 5), -1);
}
