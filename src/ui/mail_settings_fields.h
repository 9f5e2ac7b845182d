// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of the dialog of how mail reaches the server: the encryption list with the port each
// choice usually has, the port's range, and how the port follows a change of encryption.
#pragma once

#include "model/messages.h"

#include <span>
#include <string_view>

namespace kurovane {

struct SecurityChoice {
    std::string_view name;         // in the settings file
    const MessageText<0>& caption; // in the list
    int port;                      // where servers usually offer it
};
// In the list's order.
std::span<const SecurityChoice> SecurityChoices();

// The list position of a security as the settings file names it (letter case aside); -1 for a
// name the list lacks, which selects nothing and is kept as it is.
int SecurityIndex(std::string_view name);

inline constexpr int kFirstPort = 1;
inline constexpr int kLastPort = 65535;
// The port the dialog shows for a stored one: the plain one where it is out of range.
int PortToShow(int stored);

// A port left at the usual one of the previous choice follows to the usual one of the new; one
// the user set stays. previous is -1 when nothing was selected.
int PortAfterSecurityChange(int port, int previous, int chosen);

} // namespace kurovane
