// The file error message shared by the export and creation commands.
#pragma once

#include "commands/notice.h"

#include <string>

namespace kurovane {

class FileError;

// The text for an error code: 2, 5 and 32 have their own, others "ファイルエラー(code)" (Shift_JIS).
std::string FileErrorText(int code);
// The error box for a failed file operation, about that file.
Notice FileErrorNotice(const FileError& error);

} // namespace kurovane
