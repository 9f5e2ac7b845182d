// The mail options as the window holds them: the fields and the transport, read once when a run
// starts, and the range list, which stays live during the run.
#pragma once

#include "mail/mail_settings.h"
#include "mail/mail_transport.h"

namespace kurovane {

struct MailChoices {
    MailFields fields;
    MailTransport transport;
};

class MailOptions {
public:
    virtual ~MailOptions() = default;
    virtual MailChoices MailChoicesNow() = 0;
    virtual int MailRangeIndex() = 0; // position in ComboBoxNo; -1 when nothing is selected
};

} // namespace kurovane
