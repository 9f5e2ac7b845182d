// SPDX-License-Identifier: GPL-3.0-or-later
// What the window keeps in the settings file, as its fields show it, and the file's keys for it.
#pragma once

#include "settings/ini_file.h"

#include <string>
#include <string_view>

namespace kurovane {

// Texts in UTF-8, as the fields show them; the file holds them in Shift_JIS.
struct WindowFields {
    bool worldDatum = false;
    std::string model = "インターナビA"; // the model list's text; empty: none chosen
    std::string mark = "0";               // as typed
    std::string distance = "500m";        // the distance list's text; empty: none chosen
    int sound = 0;                        // list positions; -1: none chosen
    int memo = 0;
    std::string reading = "おーびすせっきん"; // the points' reading, kept but not shown
    std::string from, to, smtp;
    // How mail reaches the server; without these keys, plain SMTP on port 25 as always.
    int mailPort = 25;
    std::string mailSecurity = "none";
    std::string mailUser;
    std::string mailDomain;
};

// The fields as the settings file has them, each key missing from it at its default.
WindowFields ReadWindowFields(const IniFile& ini);
// The fields into the settings text, all at once so that a failed write leaves the old file whole.
void WriteWindowFields(IniText& text, const WindowFields& fields);

// The mark to show for a stored one: a number outside the marks is taken to the nearest end, and
// one that is no number (a cleared field saves an empty one) starts at 0.
int MarkToShow(std::string_view stored);

} // namespace kurovane
