// The three mail fields of the window and the checks they must pass before a run.
#pragma once

#include <string>
#include <string_view>

namespace kurovane {

struct MailFields {
    std::string from; // EditFrom: sender address
    std::string to;   // EditTo: the navi unit's mail name, before "@"
    std::string smtp; // EditSmtp: host name of the SMTP server
};

// How many characters of text (Shift_JIS) equal c; the trail byte of a double-byte character
// is no character of its own.
int CountChar(char c, std::string_view text);

// False when any field fails a check; the caller shows one message for all of them.
bool MailSettingsValid(const MailFields& fields);

} // namespace kurovane
