// SPDX-License-Identifier: GPL-3.0-or-later
// Checks on a file name a command is to write, before it writes anything.
#pragma once

#include "model/messages.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kurovane {

// The output is one of the inputs (the same file, whatever its name): writing would empty it
// before it is read.
inline bool IsOneOfTheInputs(const std::string& output, const std::vector<std::string>& inputs)
{
    for (const std::string& input : inputs) {
        std::error_code error;
        if (std::filesystem::equivalent(output, input, error))
            return true;
    }
    return false;
}

// A name ending in a separator, or an existing folder, names no file to write.
inline bool NamesAFolder(const std::string& chosen)
{
    std::error_code error;
    return !std::filesystem::path(chosen).has_filename() || std::filesystem::is_directory(chosen, error);
}

// The question before a command replaces what stands at path (Shift_JIS); nullopt when nothing does.
inline std::optional<std::string> OverwriteQuestion(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    return Message(msg::kExportOverwrite);
}

} // namespace kurovane
