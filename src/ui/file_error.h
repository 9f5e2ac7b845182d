// The file error box shared by the export and creation commands.
#pragma once

#include <string>

namespace kurovane {

class Dialogs;
class FileError;

// The text for an error code: 2, 5 and 32 have their own, others "ファイルエラー(code)" (Shift_JIS).
std::string FileErrorText(int code);
void ShowFileError(Dialogs& dialogs, const FileError& error);

} // namespace kurovane
