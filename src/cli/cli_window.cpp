#include "cli/cli_window.h"

#include "text/sjis.h"

#include <cstdio>

namespace kurovane {

// The buttons start idle, as on the window.
CliWindow::CliWindow(CliOptions options)
    : options_(std::move(options)),
      captions_{{CommandButton::Convert, Utf8ToSjis("変　換")},
                {CommandButton::Make, Utf8ToSjis("作　成")},
                {CommandButton::Transfer, Utf8ToSjis("送　信")}}
{
}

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
    std::printf("%s\n", SjisToUtf8(message).c_str());
}

} // namespace kurovane
