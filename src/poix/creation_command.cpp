#include "poix/creation_command.h"

#include "poix/poix_file_name.h"
#include "poix/sheet_rows.h"
#include "sources/sheet_lines.h"
#include "text/ascii.h"
#include "text/errors.h"
#include "text/numbers.h"
#include "text/sjis.h"
#include "text/text_file.h"
#include "ui/file_error.h"

#include <filesystem>
#include <memory>

namespace kurovane {
namespace {

namespace fs = std::filesystem;

bool HasDataFiles(const std::string& folder)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = AsciiLower(it->path().filename().string());
        if (name.size() >= 9 && name.rfind("data", 0) == 0 && name.compare(name.size() - 5, 5, ".poix") == 0)
            return true;
    }
    return false;
}

struct Created {
    int files = 0;
    int replacedRows = 0; // data rows that had characters Shift_JIS cannot hold
};

Created WritePoixFiles(CreationOptions& options, RunChannel& run, SheetFolderRecord& record,
                       const std::string& sheetPath, const std::string& folder)
{
    const std::unique_ptr<SheetLines> lines = OpenSheetLines(sheetPath);

    try {
        record.RecordSheetFolder(fs::path(sheetPath).parent_path().string());
    } catch (const std::exception& error) {
        throw Failure(error.what()); // a settings file failure is no file error of the sheet's
    }

    SheetRowConverter converter(options);
    Created created;
    std::string line;
    while (lines->Next(line)) {
        if (std::optional<std::string> document = converter.Convert(line)) {
            ++created.files;
            created.replacedRows += lines->LastLineReplaced() ? 1 : 0;
            TextFileWriter file((fs::path(folder) / PoixFileName(created.files)).string());
            file.Write(*document);
            file.Write("\n"); // the document's own line ends are LF
            file.Close();
        }
        run.ProcessEvents();
    }
    return created;
}

} // namespace

std::string PoixFolder(const std::string& sheetPath)
{
    return (fs::path(sheetPath).parent_path() / kPoixSubfolder).string();
}

std::string CreationErrorText(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FileError& error) {
        return FileErrorText(error.code());
    } catch (const ConvertError& error) {
        return Utf8ToSjis("データの形式が異常です\n") + error.what();
    } catch (const std::exception&) {
        return Utf8ToSjis("ファイルを開けません");
    } catch (...) {
        return Utf8ToSjis("作成に失敗しました");
    }
}

void ButtonMClick(CreationOptions& options, Dialogs& dialogs, RunChannel& run, SheetFolderRecord& record)
{
    const std::optional<OpenChoice> choice = dialogs.ChooseOpenFiles(OpenDialogKind::Sheet);
    if (!choice || choice->files.empty())
        return;
    const std::string sheetPath = choice->files.front();
    const std::string folder = PoixFolder(sheetPath);
    std::error_code ignored; // a folder that cannot be made shows as the first file's error
    fs::create_directories(folder, ignored);

    if (HasDataFiles(folder) && !dialogs.Confirm(Utf8ToSjis("すでにあるファイルを上書き消去してもよろしいですか"))) {
        run.SetButtonEnabled(CommandButton::Make, true);
        run.SetButtonCaption(CommandButton::Make, Utf8ToSjis("作　成"));
        return;
    }

    run.SetButtonEnabled(CommandButton::Make, false);
    run.SetButtonCaption(CommandButton::Make, Utf8ToSjis("作成中"));
    try {
        const Created created = WritePoixFiles(options, run, record, sheetPath, folder);
        std::string report = DecimalText(created.files) + Utf8ToSjis(" 個の位置情報ファイルを作成しました");
        if (created.replacedRows > 0)
            report += "\n" + DecimalText(created.replacedRows) +
                      Utf8ToSjis(" 行で Shift_JIS にない文字を「?」に置き換えました");
        dialogs.ShowReport(report);
    } catch (...) {
        dialogs.ShowError(CreationErrorText(std::current_exception()));
    }
    run.SetButtonEnabled(CommandButton::Make, true);
    run.SetButtonCaption(CommandButton::Make, Utf8ToSjis("作　成"));
}

} // namespace kurovane
