// SPDX-License-Identifier: GPL-3.0-or-later
// A run's failure as the user is told it: the message its kind gives and, under it, the cause.
#pragma once

#include "commands/notice.h"

#include <string>

namespace kurovane {

class Error;
class FileError;
struct Cause;

// The text for an error code: 2, 5 and 32 have their own, others "ファイルエラー(code)" (Shift_JIS).
std::string FileErrorText(int code);

// The line under a message that names the cause (Shift_JIS): the file and the line or row in it,
// then what was wrong there; empty when nothing is known.
std::string CauseText(const Cause& cause);

// The line naming a folder that refuses new files: the folder, and that it cannot be written.
std::string FolderNotWritableText(const std::string& folder);

// The message with the error's cause under it, where one is known.
Notice FailureNotice(std::string message, const Error& error);

// A file error knows its file: with nothing more, the window shows the message alone, as it
// always has, and a console names the file; once a line or what is known, the whole cause goes
// under the message. A folder that refuses new files is named under the message everywhere.
Notice FileErrorNotice(const FileError& error);

} // namespace kurovane
