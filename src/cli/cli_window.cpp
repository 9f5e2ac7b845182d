#include "cli/cli_window.h"

#include "text/sjis.h"

#include <cstdio>

namespace kurovane {

bool CliWindow::Confirm(const std::string& question)
{
    if (options_.force)
        return true;
    std::fprintf(stderr, "%s\n", SjisToUtf8(question).c_str());
    refused_ = true;
    return false;
}

void CliWindow::ShowError(const std::string& message)
{
    std::fprintf(stderr, "%s\n", SjisToUtf8(message).c_str());
    failed_ = true;
}

void CliWindow::ShowErrorWithCause(const std::string& message, const std::string& cause)
{
    ShowError(message + "\n" + cause);
}

void CliWindow::ShowReport(const std::string& message)
{
    std::printf("%s\n", SjisToUtf8(message).c_str());
}

} // namespace kurovane
