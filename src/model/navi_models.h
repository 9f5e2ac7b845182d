// SPDX-License-Identifier: GPL-3.0-or-later
// The navi models a POIX file can be shaped for, one row each: list text, command-line name,
// sound list, the datum the unit takes, the shape of its POIX document, and which of the window's
// options and commands apply. Code reads a model's row; none asks which model it is.
#pragma once

#include "model/point.h"

#include <span>
#include <string>
#include <string_view>

namespace kurovane {

// One item of a sound list, shown as its number, a colon and its name ("3:ベル音").
struct SoundItem {
    int number;
    std::string_view name; // UTF-8
};

// The POIX document a unit reads: the Internavi tree (with the variant's differences), the Alpine
// tree with its extension block, or the world-datum tree of position, name and memo.
enum class PoixTree { Internavi, Alpine, WorldDatum };

struct PoixShape {
    PoixTree tree;
    // Internavi variants only.
    std::string_view soundIdPrefix = {};  // before the sound number in optional-media's id
    std::string_view conditionPrefix = {}; // "active-" or "activate-" before condition, radius, direction
    bool memoInNote = false;              // the memo in poi/note and no reading, not in the icon's comment
};

struct NaviModelInfo {
    std::string_view name;   // the model list's text, UTF-8
    std::string_view alias;  // the command line's name for it
    std::span<const SoundItem> sounds; // empty: the window's list stays as it was
    Datum datum;             // the datum its coordinates are written in
    PoixShape poix;
    bool marksAndSounds;     // the mark, sound and distance options apply
    bool mailable;           // the unit takes POIX files by mail
};

// In the model list's order; the first is the default model.
std::span<const NaviModelInfo> NaviModels();

// The model given by its list text or alias (UTF-8); nullptr when none matches.
const NaviModelInfo* FindModel(std::string_view nameOrAlias);

// The sounds in force while a model is chosen (nullptr: none): its own list, or for a model
// without one the default model's, which the window shows from the start.
std::span<const SoundItem> SoundsFor(const NaviModelInfo* model);

// "3:ベル音" (UTF-8).
std::string SoundItemText(const SoundItem& item);

} // namespace kurovane
