#include "export/export_command.h"

#include "export/export_run.h"
#include "export/file_error.h"
#include "export/navi_reader.h"
#include "export/poix_reader.h"
#include "text/errors.h"
#include "text/sjis.h"
#include "ui/window.h"

#include <filesystem>

namespace kurovane {
namespace {

// The sheet is always a .csv file: the chosen name's extension is replaced or added.
std::string SheetFileName(const std::string& chosen)
{
    return std::filesystem::path(chosen).replace_extension(".csv").string();
}

void ReadInputs(Window& window, const OpenChoice& choice, TextFileWriter& sheet)
{
    ExportRun run(sheet, window);
    for (const std::string& file : choice.files) {
        if (choice.filterIndex == 2)
            ReadPoixFile(file, run);
        else
            ReadNaviFile(file, run);
        window.ProcessEvents();
    }
    window.ShowReport(Utf8ToSjis("表計算ファイルへの変換を終了しました"));
}

} // namespace

void ButtonCClick(Window& window)
{
    const std::optional<OpenChoice> choice = window.ChooseOpenFiles(OpenDialogKind::NaviOrPoix);
    if (!choice || choice->files.empty())
        return;
    const std::optional<std::string> saveName =
        window.ChooseSaveFile(std::filesystem::path(choice->files.front()).replace_extension().string());
    if (!saveName)
        return;
    const std::string sheetName = SheetFileName(*saveName);
    std::error_code ignored;
    if (std::filesystem::exists(sheetName, ignored) &&
        !window.Confirm(Utf8ToSjis("同じ名前のファイルを上書き消去してもよろしいですか")))
        return;

    window.SetButtonEnabled(CommandButton::Convert, false);
    window.SetButtonCaption(CommandButton::Convert, Utf8ToSjis("変換中"));
    try {
        TextFileWriter sheet(sheetName);
        try {
            ReadInputs(window, *choice, sheet);
        } catch (...) {
            // Keep the rows written so far; the first failure is the one to report.
            try {
                sheet.Close();
            } catch (...) {
            }
            throw;
        }
        sheet.Close();
    } catch (const FileError& error) {
        ShowFileError(window, error.code());
    } catch (const XmlParseError& error) {
        window.ShowError(Utf8ToSjis("POIXの形式が不正です\n") + error.what());
    } catch (const std::exception&) {
        window.ShowError(Utf8ToSjis("変換に失敗しました"));
    }
    window.SetButtonEnabled(CommandButton::Convert, true);
    window.SetButtonCaption(CommandButton::Convert, Utf8ToSjis("変　換"));
}

} // namespace kurovane
