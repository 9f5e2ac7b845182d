// SPDX-License-Identifier: GPL-3.0-or-later
// A command's button while its run goes, and the count the progress strip shows for it.
#pragma once

#include "model/messages.h"
#include "ui/command_button.h"

#include <cstdint>
#include <string>

namespace kurovane {

struct ButtonCaptions {
    const MessageText<0>& idle;
    const MessageText<0>& busy;
};
ButtonCaptions CaptionsOf(CommandButton button);

// Whether the button is disabled while its run goes. The mail button stays live: it is the
// run's stop switch.
bool RunDisables(CommandButton button);
// Whether the button shows its idle caption before the boxes at the end of the run (the mail
// button, whose stop already showed it), rather than after them.
bool IdleBeforeBoxes(CommandButton button);

// The count with its unit, UTF-8: files read, lines of the sheet, mails sent ("12/57 行").
std::string CountText(CommandButton button, int64_t done, int64_t total);
// "23.0/57.0 MB" and the like: both counts in the largest unit the total reaches.
std::string BytesText(int64_t done, int64_t total);

} // namespace kurovane
