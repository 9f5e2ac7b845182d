#include "poix/creation_command.h"

#include "export/file_error.h"
#include "poix/poix_file_name.h"
#include "poix/sheet_rows.h"
#include "text/ascii.h"
#include "text/errors.h"
#include "text/numbers.h"
#include "text/sjis.h"
#include "text/text_file.h"
#include "ui/window.h"
#include "xbiff/xbiff.h"

#include <filesystem>
#include <memory>

namespace kurovane {
namespace {

namespace fs = std::filesystem;

// Lines of the sheet, whichever kind of file it is.
class SheetLines {
public:
    virtual ~SheetLines() = default;
    virtual bool Next(std::string& line) = 0;
};

class CsvLines : public SheetLines {
public:
    explicit CsvLines(const std::string& path) : reader_(path) {}
    bool Next(std::string& line) override { return reader_.ReadLine(line); }

private:
    LineReader reader_;
};

class WorkbookLines : public SheetLines {
public:
    explicit WorkbookLines(const std::string& path)
    {
        TXBiff book;
        book.OnReadCell = [this](TXBiff&, int sheetNo, int row, int col, const uint8_t*, const std::string& data,
                                 bool&) { XBiffReadCell(rows_, sheetNo, row, col, data); };
        book.ReadBook(path);
    }
    bool Next(std::string& line) override
    {
        if (index_ >= rows_.size())
            return false;
        line = rows_[index_++];
        return true;
    }

private:
    Fields rows_; // the first worksheet's rows as comma text
    size_t index_ = 0;
};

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

int WritePoixFiles(Window& window, const std::string& sheetPath, const std::string& folder)
{
    std::unique_ptr<SheetLines> lines;
    if (AsciiLower(fs::path(sheetPath).extension().string()) == ".xls")
        lines = std::make_unique<WorkbookLines>(sheetPath);
    else
        lines = std::make_unique<CsvLines>(sheetPath);

    try {
        window.RecordSheetFolder(fs::path(sheetPath).parent_path().string());
    } catch (const std::exception& error) {
        throw Failure(error.what()); // a settings file failure is no file error of the sheet's
    }

    SheetRowConverter converter(window);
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
        window.ProcessEvents();
    }
    return count;
}

} // namespace

std::string PoixFolder(const std::string& sheetPath)
{
    return (fs::path(sheetPath).parent_path() / "navdatdr" / "poix").string();
}

void XBiffReadCell(Fields& sheetRows, int sheetNo, int row, int col, const std::string& data)
{
    if (sheetNo != 1 || row < 0 || col < 0)
        return;
    if (sheetRows.size() <= static_cast<size_t>(row))
        sheetRows.resize(static_cast<size_t>(row) + 1);
    Fields fields = SplitCommaText(sheetRows[static_cast<size_t>(row)], ',', '"');
    if (fields.size() <= static_cast<size_t>(col))
        fields.resize(static_cast<size_t>(col) + 1);
    fields[static_cast<size_t>(col)] = data;
    sheetRows[static_cast<size_t>(row)] = JoinCommaText(fields, ',', '"');
}

void ButtonMClick(Window& window)
{
    const std::optional<OpenChoice> choice = window.ChooseOpenFiles(OpenDialogKind::Sheet);
    if (!choice || choice->files.empty())
        return;
    const std::string sheetPath = choice->files.front();
    const std::string folder = PoixFolder(sheetPath);
    std::error_code ignored; // a folder that cannot be made shows as the first file's error
    fs::create_directories(folder, ignored);

    if (HasDataFiles(folder) && !window.Confirm(Utf8ToSjis("すでにあるファイルを上書き消去してもよろしいですか"))) {
        window.SetButtonEnabled(CommandButton::Make, true);
        window.SetButtonCaption(CommandButton::Make, Utf8ToSjis("作　成"));
        return;
    }

    window.SetButtonEnabled(CommandButton::Make, false);
    window.SetButtonCaption(CommandButton::Make, Utf8ToSjis("作成中"));
    try {
        const int count = WritePoixFiles(window, sheetPath, folder);
        window.ShowReport(DecimalText(count) + Utf8ToSjis(" 個の位置情報ファイルを作成しました"));
    } catch (const FileError& error) {
        ShowFileError(window, error.code());
    } catch (const ConvertError& error) {
        window.ShowError(Utf8ToSjis("データの形式が異常です\n") + error.what());
    } catch (const std::exception&) {
        window.ShowError(Utf8ToSjis("ファイルを開けません"));
    } catch (...) {
        window.ShowError(Utf8ToSjis("作成に失敗しました"));
    }
    window.SetButtonEnabled(CommandButton::Make, true);
    window.SetButtonCaption(CommandButton::Make, Utf8ToSjis("作　成"));
}

} // namespace kurovane
