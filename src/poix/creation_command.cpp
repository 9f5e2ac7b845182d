#include "poix/creation_command.h"

#include "poix/poix_file_name.h"
#include "poix/sheet_rows.h"
#include "sources/sheet_row_source.h"
#include "text/ascii.h"
#include "text/errors.h"
#include "text/file_replacer.h"
#include "text/numbers.h"
#include "text/sjis.h"
#include "text/text_file.h"
#include "ui/file_error.h"
#include "xbiff/xbiff.h"

#include <filesystem>
#include <algorithm>
#include <memory>
#include <vector>

namespace kurovane {
namespace {

namespace fs = std::filesystem;

// The numbers of the folder's "dataNNN.poix" files (any letter case), in no order.
std::vector<int> DataFileNumbers(const std::string& folder)
{
    std::vector<int> numbers;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = AsciiLower(it->path().filename().string());
        if (name.size() < 9 || name.rfind("data", 0) != 0 || name.compare(name.size() - 5, 5, ".poix") != 0)
            continue;
        const std::string digits = name.substr(4, name.size() - 9);
        if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 9)
            numbers.push_back(std::stoi(digits));
        else
            numbers.push_back(0); // another data file: it still asks for the overwrite question
    }
    return numbers;
}

// The folder for the files; the cause a user can act on when it cannot be made.
void MakeFolder(const std::string& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw FileError(FileErrorCode(error.value()), folder);
}

// Map files may hold points whose coordinates no file can be made from.
std::string SkippedPointsNote(int skipped)
{
    if (skipped == 0)
        return {};
    return "\n" + Utf8ToSjis("座標が使えない ") + DecimalText(skipped) + Utf8ToSjis(" 個の地点を飛ばしました");
}

// A shorter run leaves the files of a longer earlier one in place; the next mail would send
// them with the new ones, so the report names them.
std::string OlderFilesNote(const std::string& folder, int count)
{
    int first = 0, last = 0;
    for (int number : DataFileNumbers(folder)) {
        if (number <= count)
            continue;
        first = first == 0 ? number : std::min(first, number);
        last = std::max(last, number);
    }
    if (first == 0)
        return {};
    const std::string files = first == last ? PoixFileName(first) : PoixFileName(first) + Utf8ToSjis("～") + PoixFileName(last);
    return "\n" + files + Utf8ToSjis(" は前回のまま残っています");
}

struct CreationOutcome {
    int files = 0;
    int64_t lines = 0;
    bool stopped = false;
    int replacedRows = 0; // data rows that had characters Shift_JIS cannot hold
};

// A stop asked for ends the run between two lines; each file is written whole under a
// temporary name and then renamed, so a run ended at any moment leaves no file cut short. The
// files are written on a worker thread while the next rows are converted; every file counted
// is on disk before the report, and the run ends at the first that cannot be written.
CreationOutcome WritePoixFiles(CreationOptions& options, RunChannel& run, SheetFolderRecord& record,
                               SheetRowSource& rows, const std::string& sheetPath, const std::string& folder)
{
    try {
        record.RecordSheetFolder(fs::path(sheetPath).parent_path().string());
    } catch (const std::exception& error) {
        throw Failure(error.what()); // a settings file failure is no file error of the sheet's
    }

    SheetRowConverter converter;
    FileReplacer files(Durability::Renamed);
    CreationOutcome outcome;
    SheetRow row;
    try {
        for (;;) {
            if (run.StopRequested(CommandButton::Make)) {
                outcome.stopped = true;
                break;
            }
            if (!rows.Next(row))
                break;
            if (std::optional<std::string> document = converter.Convert(row, options.CreationChoicesNow())) {
                ++outcome.files;
                outcome.replacedRows += row.replaced ? 1 : 0;
                *document += '\n'; // the document's own line ends are LF
                files.Replace((fs::path(folder) / PoixFileName(outcome.files)).string(), std::move(*document));
            }
            ++outcome.lines;
            run.ShowProgress(CommandButton::Make, outcome.lines, 0); // a sheet's length is known only at its end
            run.ProcessEvents();
        }
    } catch (...) {
        files.Finish(); // an earlier file's failure comes first
        throw;
    }
    files.Finish();
    return outcome;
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
    } catch (const ProtectedWorkbookError& error) {
        return error.what();
    } catch (const NoPointsError& error) {
        return error.what();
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
    try {
        // The sheet first: a mistyped name leaves no folder behind.
        const std::unique_ptr<SheetRowSource> rows = OpenSheetRows(sheetPath);
        MakeFolder(folder);
        if (!DataFileNumbers(folder).empty() &&
            !dialogs.Confirm(Utf8ToSjis("すでにあるファイルを上書き消去してもよろしいですか"))) {
            run.SetButtonEnabled(CommandButton::Make, true);
            run.SetButtonCaption(CommandButton::Make, Utf8ToSjis("作　成"));
            return;
        }
        const RunChannel::Run going(run, CommandButton::Make);
        run.SetButtonEnabled(CommandButton::Make, false);
        run.SetButtonCaption(CommandButton::Make, Utf8ToSjis("作成中"));
        const CreationOutcome outcome = WritePoixFiles(options, run, record, *rows, sheetPath, folder);
        std::string report =
            outcome.stopped ? DecimalText(outcome.lines) + Utf8ToSjis(" 行から ") + DecimalText(outcome.files) +
                                  Utf8ToSjis(" 個の位置情報ファイルを作成したところで中止しました")
                            : DecimalText(outcome.files) + Utf8ToSjis(" 個の位置情報ファイルを作成しました") +
                                  SkippedPointsNote(rows->SkippedPoints());
        if (outcome.replacedRows > 0)
            report += "\n" + DecimalText(outcome.replacedRows) +
                      Utf8ToSjis(" 行で Shift_JIS にない文字を「?」に置き換えました");
        dialogs.ShowReport(report + OlderFilesNote(folder, outcome.files));
    } catch (const FileError& error) {
        ShowFileError(dialogs, error);
    } catch (...) {
        dialogs.ShowError(CreationErrorText(std::current_exception()));
    }
    run.SetButtonEnabled(CommandButton::Make, true);
    run.SetButtonCaption(CommandButton::Make, Utf8ToSjis("作　成"));
}

} // namespace kurovane
