// One POIX file as one mail message to the navi unit, over a connection of its own.
#pragma once

#include "mail/mail_settings.h"

#include <string>

namespace kurovane {

class Window;

// Sends the message of number n with file attached: subject "POIX DATA nnn", the body line
// "internavi POIX DATA nnn", from fields.from to fields.to@NaviMailDomain through fields.smtp.
// Keeps the window processing its events while the message moves. True when the server took
// the message; no failure is shown.
bool SendPoixMail(Window& window, const MailFields& fields, int number, const std::string& file);

} // namespace kurovane
