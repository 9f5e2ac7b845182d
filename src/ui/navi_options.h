// SPDX-License-Identifier: GPL-3.0-or-later
// What the creation and mail controls allow while a navi model is chosen: its row says which
// options apply, which sounds it has, and whether its unit takes mail.
#pragma once

#include "model/navi_models.h"

#include <span>

namespace kurovane {

struct NaviOptions {
    std::span<const SoundItem> sounds; // the sound list to show; empty: the list stays as it is
    bool mark = false;                 // the mark field and its arrows
    bool sound = false;
    bool distance = false;
    bool memo = true;
    bool transfer = false; // the mail button
};

// model: the chosen model's row; nullptr when none is chosen, which allows the memo only.
NaviOptions NaviOptionsFor(const NaviModelInfo* model);

// The sound list's position once its items are replaced: kept where the new list reaches it, else
// the first; none chosen stays none.
int SoundPositionAfter(int position, int count);

} // namespace kurovane
