// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xlsx/xlsx_target.h"

#include "model/sheet_format.h"
#include "formats/xlsx/xlsx_library.h"
#include "io/display_width.h"
#include "io/errors.h"
#include "io/sjis.h"
#include "io/text_file.h"
#include "io/zip_check.h"
#include "io/zip_library.h"
#include "model/messages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>

namespace kurovane {
namespace {

// A worksheet holds at most LXW_MAX_NUMBER_URLS (65,530) hyperlink cells. Later rows get the
// sheet's HYPERLINK formula with 地図 cached as its result: still one worksheet (creation reads
// only the first), still a link in every row. So does a row whose address is longer than a
// hyperlink may be (a long name).
constexpr size_t kMaxAddressLength = LXW_MAX_ATTRIBUTE_LENGTH - 1;
constexpr const char* kLinkLabel = "地図";

// Column widths in character cells: never narrower than a fresh sheet's, never wider than a
// screen can use for one column.
constexpr double kMinColumnWidth = 8.43;
constexpr double kMaxColumnWidth = 60;
constexpr double kColumnPadding = 2;

void Check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw Failure(std::string("xlsx: ") + Xlsx().error_text(error));
}

class XlsxTarget : public ExportTarget {
public:
    // The library writes the workbook only when it closes, and then under the temporary name made
    // now: an unwritable name fails before any input is read, as the CSV sheet does, and the file
    // appears under its own name only once whole. Its own temporary files (the rows as they come,
    // each part before it is packed) go beside it, not to a /tmp that may be small or full.
    explicit XlsxTarget(const std::string& path)
        : path_(path), file_(path), folder_(std::filesystem::path(file_.TemporaryPath()).parent_path().string())
    {
        if (folder_.empty())
            folder_.push_back('.'); // the working folder as it is open, not by a name that may now mean another
        Zip(); // the workbook is read back with libzip: a missing library fails before any input is read
        const XlsxDiagnosticsSilenced quiet;
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE; // rows go to a temporary file as they come
        options.tmpdir = folder_.data();
        workbook_.reset(Xlsx().new_workbook(file_.TemporaryPath().c_str(), &options));
        if (!workbook_)
            throw Failure("xlsx: cannot start a workbook");
        sheet_ = Xlsx().add_worksheet(workbook_.get(), nullptr);
        if (!sheet_)
            throw Failure("xlsx: cannot add a worksheet");
        linkFormat_ = Xlsx().default_url_format(workbook_.get());
    }

    void Begin(bool worldDatum) override
    {
        const std::array<std::string, kPointColumns>& names = SheetHeaderNames(worldDatum);
        for (size_t column = 0; column < names.size(); ++column)
            WriteText(0, column, names[column]);
        Xlsx().freeze_panes(sheet_, 1, 0);
    }

    void Write(const Point& point, int32_t line, bool worldDatumBox) override
    {
        const SheetCoordinates coordinates = SheetCoordinatesOf(point, worldDatumBox);
        const lxw_row_t sheetRow = static_cast<lxw_row_t>(line - 1);
        if (sheetRow >= LXW_ROW_MAX)
            throw Failure("xlsx: more rows than a worksheet holds");
        const auto texts = SheetTexts(point, coordinates);
        for (size_t column = 0; column < texts.size(); ++column)
            WriteText(sheetRow, column, texts[column]);
        if (coordinates.link != MapLink::None)
            WriteMapLink(coordinates, point.name, line, sheetRow);
    }

    void Close() override
    {
        if (!workbook_)
            return; // closed already
        for (lxw_col_t column = 0; column < kPointColumns; ++column) {
            const double width = std::clamp(widths_[column] + kColumnPadding, kMinColumnWidth, kMaxColumnWidth);
            Xlsx().set_column(sheet_, column, column, width, nullptr);
        }
        lxw_error error;
        {
            const XlsxDiagnosticsSilenced quiet;
            errno = 0;
            error = Xlsx().close_workbook(workbook_.release()); // frees it in every case
        }
        if (error != LXW_NO_ERROR) {
            if (errno != 0)
                ThrowFileError(path_);
            Check(error);
        }
        // The library cuts a part short without a word where its temporary file does not fit.
        try {
            CheckWrittenPackage(file_.TemporaryPath());
        } catch (Failure& failure) {
            failure.AddCause({path_, 0, Message(msg::kCauseWrittenBookBroken)});
            throw;
        }
        file_.Commit(Durability::Renamed);
    }

private:
    // Every text a string cell, whatever it looks like; an empty field stays a blank cell.
    void WriteText(lxw_row_t row, size_t column, std::string_view sjis)
    {
        if (sjis.empty())
            return;
        const std::string utf8 = SjisToUtf8(sjis);
        Check(Xlsx().write_string(sheet_, row, static_cast<lxw_col_t>(column), utf8.c_str(), nullptr));
        widths_[column] = std::max(widths_[column], static_cast<double>(DisplayWidth(utf8)));
    }

    void WriteMapLink(const SheetCoordinates& coordinates, std::string_view name, int32_t line, lxw_row_t sheetRow)
    {
        const std::string address = MapLinkAddress(coordinates, name);
        if (links_ < LXW_MAX_NUMBER_URLS && address.size() <= kMaxAddressLength) {
            Check(Xlsx().write_url_opt(sheet_, sheetRow, kMapLink, address.c_str(), linkFormat_, kLinkLabel, nullptr));
            ++links_;
        } else {
            const std::string formula = SjisToUtf8(MapLinkFormula(coordinates.link == MapLink::World, line));
            Check(Xlsx().write_formula_str(sheet_, sheetRow, kMapLink, formula.c_str(), linkFormat_, kLinkLabel));
        }
        widths_[kMapLink] = std::max(widths_[kMapLink], static_cast<double>(DisplayWidth(kLinkLabel)));
    }

    std::string path_;
    WholeFileWriter file_;
    std::string folder_; // the library's temporary files
    // Freed unwritten unless closed: a run that never reaches Close leaves no file.
    std::unique_ptr<lxw_workbook, void (*)(lxw_workbook*)> workbook_{nullptr, Xlsx().free_workbook};
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* linkFormat_ = nullptr;
    int32_t links_ = 0;
    std::array<double, kPointColumns> widths_{};
};

} // namespace

std::unique_ptr<ExportTarget> OpenXlsxTarget(const std::string& path)
{
    return std::make_unique<XlsxTarget>(path);
}

} // namespace kurovane
