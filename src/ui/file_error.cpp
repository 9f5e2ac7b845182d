/*
 * Picks the Shift_JIS message for a file error by its code alone, then hands it to the dialogs
 * together with the path, which the default ShowErrorAbout drops and an override may show.
 */
#include "ui/file_error.h"

#include "text/errors.h"
#include "text/numbers.h"
#include "text/sjis.h"
#include "ui/dialogs.h"

namespace kurovane {

std::string FileErrorText(int code)
{
    switch (code) {
    case 2:
        return Utf8ToSjis("ファイルが見つかりません");
    case 5:
        return Utf8ToSjis("ファイルにアクセスできません");
    case 32:
        return Utf8ToSjis("ファイルは他のプロセスで使用されています");
    default:
        return Utf8ToSjis("ファイルエラー(") + DecimalText(code) + ")";
    }
}

void ShowFileError(Dialogs& dialogs, const FileError& error)
{
    dialogs.ShowErrorAbout(FileErrorText(error.code()), error.path());
}

} // namespace kurovane
