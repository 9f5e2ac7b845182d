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

void CliWindow::ShowReport(const std::string& message)
{
    // The first line is the result; lines after it are warnings about it, for stderr.
    const std::string text = SjisToUtf8(message);
    const size_t lineEnd = text.find('\n');
    std::printf("%s\n", text.substr(0, lineEnd).c_str());
    if (lineEnd != std::string::npos) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", text.substr(lineEnd + 1).c_str());
    }
}

} // namespace kurovane
