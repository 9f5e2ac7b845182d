#include "cli/cli_window.h"

#include "text/sheet_folder_record.h"
#include "text/settings_place.h"
#include "text/sjis.h"

#include <cstdio>
#include <filesystem>

namespace kurovane {
namespace {

// The window's executable is "kurovane" in this program's own folder.
std::string SettingsFilePath()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return SettingsFilePathFor((self.parent_path() / "kurovane").string());
}

} // namespace

bool CliWindow::Confirm(const std::string& question)
{
    if (options_.force)
        return true;
    std::fprintf(stderr, "%s\n%s\n", SjisToUtf8(question).c_str(), "--force を付けると上書きします");
    refused_ = true;
    return false;
}

void CliWindow::ShowError(const std::string& message)
{
    std::fprintf(stderr, "%s\n", SjisToUtf8(message).c_str());
    failed_ = true;
}

void CliWindow::ShowErrorAbout(const std::string& message, const std::string& path)
{
    std::fprintf(stderr, "%s\nファイル: %s\n", SjisToUtf8(message).c_str(), path.c_str());
    failed_ = true;
}

void CliWindow::ShowErrorWithCause(const std::string& message, const std::string& cause)
{
    ShowError(message + "\n" + cause);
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

// Paths are UTF-8 on the console's side; the settings file holds Shift_JIS text. A sheet named
// relative to the current folder is recorded by its full path, as the window's dialog gives it, so
// a later run from elsewhere still finds the files.
void CliWindow::RecordSheetFolder(const std::string& folder)
{
    std::filesystem::path full = std::filesystem::absolute(folder.empty() ? "." : folder).lexically_normal();
    if (!full.has_filename() && full != full.root_path())
        full = full.parent_path();
    WriteSheetFolderRecord(SettingsFilePath(), full.string());
}

std::string CliWindow::RecordedSheetFolder()
{
    return ReadSheetFolderRecord(SettingsFilePath());
}

} // namespace kurovane
