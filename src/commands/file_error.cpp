// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/file_error.h"

#include "io/errors.h"
#include "io/numbers.h"
#include "io/sjis.h"
#include "model/messages.h"

namespace kurovane {

// Turns failures into notices: an error code or the caller gives the message, and the error's
// Cause gives the text under it. CauseText builds that text from whichever of file, line and what
// are known, a line of 0 counting as unknown. File and folder names are converted to Shift_JIS
// here, while cause.what is joined as it stands and so must already be in that encoding.
std::string FileErrorText(int code)
{
    switch (code) {
    case 2:
        return Message(msg::kFileNotFound);
    case 5:
        return Message(msg::kFileAccessDenied);
    case 32:
        return Message(msg::kFileInUse);
    default:
        return Message(msg::kFileErrorCode, DecimalText(code));
    }
}

std::string CauseText(const Cause& cause)
{
    const std::string file = Utf8ToSjis(cause.file); // the message box shows Shift_JIS text
    const std::string line = DecimalText(cause.line);
    std::string place;
    if (!cause.file.empty())
        place = cause.line > 0 ? Message(msg::kCauseFileLine, file, line) : Message(msg::kCauseFile, file);
    else if (cause.line > 0)
        place = Message(msg::kCauseLine, line);
    // At least one side is empty here, so plain joining gives the other alone, or an empty string
    // when both are.
    if (place.empty() || cause.what.empty())
        return place + cause.what;
    return Message(msg::kCausePlaceWhat, place, cause.what);
}

std::string FolderNotWritableText(const std::string& folder)
{
    return Message(msg::kCausePlaceWhat, Message(msg::kCauseFolder, Utf8ToSjis(folder)), Message(msg::kCauseNotWritable));
}

Notice FailureNotice(std::string message, const Error& error)
{
    return ErrorNotice(std::move(message), CauseText(error.cause()));
}

Notice FileErrorNotice(const FileError& error)
{
    // Tested before the cause is looked at, so a folder error gets the folder text even when it
    // carries a line or a what.
    if (dynamic_cast<const FolderNotWritable*>(&error))
        return ErrorNotice(FileErrorText(error.code()), FolderNotWritableText(error.path()));
    const Cause& cause = error.cause();
    if (cause.line > 0 || !cause.what.empty())
        return FailureNotice(FileErrorText(error.code()), error);
    Notice notice = ErrorNotice(FileErrorText(error.code()));
    notice.path = error.path();
    return notice;
}

} // namespace kurovane
