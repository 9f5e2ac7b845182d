// SPDX-License-Identifier: GPL-3.0-or-later
// Header values every mail program adds and the message needs: the date and a unique id.
#pragma once

#include <ctime>
#include <string>

namespace kurovane {

// "Tue, 15 Dec 2026 13:34:14 +0900": local time with its offset, English names whatever the
// user's locale.
std::string MailDate(std::time_t when);

// "<random.time@domain>", the domain taken from the sender address.
std::string NewMessageId(const std::string& sender);

} // namespace kurovane
