// One POIX file as one mail message to the navi unit, over a connection of its own.
#pragma once

#include "mail/mail_settings.h"
#include "mail/mail_transport.h"
#include "ui/run_channel.h"

#include <string>

namespace kurovane {

struct MailResult {
    bool sent = false;
    std::string error; // why not, in the transfer library's words; empty when sent
};

// Sends the message of number n with file attached: subject "POIX DATA nnn", the body line
// "internavi POIX DATA nnn", from fields.from to fields.to@NaviMailDomain through fields.smtp.
// Keeps the window processing its events while the message moves. No failure is shown.
MailResult SendPoixMail(RunChannel& run, const MailTransport& transport, const MailFields& fields, int number,
                        const std::string& file);

} // namespace kurovane
