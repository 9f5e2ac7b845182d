// SPDX-License-Identifier: GPL-3.0-or-later
// The navi models a POIX file can be shaped for: their list texts, command-line names, sound
// lists, and which of the window's options and commands apply to each.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kurovane {

enum class NaviModel { InternaviA, InternaviB, InternaviC, Alpine, WorldDatum, None };

struct NaviModelInfo {
    NaviModel model;
    std::string_view name;   // the model list's text, UTF-8
    std::string_view alias;  // the command line's name for it
    std::string_view sounds; // the sound list, comma-separated items "number:text"; empty: the list stays
    bool marksAndSounds;     // the mark, sound and distance options apply
    bool mailable;           // the unit takes POIX files by mail
};

// In the model list's order.
std::span<const NaviModelInfo> NaviModels();

// The model whose list text (Shift_JIS) is naviType; None for any other text.
NaviModel ModelNamed(const std::string& naviType);

// The model given by its list text or alias (UTF-8); nullptr when none matches.
const NaviModelInfo* FindModel(std::string_view nameOrAlias);

// The sound list the window shows while a model is chosen: Alpine's for Alpine, else Internavi's.
std::string_view SoundListFor(NaviModel model);

} // namespace kurovane
