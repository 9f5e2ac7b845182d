// The mail command: ButtonT's click handler. Mails the numbered POIX files of the chosen range,
// one message each, or asks a running send to stop.
#pragma once

#include "mail/mail_options.h"
#include "ui/dialogs.h"
#include "ui/folder_record.h"
#include "ui/run_channel.h"

namespace kurovane {

void ButtonTClick(MailOptions& options, Dialogs& dialogs, RunChannel& run, SheetFolderRecord& record);

} // namespace kurovane
