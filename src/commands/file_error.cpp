#include "commands/file_error.h"

#include "io/errors.h"
#include "io/numbers.h"
#include "io/sjis.h"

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

Notice FileErrorNotice(const FileError& error)
{
    Notice notice = ErrorNotice(FileErrorText(error.code()));
    notice.path = error.path();
    return notice;
}

} // namespace kurovane
