// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console.h"

#include "cli/standard_output.h"
#include "model/messages.h"
#include "settings/settings_place.h"
#include "io/sjis.h"

#include <cstdio>
#include <filesystem>

namespace kurovane {

// Carries what a command tells to the console and turns it into an exit code. Notices are
// converted from Shift_JIS to UTF-8, errors go to stderr, and reports are split between stdout and
// stderr. Overwrite questions are settled by the force flag alone, so nothing here waits for an
// answer.
std::string SettingsFilePath()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return SettingsFilePathFor((self.parent_path() / "kurovane").string());
}

int PrintNotices(const Notices& notices)
{
    int code = 0;
    for (const Notice& notice : notices) {
        std::string text = SjisToUtf8(notice.message);
        if (notice.kind == Notice::Kind::Error) {
            if (!notice.cause.empty())
                text += "\n" + SjisToUtf8(notice.cause);
            if (!notice.path.empty())
                text += "\n" + MessageUtf8(msg::kCauseFile, notice.path);
            std::fprintf(stderr, "%s\n", text.c_str());
            // One error is enough for code 1, and later reports do not reset it; the notices after
            // it are still printed.
            code = 1;
            continue;
        }
        // The console has no list of lines to point to.
        const std::string seeDetails = MessageUtf8(msg::kSeeDetails);
        for (size_t at; (at = text.find(seeDetails)) != std::string::npos;)
            text.erase(at, seeDetails.size());
        const size_t lineEnd = text.find('\n');
        // Without a line break lineEnd is npos, so substr takes the whole text and stderr gets
        // nothing.
        WriteOut(text.substr(0, lineEnd) + "\n");
        if (lineEnd != std::string::npos) {
            // Flushed so that the result comes before its warnings where both streams go to one
            // place.
            FlushOut();
            std::fprintf(stderr, "%s\n", text.substr(lineEnd + 1).c_str());
        }
    }
    return code;
}

bool Allowed(const std::optional<std::string>& question, bool force)
{
    if (!question || force)
        return true;
    std::fprintf(stderr, "%s\n%s\n", SjisToUtf8(*question).c_str(), MessageUtf8(msg::kCliForceHint).c_str());
    return false;
}

} // namespace kurovane
