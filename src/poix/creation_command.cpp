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

// The count of files made; skipped gets the points the sheet left out for unusable coordinates.
int WritePoixFiles(CreationOptions& options, RunChannel& run, SheetFolderRecord& record,
                   const std::string& sheetPath, const std::string& folder, int& skipped)
{
    const std::unique_ptr<SheetLines> lines = OpenSheetLines(sheetPath);

    try {
        record.RecordSheetFolder(fs::path(sheetPath).parent_path().string());
    } catch (const std::exception& error) {
        throw Failure(error.what()); // a settings file failure is no file error of the sheet's
    }

    SheetRowConverter converter(options);
    int count = 0;
    std::string line;
    while (lines->Next(line)) {
        if (std::optional<std::string> document = converter.Convert(line)) {
            ++count;
            TextFileWriter file((fs::path(folder) / PoixFileName(count)).string());
            file.Write(*document);
            file.Write("\n"); // the document's own line ends are LF
            file.Close();
        }
        run.ProcessEvents();
    }
    skipped = lines->SkippedPoints();
    return count;
}

} // namespace

std::string PoixFolder(const std::string& sheetPath)
{
    return (fs::path(sheetPath).parent_path() / kPoixSubfolder).string();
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
        int skipped = 0;
        const int count = WritePoixFiles(options, run, record, sheetPath, folder, skipped);
        std::string report = DecimalText(count) + Utf8ToSjis(" 個の位置情報ファイルを作成しました");
        if (skipped > 0)
            report += "\n" + Utf8ToSjis("座標が使えない ") + DecimalText(skipped) + Utf8ToSjis(" 個の地点を飛ばしました");
        dialogs.ShowReport(report);
    } catch (const FileError& error) {
        ShowFileError(dialogs, error.code());
    } catch (const ConvertError& error) {
        dialogs.ShowError(Utf8ToSjis("データの形式が異常です\n") + error.what());
    } catch (const NoPointsError& error) {
        dialogs.ShowError(error.what());
    } catch (const std::exception&) {
        dialogs.ShowError(Utf8ToSjis("ファイルを開けません"));
    } catch (...) {
        dialogs.ShowError(Utf8ToSjis("作成に失敗しました"));
    }
    run.SetButtonEnabled(CommandButton::Make, true);
    run.SetButtonCaption(CommandButton::Make, Utf8ToSjis("作　成"));
}

} // namespace kurovane
