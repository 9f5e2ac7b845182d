// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/navi_models.h"

#include <array>

namespace kurovane {
namespace {

// The tables here are compile-time constants, and the lookups return spans and pointers into them,
// so callers own nothing and results stay valid for the whole run.
constexpr SoundItem kInternaviSounds[] = {
    {1, "「マーク周辺です」"}, {2, "接近音声OFF"}, {3, "ベル音"}, {4, "ピンポン"}, {5, "「ご注意下さい」"}, {6, "名称読み上げ"},
};
// Numbers are stored, not derived from position: this list skips 2, and 4 is the caution phrase
// here but ピンポン in the Internavi list.
constexpr SoundItem kAlpineSounds[] = {
    {0, "音声OFF"}, {1, "マーク周辺です"}, {3, "ベル音"}, {4, "ご注意下さい"}, {5, "ピンポーン"},
};

constexpr PoixShape kInternaviA{PoixTree::Internavi, "", "active-", false};
constexpr PoixShape kInternaviB{PoixTree::Internavi, "0x0", "activate-", false};
constexpr PoixShape kInternaviC{PoixTree::Internavi, "0x0", "activate-", true};

// The first row is the default and lends its sounds to models without any, so its own list must
// not be empty.
constexpr std::array<NaviModelInfo, 5> kModels{{
    {"インターナビA", "internavi-a", kInternaviSounds, Datum::Tokyo, kInternaviA, true, true},
    {"インターナビB", "internavi-b", kInternaviSounds, Datum::Tokyo, kInternaviB, true, true},
    {"インターナビC", "internavi-c", kInternaviSounds, Datum::Tokyo, kInternaviC, true, true},
    {"アルパイン", "alpine", kAlpineSounds, Datum::Tokyo, {PoixTree::Alpine}, true, false},
    {"ＷＧＳ８４", "wgs84", {}, Datum::Wgs84, {PoixTree::WorldDatum}, false, false},
}};

} // namespace

std::span<const NaviModelInfo> NaviModels()
{
    return kModels;
}

const NaviModelInfo* FindModel(std::string_view nameOrAlias)
{
    // Matching is exact: "wgs84" finds the last row, "WGS84" in ASCII capitals finds none.
    for (const NaviModelInfo& info : kModels)
        if (nameOrAlias == info.name || nameOrAlias == info.alias)
            return &info;
    return nullptr;
}

std::span<const SoundItem> SoundsFor(const NaviModelInfo* model)
{
    return model && !model->sounds.empty() ? model->sounds : kModels.front().sounds;
}

std::string SoundItemText(const SoundItem& item)
{
    return std::to_string(item.number) + ":" + std::string(item.name);
}

} // namespace kurovane
