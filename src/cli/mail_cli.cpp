// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/arguments.h"
#include "cli/cli_verbs.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "commands/mail/mail_command.h"
#include "commands/mail/mail_job.h"
#include "model/messages.h"
#include "settings/sheet_folder_record.h"

#include <charconv>
#include <cstdlib>
#include <iostream>

namespace kurovane {
namespace {

// Builds a MailJob from the arguments and runs it on the console. The helpers read one value each
// and throw UsageError when it is missing or malformed. RunMailCommand fills the address fields,
// the range and the transport, then has the settings checked as a whole before the folder is
// chosen and the job starts.
long PortNumber(const std::string& text)
{
    long port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // from_chars skips no spaces and stops at the first character that is not a digit, so the end
    // check refuses "25x"; empty text comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
        throw UsageError(MessageUtf8(msg::kCliBadPort));
    return port;
}

std::string Required(const Arguments& parsed, const std::string& name, const char* what)
{
    const std::optional<std::string> value = parsed.Value(name);
    if (!value)
        throw UsageError(MessageUtf8(msg::kCliMailNeeds, name, what));
    return *value;
}

// Never from the command line, where every user of the machine can read it.
std::string Password(const Arguments& parsed)
{
    // Standard input wins over the environment variable when both are there, and only its first
    // line is taken.
    if (parsed.Has("password-stdin")) {
        std::string line;
        std::getline(std::cin, line);
        // getline removes the LF only, so the CR of a CRLF line would otherwise become part of the
        // password.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }
    if (const char* variable = std::getenv("KUROVANE_SMTP_PASSWORD"))
        return variable;
    throw UsageError(MessageUtf8(msg::kCliPasswordNotHere));
}

} // namespace

int RunMailCommand(const std::vector<std::string>& args)
{
    const Arguments parsed(args, *FindCliVerb("mail"));
    if (!parsed.Positional().empty())
        throw UsageError(MessageUtf8(msg::kCliMailNoInput));
    MailJob job;
    // As typed: the checks refuse what is not ASCII before any conversion could hide it.
    job.fields.from = Required(parsed, "from", "ADDR");
    job.fields.to = Required(parsed, "to", "NAME");
    job.fields.smtp = Required(parsed, "smtp", "HOST");
    // The range list's rows are the option's choices, in order.
    const int range = static_cast<int>(parsed.Choice("range"));
    job.rangeIndex = std::make_shared<LiveValue<int>>(range);
    MailTransport& transport = job.transport;
    // Port, security and domain are dereferenced without a check, so the verb's table must give
    // each a value when it is left out.
    transport.port = PortNumber(*parsed.Value("port"));
    transport.security = ParseMailSecurity(*parsed.Value("security"));
    // The password is looked for only with a user, so a run without one neither reads standard
    // input nor needs the variable.
    if (const std::optional<std::string> user = parsed.Value("user")) {
        transport.user = *user;
        transport.password = Password(parsed);
    } else if (parsed.Has("password-stdin")) {
        throw UsageError(MessageUtf8(msg::kCliPasswordStdinNeedsUser));
    }
    transport.domain = *parsed.Value("domain");
    transport.caFile = parsed.Value("cacert").value_or("");

    const std::optional<std::string> folder = parsed.Value("folder");
    // Tested before the job runs, so that leaving out the folder is accepted only when a recorded
    // one exists.
    if (!folder && ReadSheetFolderRecord(SettingsFilePath()).empty())
        throw UsageError(MessageUtf8(msg::kCliMailNeedsFolder));
    if (const std::optional<Notice> problem = MailSettingsProblem(job.fields, job.transport, range, DomainSetIn::DomainOption))
        return PrintNotices({*problem});
    // Without a folder given, the one the window would offer is taken as confirmed.
    job.folder = folder.value_or(MailFolderToOffer(SettingsFilePath()));
    return RunInConsole(job);
}

} // namespace kurovane
