#include "export/export_command.h"

#include "export/export_run.h"
#include "export/export_target.h"
#include "export/navi_reader.h"
#include "export/poix_reader.h"
#include "text/errors.h"
#include "text/numbers.h"
#include "text/sjis.h"
#include "ui/file_error.h"

#include <filesystem>

namespace kurovane {
namespace {

// A name with another target's extension keeps it; otherwise the sheet is a .csv file and the
// chosen name's extension is replaced or added.
std::string SheetFileName(const std::string& chosen)
{
    if (&ExportTargetFor(chosen) != &ExportTargetKinds().front())
        return chosen;
    return std::filesystem::path(chosen).replace_extension(".csv").string();
}

// The output is one of the inputs (the same file, whatever its name): writing would empty it
// before it is read.
bool IsOneOfTheInputs(const std::string& sheetName, const std::vector<std::string>& inputs)
{
    for (const std::string& input : inputs) {
        std::error_code error;
        if (std::filesystem::equivalent(sheetName, input, error))
            return true;
    }
    return false;
}

// A name ending in a separator, or an existing folder, names no file to write.
bool NamesAFolder(const std::string& chosen)
{
    std::error_code error;
    return !std::filesystem::path(chosen).has_filename() || std::filesystem::is_directory(chosen, error);
}

int64_t FileSize(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<int64_t>(size);
}

// Reads the inputs in order; a stop asked for ends the run between two files, with the sheet
// holding every row of the files read so far.
void ReadInputs(Dialogs& dialogs, RunChannel& channel, const OpenChoice& choice, ExportRun& run)
{
    const int64_t files = static_cast<int64_t>(choice.files.size());
    int64_t bytesTotal = 0;
    for (const std::string& file : choice.files)
        bytesTotal += FileSize(file);
    int64_t done = 0, bytesDone = 0;
    for (const std::string& file : choice.files) {
        if (channel.StopRequested(CommandButton::Convert))
            break;
        if (choice.filterIndex == 2)
            ReadPoixFile(file, run);
        else
            ReadNaviFile(file, run);
        ++done;
        bytesDone += FileSize(file);
        channel.ShowBytes(CommandButton::Convert, bytesDone, bytesTotal);
        channel.ShowProgress(CommandButton::Convert, done, files);
        channel.ProcessEvents();
    }
    if (done < files)
        dialogs.ShowReport(DecimalText(done) + Utf8ToSjis(" 個のファイル（") + DecimalText(run.Written()) +
                           Utf8ToSjis(" 行）を変換したところで中止しました"));
    else
        dialogs.ShowReport(Utf8ToSjis("表計算ファイルへの変換を終了しました"));
}

} // namespace

void ButtonCClick(ExportOptions& options, Dialogs& dialogs, RunChannel& channel)
{
    const std::optional<OpenChoice> choice = dialogs.ChooseOpenFiles(OpenDialogKind::NaviOrPoix);
    if (!choice || choice->files.empty())
        return;
    const std::optional<std::string> saveName =
        dialogs.ChooseSaveFile(std::filesystem::path(choice->files.front()).replace_extension().string());
    if (!saveName)
        return;
    if (NamesAFolder(*saveName)) {
        dialogs.ShowError(Utf8ToSjis("保存するファイルの名前を指定してください"));
        return;
    }
    const std::string sheetName = SheetFileName(*saveName);
    if (IsOneOfTheInputs(sheetName, choice->files)) {
        dialogs.ShowError(Utf8ToSjis("変換するファイルと同じファイルには保存できません"));
        return;
    }
    std::error_code ignored;
    if (std::filesystem::exists(sheetName, ignored) &&
        !dialogs.Confirm(Utf8ToSjis("同じ名前のファイルを上書き消去してもよろしいですか")))
        return;

    const RunChannel::Run going(channel, CommandButton::Convert);
    channel.SetButtonEnabled(CommandButton::Convert, false);
    channel.SetButtonCaption(CommandButton::Convert, Utf8ToSjis("変換中"));
    try {
        const std::unique_ptr<ExportTarget> sheet = ExportTargetFor(sheetName).open(sheetName);
        ExportRun run(*sheet, options.WorldDatumChecked());
        try {
            ReadInputs(dialogs, channel, *choice, run);
        } catch (...) {
            // Keep the rows written so far; the first failure is the one to report.
            try {
                sheet->Close();
            } catch (...) {
            }
            throw;
        }
        sheet->Close();
    } catch (const FileError& error) {
        ShowFileError(dialogs, error);
    } catch (const XmlParseError& error) {
        dialogs.ShowError(Utf8ToSjis("POIXの形式が不正です\n") + error.what());
    } catch (const std::exception&) {
        dialogs.ShowError(Utf8ToSjis("変換に失敗しました"));
    }
    channel.SetButtonEnabled(CommandButton::Convert, true);
    channel.SetButtonCaption(CommandButton::Convert, Utf8ToSjis("変　換"));
}

} // namespace kurovane
