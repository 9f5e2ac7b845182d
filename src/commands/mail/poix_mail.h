// SPDX-License-Identifier: GPL-3.0-or-later
// Numbered POIX files as mail messages to the navi unit, one message each, over a connection that
// lasts one message or, with a login or encryption, the whole run.
#pragma once

#include "model/mail_settings.h"
#include "model/mail_transport.h"

#include <memory>
#include <string>

namespace kurovane {

struct MailResult {
    bool sent = false;
    std::string error; // why not, in the transfer library's words; empty when sent
    std::string cause; // why not, for the user (Shift_JIS); empty when sent or when no more is known
};

class PoixMailer {
public:
    PoixMailer(MailTransport transport, MailFields fields);
    ~PoixMailer();
    PoixMailer(const PoixMailer&) = delete;
    PoixMailer& operator=(const PoixMailer&) = delete;

    // Sends the message of number n with file attached: subject "POIX DATA nnn", the body line
    // "internavi POIX DATA nnn", from fields.from to fields.to@domain through fields.smtp. Blocks
    // until the server has answered; no failure is shown.
    MailResult Send(int number, const std::string& file);

    // Ends the connection, if one is open, with QUIT; a server that does not answer costs
    // transport.quitTimeout, the message having been accepted already.
    void Close();

private:
    struct Handles;
    MailTransport transport_;
    MailFields fields_;
    std::unique_ptr<Handles> handles_;
};

} // namespace kurovane
