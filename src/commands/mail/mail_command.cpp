// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/mail/mail_command.h"

#include "model/mail_ranges.h"
#include "commands/create/creation_command.h"
#include "model/messages.h"
#include "settings/sheet_folder_record.h"
#include "io/sjis.h"

#include <cstdlib>

namespace kurovane {

// Checks mail settings before a run and finds the folder to offer. The checks go from fields and
// range to transport to domain, and the first that fails decides the notice. All share one
// message; the transport and domain checks add a detail under it, and the domain's detail also
// says where to set it, depending on whether the window or the companion asked.
std::optional<Notice> MailSettingsProblem(const MailFields& fields, const MailTransport& transport, int rangeIndex,
                                          DomainSetIn domainSetIn, PasswordIn password)
{
    const std::string message = Message(msg::kMailSettingsInvalid);
    if (!MailSettingsValid(fields) || !MailNumberRangeAt(rangeIndex))
        return ErrorNotice(message);
    // An empty string is the pass result here, so only a non-empty one becomes a notice.
    if (std::string problem = MailTransportProblem(transport, password); !problem.empty())
        return ErrorNotice(message, std::move(problem));
    // Sent there, every message would be accepted by the server and then lost without a word.
    if (ReservedMailDomain(transport.domain))
        return ErrorNotice(message, Message(msg::kMailReservedDomain, transport.domain) + "\n" +
                                        Message(domainSetIn == DomainSetIn::MailSettingsDialog
                                                    ? msg::kMailSetDomainInDialog
                                                    : msg::kCliSetDomain));
    return std::nullopt;
}

std::string MailFolderToOffer(const std::string& settingsFile)
{
    const std::string sheetFolder = ReadSheetFolderRecord(settingsFile);
    if (!sheetFolder.empty())
        return sheetFolder + "/" + kPoixSubfolder;
    // getenv gives null for an unset variable, so the pointer is tested before its first
    // character; unset and empty both lead to "/".
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/";
}

} // namespace kurovane
