// SPDX-License-Identifier: GPL-3.0-or-later
// The three command buttons, which name a command's run in the window: its busy caption, its
// progress in the strip, its stop.
#pragma once

namespace kurovane {

enum class CommandButton {
    Convert,  // ButtonC
    Make,     // ButtonM
    Transfer, // ButtonT
};

} // namespace kurovane
