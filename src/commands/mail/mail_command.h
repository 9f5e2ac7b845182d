// SPDX-License-Identifier: GPL-3.0-or-later
// The mail command's checks before a run, shared by the window and the companion.
#pragma once

#include "model/mail_settings.h"
#include "model/mail_transport.h"
#include "commands/notice.h"

#include <optional>
#include <string>

namespace kurovane {

// Where the user sets the navi mail domain: the window's mail settings dialog or the companion's
// option, named when the domain in force is one where no mail is delivered.
enum class DomainSetIn { MailSettingsDialog, DomainOption };

// The error that keeps a run from starting (the fields, the range position, the transport), told
// before the folder chooser opens, and before the password is asked for (password StillToAsk);
// nullopt when all is well.
std::optional<Notice> MailSettingsProblem(const MailFields& fields, const MailTransport& transport, int rangeIndex,
                                          DomainSetIn domainSetIn, PasswordIn password = PasswordIn::Transport);

// Where the folder chooser starts: the POIX folder of the sheet the settings file records, or the
// user's home when none is recorded yet.
std::string MailFolderToOffer(const std::string& settingsFile);

} // namespace kurovane
