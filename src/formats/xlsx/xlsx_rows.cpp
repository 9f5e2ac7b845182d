// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/xlsx/xlsx_rows.h"

#include "io/ahead_queue.h"
#include "formats/cell_number.h"
#include "formats/date_values.h"
#include "formats/grid_rows.h"
#include "formats/xlsx/xlsx_parts.h"
#include "io/zip_xml.h"
#include "io/errors.h"
#include "io/sjis.h"
#include "model/messages.h"
#include "formats/number_text.h"


namespace kurovane {
namespace {

// Digits only, and no more than 64 bits hold; read a digit at a time, as every cell and row of a
// large sheet has one.
std::optional<uint64_t> Decimal(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    uint64_t value = 0;
    for (const char c : text)
        if (c < '0' || c > '9' || __builtin_mul_overflow(value, 10u, &value) ||
            __builtin_add_overflow(value, static_cast<unsigned>(c - '0'), &value))
            return std::nullopt;
    return value;
}

// The 0-based column of a cell reference such as "AB12"; nullopt when it is none.
std::optional<uint64_t> ReferenceColumn(std::string_view reference)
{
    uint64_t column = 0;
    size_t i = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 4; ++i)
        column = column * 26 + static_cast<uint64_t>(reference[i] - 'A' + 1);
    if (i == 0 || !Decimal(reference.substr(i)))
        return std::nullopt;
    return column - 1;
}

// What a cell's type attribute says of its value.
enum class CellKind : uint8_t { Number, Shared, Text, Inline, Date, Boolean, Error };

CellKind KindOf(std::string_view type)
{
    if (type == "s")
        return CellKind::Shared;
    if (type == "str")
        return CellKind::Text;
    if (type == "inlineStr")
        return CellKind::Inline;
    if (type == "d")
        return CellKind::Date;
    if (type == "b")
        return CellKind::Boolean;
    if (type == "e")
        return CellKind::Error;
    return CellKind::Number;
}

// Cells as the worksheet holds them, their values still raw: the parse gathers them on a worker
// thread and the reader turns them into texts, so the two halves of the work run side by side.
struct CellBatch {
    struct Cell {
        uint32_t column;      // within the grid: the reader drops cells past it
        uint32_t begin, size; // the value in text; a batch and a value stay far below 4 GiB
        CellKind kind;
        bool formula;
    };
    struct Row {
        uint64_t row;     // the sheet row, from 0
        size_t cellsEnd;  // its cells end here; they start where the row before ended
    };
    std::vector<Cell> cells;
    std::vector<Row> rows;
    std::string text;

    size_t Bytes() const { return text.size() + cells.size() * sizeof(Cell) + rows.size() * sizeof(Row); }
};

using CellQueue = AheadQueue<CellBatch>;

class WorksheetHandler : public XmlStreamHandler {
public:
    explicit WorksheetHandler(const CellQueue::Push& push) : push_(push) {}
    void SetReader(ZipXmlReader& reader) { reader_ = &reader; }

    void StartElement(std::string_view, std::string_view name, const XmlAttributes& attributes) override
    {
        if (inInline_) {
            inline_.Start(name);
        } else if (NameIs(name, "c")) {
            const std::optional<uint64_t> column = ReferenceColumn(attributes.Find("", "r").value_or(""));
            column_ = column ? *column : nextColumn_;
            kind_ = KindOf(attributes.Find("", "t").value_or("n"));
            value_.clear();
            inline_.Clear();
            hasValue_ = hasFormula_ = hasInline_ = false;
        } else if (NameIs(name, "v")) {
            inValue_ = hasValue_ = true;
        } else if (NameIs(name, "f")) {
            hasFormula_ = true;
        } else if (NameIs(name, "is")) {
            inInline_ = hasInline_ = true;
        } else if (NameIs(name, "row")) {
            const std::optional<uint64_t> number = Decimal(attributes.Find("", "r").value_or(""));
            row_ = number && *number > 0 ? *number - 1 : row_ + 1;
            nextColumn_ = 0;
        } else if (NameIs(name, "sheetData")) {
            row_ = static_cast<uint64_t>(-1); // the first row without a number is row 0
        }
    }

    void EndElement(std::string_view, std::string_view name) override
    {
        if (NameIs(name, "is")) {
            inInline_ = false;
        } else if (inInline_) {
            inline_.End(name);
        } else if (NameIs(name, "v")) {
            inValue_ = false;
        } else if (NameIs(name, "c")) {
            EndCell();
            nextColumn_ = column_ + 1;
        } else if (NameIs(name, "row")) {
            batch_.rows.push_back({row_, batch_.cells.size()});
            if (batch_.Bytes() >= kBatchBytes)
                Flush();
        } else if (NameIs(name, "sheetData")) {
            Stop(); // what follows the cells (merges, print settings) is not needed
        }
    }

    void Characters(std::string_view text) override
    {
        if (inInline_)
            inline_.Characters(text);
        else if (inValue_)
            AppendCellText(value_, text);
    }

    // Hands over the rows gathered so far; cells after the last row wait for theirs.
    void Flush()
    {
        if (batch_.rows.empty())
            return;
        CellBatch next;
        const size_t done = batch_.rows.back().cellsEnd;
        for (size_t i = done; i < batch_.cells.size(); ++i) {
            const CellBatch::Cell& cell = batch_.cells[i];
            next.cells.push_back({cell.column, static_cast<uint32_t>(next.text.size()), cell.size, cell.kind, cell.formula});
            next.text.append(batch_.text, cell.begin, cell.size);
        }
        batch_.cells.resize(done);
        const size_t bytes = batch_.Bytes();
        if (!push_(std::exchange(batch_, std::move(next)), bytes))
            Stop(); // the reader has gone
    }

private:
    static constexpr size_t kBatchBytes = size_t{128} << 10;

    void Stop()
    {
        if (reader_)
            reader_->Stop();
    }

    // Only cells that give a text are kept: an inline string without its text, or a value cell
    // without a value, leaves the cell empty.
    void EndCell()
    {
        const std::string* value = &value_;
        if (kind_ == CellKind::Inline) {
            if (!hasInline_)
                return;
            value = &inline_.Text();
        } else if (!hasValue_) {
            return;
        }
        if (column_ >= GridRows::kColumns)
            return; // past the grid
        batch_.cells.push_back({static_cast<uint32_t>(column_), static_cast<uint32_t>(batch_.text.size()),
                                static_cast<uint32_t>(value->size()), kind_, hasFormula_});
        batch_.text += *value;
    }

    const CellQueue::Push& push_;
    ZipXmlReader* reader_ = nullptr;
    CellBatch batch_;
    uint64_t row_ = static_cast<uint64_t>(-1);
    uint64_t column_ = 0, nextColumn_ = 0;
    CellKind kind_ = CellKind::Number;
    std::string value_;
    StringItemText inline_;
    bool inValue_ = false, inInline_ = false;
    bool hasValue_ = false, hasFormula_ = false, hasInline_ = false;
};

class XlsxRows : public SheetRowSource {
    // The worksheet's cells may run this far ahead: enough for the parse to go on while the shared
    // strings are read (about a tenth of a large sheet), far below the strings' own size.
    static constexpr size_t kCellsAhead = size_t{8} << 20;

public:
    // The worksheet is parsed on a handle of its own while the shared strings are read here.
    XlsxRows(ZipPackage package, const std::string& path)
        : package_(std::move(package)), file_(std::make_shared<const std::string>(path)),
          parts_(FindFirstWorksheet(package_)), sheetPackage_(package_.Reopen()),
          queue_([this](const CellQueue::Push& push) { ReadWorksheet(push); }, kCellsAhead)
    {
        if (parts_.sharedStrings.empty())
            return;
        if (!package_.Has(parts_.sharedStrings))
            ThrowFailure("the workbook's shared strings are missing", {{}, 0, Message(msg::kCauseSharedStringsMissing)});
        shared_ = ReadSharedStrings(package_, parts_.sharedStrings);
    }

    bool Next(SheetRow& row) override
    {
        while (rows_.Empty()) {
            if (row_ == batch_.rows.size()) {
                row_ = cell_ = 0;
                if (!queue_.Take(batch_))
                    return false;
                continue;
            }
            const CellBatch::Row& sheetRow = batch_.rows[row_++];
            for (; cell_ < sheetRow.cellsEnd; ++cell_)
                PlaceCell(batch_.cells[cell_], sheetRow.row);
            rows_.EndRow(sheetRow.row);
        }
        if (row.origin.file != file_)
            row.origin.file = file_;
        return rows_.Pop(row);
    }

private:
    void ReadWorksheet(const CellQueue::Push& push)
    {
        WorksheetHandler handler(push);
        std::optional<ZipXmlReader> reader; // outlives the last Flush, which may stop it
        try {
            reader.emplace(sheetPackage_, parts_.worksheet, handler, ZipXmlReader::Inflate::Ahead);
            handler.SetReader(*reader);
            reader->ReadAll();
        } catch (...) {
            handler.Flush(); // the rows before the damage come first
            throw;
        }
        handler.Flush();
    }

    void SetText(uint64_t column, std::string_view utf8)
    {
        bool replaced = false;
        const std::string text = Utf8ToSjis(DecodeEscapedUnits(utf8), replaced);
        rows_.SetCell(column, text, replaced);
    }

    // The text a legacy workbook gives for the same cell: constant booleans and errors give none
    // there, formula results give TRUE/FALSE and NAN.
    void PlaceCell(const CellBatch::Cell& cell, uint64_t sheetRow)
    {
        const std::string_view value(batch_.text.data() + cell.begin, cell.size);
        switch (cell.kind) {
        case CellKind::Inline:
        case CellKind::Text:
            SetText(cell.column, value);
            break;
        case CellKind::Shared: {
            // A cell naming a string the table lacks is damage: its text is lost, not empty.
            const std::optional<uint64_t> index = Decimal(value);
            if (!index || *index >= shared_.Size())
                ThrowFailure("a cell names a shared string the workbook lacks",
                             {*file_, static_cast<int64_t>(sheetRow + 1),
                              index ? Message(msg::kCauseSharedStringMissing, std::to_string(*index))
                                    : Message(msg::kCauseSharedStringsMissing)});
            rows_.SetCell(cell.column, shared_.Text(*index), shared_.Replaced(*index));
            break;
        }
        case CellKind::Date:
            // An ISO date cell: the day number a legacy workbook would hold.
            if (const std::optional<double> serial = DateSerial(value))
                rows_.SetCell(cell.column, NumberText(*serial), false);
            break;
        case CellKind::Boolean:
            if (cell.formula)
                rows_.SetCell(cell.column, value == "0" ? "FALSE" : "TRUE", false);
            break;
        case CellKind::Error:
            if (cell.formula)
                rows_.SetCell(cell.column, "NAN", false);
            break;
        case CellKind::Number:
            if (const std::optional<std::string> number = CellNumberText(value))
                rows_.SetCell(cell.column, *number, false);
            break;
        }
    }

    ZipPackage package_;
    std::shared_ptr<const std::string> file_;
    XlsxSheetParts parts_;
    ZipPackage sheetPackage_; // the worker's own handle
    SharedStringTable shared_;
    GridRows rows_;
    CellBatch batch_;
    size_t row_ = 0, cell_ = 0;
    CellQueue queue_; // last: its worker uses the members above
};

} // namespace

std::unique_ptr<SheetRowSource> OpenXlsxRows(ZipPackage package, const std::string& path)
{
    try {
        return std::make_unique<XlsxRows>(std::move(package), path);
    } catch (Error& error) {
        error.AddCause({path, 0, {}});
        throw;
    }
}

} // namespace kurovane
