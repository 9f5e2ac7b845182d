#include "cli/arguments.h"
#include "cli/cli_window.h"
#include "cli/commands.h"
#include "mail/mail_command.h"
#include "mail/mail_ranges.h"
#include "text/sjis.h"

#include <charconv>

namespace kurovane {
namespace {

long PortNumber(const std::string& text)
{
    long port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
        throw UsageError("--port must be a number from 1 to 65535");
    return port;
}

std::string Required(const Arguments& parsed, const std::string& name, const char* what)
{
    const std::optional<std::string> value = parsed.Value(name);
    if (!value)
        throw UsageError("mail needs --" + name + " " + what);
    return *value;
}

} // namespace

int RunMailCommand(const std::vector<std::string>& args)
{
    const Arguments parsed(args, {}, {"from", "to", "smtp", "port", "range", "folder"});
    if (!parsed.Positional().empty())
        throw UsageError("mail takes no INPUT files");
    CliOptions options;
    options.mail.fields.from = Utf8ToSjis(Required(parsed, "from", "ADDR"));
    options.mail.fields.to = Utf8ToSjis(Required(parsed, "to", "NAME"));
    options.mail.fields.smtp = Utf8ToSjis(Required(parsed, "smtp", "HOST"));
    options.folder = parsed.Value("folder");
    const std::optional<int> range = MailRangePosition(parsed.Value("range").value_or("1-20"));
    if (!range)
        throw UsageError("--range must be 1, 1-20, 21-40, 41-60, 61-80 or 81-100");
    options.mailRangeIndex = *range;
    if (const std::optional<std::string> port = parsed.Value("port"))
        options.mail.transport.port = PortNumber(*port);

    CliWindow window(std::move(options));
    if (!parsed.Has("folder") && window.RecordedSheetFolder().empty())
        throw UsageError("mail needs --folder DIR: no creation run has recorded a sheet's folder yet");
    ButtonTClick(window, window, window, window);
    return window.ExitCode();
}

} // namespace kurovane
