// The item lists of the window's drop-down lists, shared with the command-line companion, which
// names items by their numbers. UTF-8 here; the window and the commands convert as they need.
#pragma once

#include <string_view>

namespace kurovane {

// ComboBoxT, from one comma-separated text.
inline constexpr std::string_view kNaviTypeList = "インターナビA,インターナビB,インターナビC,アルパイン,ＷＧＳ８４";
inline constexpr std::string_view kInternaviA = "インターナビA";
inline constexpr std::string_view kInternaviB = "インターナビB";
inline constexpr std::string_view kInternaviC = "インターナビC";
inline constexpr std::string_view kAlpine = "アルパイン";
inline constexpr std::string_view kWorldDatumNavi = "ＷＧＳ８４";

// ComboBoxS; each item begins with the sound's number and a colon.
inline constexpr std::string_view kInternaviSoundList =
    "1:「マーク周辺です」,2:接近音声OFF,3:ベル音,4:ピンポン,5:「ご注意下さい」,6:名称読み上げ";
inline constexpr std::string_view kAlpineSoundList = "0:音声OFF,1:マーク周辺です,3:ベル音,4:ご注意下さい,5:ピンポーン";

// ComboBoxD, ComboBoxM, ComboBoxNo.
inline constexpr std::string_view kDistanceList = "100m,300m,500m";
inline constexpr std::string_view kMemoList = "メモ１,メモ２,メモ１＋２";
inline constexpr std::string_view kMailRangeList = " 1, 1 -  20,21 -  40,41 -  60,61 -  80,81 - 100";

} // namespace kurovane
