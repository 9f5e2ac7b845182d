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

struct CreationOutcome {
    int files = 0;
    int64_t lines = 0;
    bool stopped = false;
};

// A stop asked for ends the run between two lines; each file is written whole under a
// temporary name and then renamed, so a run ended at any moment leaves no file cut short.
CreationOutcome WritePoixFiles(CreationOptions& options, RunChannel& run, SheetFolderRecord& record,
                               const std::string& sheetPath, const std::string& folder)
{
    const std::unique_ptr<SheetLines> lines = OpenSheetLines(sheetPath);

    try {
        record.RecordSheetFolder(fs::path(sheetPath).parent_path().string());
    } catch (const std::exception& error) {
        throw Failure(error.what()); // a settings file failure is no file error of the sheet's
    }

    SheetRowConverter converter(options);
    CreationOutcome outcome;
    std::string line;
    for (;;) {
        if (run.StopRequested(CommandButton::Make)) {
            outcome.stopped = true;
            break;
        }
        if (!lines->Next(line))
            break;
        if (std::optional<std::string> document = converter.Convert(line)) {
            ++outcome.files;
            *document += '\n'; // the document's own line ends are LF
            ReplaceWholeFile((fs::path(folder) / PoixFileName(outcome.files)).string(), *document,
                             Durability::Renamed);
        }
        ++outcome.lines;
        run.ShowProgress(CommandButton::Make, outcome.lines, 0); // a sheet's length is known only at its end
        run.ProcessEvents();
    }
    return outcome;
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

    const RunChannel::Run going(run, CommandButton::Make);
    run.SetButtonEnabled(CommandButton::Make, false);
    run.SetButtonCaption(CommandButton::Make, Utf8ToSjis("作成中"));
    try {
        const CreationOutcome outcome = WritePoixFiles(options, run, record, sheetPath, folder);
        if (outcome.stopped)
            dialogs.ShowReport(DecimalText(outcome.lines) + Utf8ToSjis(" 行から ") + DecimalText(outcome.files) +
                               Utf8ToSjis(" 個の位置情報ファイルを作成したところで中止しました"));
        else
            dialogs.ShowReport(DecimalText(outcome.files) + Utf8ToSjis(" 個の位置情報ファイルを作成しました"));
    } catch (const FileError& error) {
        ShowFileError(dialogs, error.code());
    } catch (const ConvertError& error) {
        dialogs.ShowError(Utf8ToSjis("データの形式が異常です\n") + error.what());
    } catch (const std::exception&) {
        dialogs.ShowError(Utf8ToSjis("ファイルを開けません"));
    } catch (...) {
        dialogs.ShowError(Utf8ToSjis("作成に失敗しました"));
    }
    run.SetButtonEnabled(CommandButton::Make, true);
    run.SetButtonCaption(CommandButton::Make, Utf8ToSjis("作　成"));
}

} // namespace kurovane
