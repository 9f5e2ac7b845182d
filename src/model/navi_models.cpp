// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/navi_models.h"

#include "io/sjis.h"

#include <array>

namespace kurovane {
namespace {

constexpr std::string_view kInternaviSounds =
    "1:「マーク周辺です」,2:接近音声OFF,3:ベル音,4:ピンポン,5:「ご注意下さい」,6:名称読み上げ";
constexpr std::string_view kAlpineSounds = "0:音声OFF,1:マーク周辺です,3:ベル音,4:ご注意下さい,5:ピンポーン";

constexpr std::array<NaviModelInfo, 5> kModels{{
    {NaviModel::InternaviA, "インターナビA", "internavi-a", kInternaviSounds, true, true},
    {NaviModel::InternaviB, "インターナビB", "internavi-b", kInternaviSounds, true, true},
    {NaviModel::InternaviC, "インターナビC", "internavi-c", kInternaviSounds, true, true},
    {NaviModel::Alpine, "アルパイン", "alpine", kAlpineSounds, true, false},
    {NaviModel::WorldDatum, "ＷＧＳ８４", "wgs84", {}, false, false},
}};

} // namespace

std::span<const NaviModelInfo> NaviModels()
{
    return kModels;
}

NaviModel ModelNamed(const std::string& naviType)
{
    static const std::array<std::string, kModels.size()> names = [] {
        std::array<std::string, kModels.size()> sjis;
        for (size_t i = 0; i < kModels.size(); ++i)
            sjis[i] = Utf8ToSjis(kModels[i].name);
        return sjis;
    }();
    for (size_t i = 0; i < names.size(); ++i)
        if (naviType == names[i])
            return kModels[i].model;
    return NaviModel::None;
}

const NaviModelInfo* FindModel(std::string_view nameOrAlias)
{
    for (const NaviModelInfo& info : kModels)
        if (nameOrAlias == info.name || nameOrAlias == info.alias)
            return &info;
    return nullptr;
}

std::string_view SoundListFor(NaviModel model)
{
    return model == NaviModel::Alpine ? kAlpineSounds : kInternaviSounds;
}

} // namespace kurovane
