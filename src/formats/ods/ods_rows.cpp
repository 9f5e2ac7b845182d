// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/ods/ods_rows.h"

#include "formats/cell_number.h"
#include "formats/date_values.h"
#include "formats/grid_rows.h"
#include "io/errors.h"
#include "io/zip_xml.h"
#include "io/sjis.h"
#include "formats/number_text.h"

#include <algorithm>
#include <charconv>

namespace kurovane {
namespace {

// Turns the first table of an OpenDocument spreadsheet's content.xml into sheet rows, on demand.
// Each request for a row steps the XML reader only until the row buffer holds something. The
// handler gathers one cell at a time from its attributes or paragraphs, stores it in the buffer
// when the cell ends, and hands the row over when the row ends. Positions come from counting cells
// and rows with their repeat counts, so empty and merged cells must be counted too.
constexpr std::string_view kTableNs = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kCalcExtNs = "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";

// A repeat count: at least 1, at most `limit` (a count past the grid expands no further).
uint64_t RepeatCount(std::optional<std::string_view> text, uint64_t limit)
{
    // Missing, malformed, negative or zero counts become 1, so a cell or row always takes at least
    // one place. A number too large for 64 bits becomes the limit. With a limit of 1000, "5" gives
    // 5, "5x" gives 1 and "4000" gives 1000.
    uint64_t value = 1;
    if (!text)
        return 1;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error == std::errc::result_out_of_range)
        return limit;
    if (error != std::errc() || end != text->data() + text->size() || value == 0)
        return 1;
    return std::min(value, limit);
}

class ContentHandler : public XmlStreamHandler {
public:
    explicit ContentHandler(GridRows& rows) : rows_(rows) {}
    void SetReader(ZipXmlReader& reader) { reader_ = &reader; }

    void StartElement(std::string_view ns, std::string_view name, const XmlAttributes& attributes) override
    {
        // Inside a cell every element goes to StartInCell, before the namespace test that would
        // drop the text elements. This also keeps a nested table's rows and cells from moving row_
        // and column_.
        if (inCell_) {
            StartInCell(ns, name, attributes);
            return;
        }
        if (ns != kTableNs)
            return;
        if (name == "table") {
            ++tableDepth_;
        } else if (tableDepth_ == 1 && name == "table-row") {
            rowRepeat_ = RepeatCount(attributes.Find(kTableNs, "number-rows-repeated"), GridRows::kRows);
            column_ = 0;
        } else if (tableDepth_ == 1 && (name == "table-cell" || name == "covered-table-cell")) {
            StartCell(name == "covered-table-cell", attributes);
        }
    }

    void EndElement(std::string_view ns, std::string_view name) override
    {
        if (inCell_) {
            // Only a cell's end tag lowers cellDepth_, so the end of a nested cell does not finish
            // the outer one.
            if (ns == kTableNs && (name == "table-cell" || name == "covered-table-cell") && --cellDepth_ == 0)
                EndCell();
            else
                EndInCell(ns, name);
            return;
        }
        if (ns != kTableNs)
            return;
        if (name == "table-row" && tableDepth_ == 1) {
            rows_.EndRow(row_, rowRepeat_);
            // The cap matters for files that fill the rest of the sheet with one repeated empty
            // row.
            row_ = std::min(row_ + rowRepeat_, GridRows::kRows);
        } else if (name == "table" && --tableDepth_ == 0 && reader_) {
            reader_->Stop(); // the first table is the sheet; the others are not read
        }
    }

    void Characters(std::string_view text) override
    {
        if (inCell_ && paragraphDepth_ > 0 && annotationDepth_ == 0)
            AppendCellText(text_, text);
    }

private:
    void StartCell(bool covered, const XmlAttributes& attributes)
    {
        inCell_ = true;
        cellDepth_ = 1;
        columnRepeat_ = RepeatCount(attributes.Find(kTableNs, "number-columns-repeated"), GridRows::kColumns);
        text_.clear();
        // Everything left from the previous cell is cleared before the covered test, because
        // EndCell runs for covered cells as well and must find no value there.
        paragraphs_ = 0;
        value_.reset();
        valueReplaced_ = false;
        stringType_ = false;
        if (covered)
            return; // merged away: empty, whatever it holds
        const std::string_view type = attributes.Find(kOfficeNs, "value-type").value_or("");
        const bool formula = attributes.Find(kTableNs, "formula").has_value();
        if (formula && attributes.Find(kCalcExtNs, "value-type").value_or("") == "error") {
            value_ = "NAN"; // a legacy workbook's text for a formula's error result
        } else if (type == "float" || type == "percentage" || type == "currency") {
            // The number comes from the attribute, not the displayed paragraph: a cell showing
            // 12.5% with the value 0.125 is read as 0.125.
            value_ = CellNumberText(attributes.Find(kOfficeNs, "value").value_or(""));
        } else if (type == "date") {
            // A date that cannot be read leaves value_ unset, and since the type is not string,
            // the paragraph does not replace it; the cell stays empty.
            if (const std::optional<double> serial = DateSerial(attributes.Find(kOfficeNs, "date-value").value_or("")))
                value_ = NumberText(*serial);
        } else if (type == "time") {
            if (const std::optional<double> days = DurationDays(attributes.Find(kOfficeNs, "time-value").value_or("")))
                value_ = NumberText(*days);
        } else if (type == "boolean") {
            // A legacy workbook gives formula results as TRUE/FALSE and no text for constants.
            if (formula)
                value_ = attributes.Find(kOfficeNs, "boolean-value").value_or("") == "true" ? "TRUE" : "FALSE";
        } else if (type == "string") {
            // This attribute wins over the paragraphs, which EndCell uses only while value_ is
            // unset.
            if (const std::optional<std::string_view> text = attributes.Find(kOfficeNs, "string-value")) {
                value_ = std::string();
                AppendCellText(*value_, *text);
                value_ = Utf8ToSjis(*value_, valueReplaced_);
            }
        }
        // Text paragraphs stand for the value of a string cell (and of one no producer typed).
        stringType_ = type == "string" || type.empty();
    }

    void StartInCell(std::string_view ns, std::string_view name, const XmlAttributes& attributes)
    {
        if (ns == kTableNs && (name == "table-cell" || name == "covered-table-cell")) {
            ++cellDepth_; // a cell of a table nested in this one
        } else if (ns == kOfficeNs && name == "annotation") {
            // While this is above zero, paragraphs and characters are skipped, so a cell's comment
            // does not mix into its text.
            ++annotationDepth_;
        } else if (annotationDepth_ > 0 || ns != kTextNs) {
        } else if (name == "p" || name == "h") {
            // A line break goes before each outermost paragraph but the first: "a" and "b" give
            // "a\nb". Nested paragraphs add none.
            if (paragraphDepth_++ == 0 && paragraphs_++ > 0)
                AppendCellText(text_, "\n");
        } else if (paragraphDepth_ > 0 && name == "s") {
            // One element stands for a run of spaces, one if the count is missing; the loop stops
            // at the cell's size limit however large the count.
            const uint64_t count = RepeatCount(attributes.Find(kTextNs, "c"), kMaxCellTextBytes);
            for (uint64_t i = 0; i < count && text_.size() < kMaxCellTextBytes; ++i)
                text_ += ' ';
        } else if (paragraphDepth_ > 0 && name == "tab") {
            AppendCellText(text_, "\t");
        } else if (paragraphDepth_ > 0 && name == "line-break") {
            AppendCellText(text_, "\n");
        }
    }

    void EndInCell(std::string_view ns, std::string_view name)
    {
        if (ns == kOfficeNs && name == "annotation")
            annotationDepth_ = std::max(annotationDepth_ - 1, 0);
        else if (ns == kTextNs && (name == "p" || name == "h") && annotationDepth_ == 0)
            paragraphDepth_ = std::max(paragraphDepth_ - 1, 0);
    }

    void EndCell()
    {
        inCell_ = false;
        annotationDepth_ = paragraphDepth_ = 0;
        bool replaced = valueReplaced_;
        // Without a paragraph the cell stays unset, while an empty paragraph gives it an empty
        // text.
        if (!value_ && stringType_ && paragraphs_ > 0)
            value_ = Utf8ToSjis(text_, replaced);
        if (value_ && column_ < GridRows::kColumns) {
            const uint64_t copies = std::min(columnRepeat_, GridRows::kColumns - column_);
            // The first copy is the cell itself, so only the extras are reported, before they are
            // made: a 4-byte value in 3 columns reports 2 copies and 8 bytes.
            rows_.CountRepeated(row_, copies - 1, (copies - 1) * value_->size());
            for (uint64_t i = 0; i < copies; ++i)
                rows_.SetCell(column_ + i, *value_, replaced);
        }
        // Moves on even when nothing was stored: an empty cell at column 2 repeated 3 times puts
        // the next one at 5.
        column_ = std::min(column_ + columnRepeat_, GridRows::kColumns);
    }

    GridRows& rows_;
    ZipXmlReader* reader_ = nullptr;
    int tableDepth_ = 0;
    uint64_t row_ = 0, rowRepeat_ = 1;
    uint64_t column_ = 0, columnRepeat_ = 1;
    bool inCell_ = false;
    int cellDepth_ = 0, annotationDepth_ = 0, paragraphDepth_ = 0;
    int paragraphs_ = 0;
    std::string text_;
    // Unset means nothing is stored for the cell, which differs from an empty string.
    std::optional<std::string> value_;
    bool valueReplaced_ = false, stringType_ = false;
};

class OdsRows : public SheetRowSource {
public:
    OdsRows(ZipPackage package, const std::string& path)
        : package_(std::move(package)), file_(std::make_shared<const std::string>(path)),
          reader_(package_, "content.xml", handler_)
    {
        // The handler is built before the reader that takes it, so it gets its pointer back only
        // here.
        handler_.SetReader(reader_);
    }

    bool Next(SheetRow& row) override
    {
        try {
            while (rows_.Empty() && reader_.Step()) {
            }
        } catch (Error& error) {
            error.AddCause({*file_, 0, {}});
            throw;
        }
        // A caller reusing its row keeps the same shared name, and the pointer is then not copied
        // again.
        if (row.origin.file != file_)
            row.origin.file = file_;
        return rows_.Pop(row);
    }

private:
    // The order of these members is their construction order: handler_ refers to rows_, and
    // reader_ is built from package_ and handler_.
    ZipPackage package_;
    std::shared_ptr<const std::string> file_;
    GridRows rows_;
    ContentHandler handler_{rows_};
    ZipXmlReader reader_;
};

} // namespace

std::string OpenDocumentType(const ZipPackage& package)
{
    return package.Has("mimetype") ? package.ReadEntry("mimetype", 256) : std::string();
}

std::unique_ptr<SheetRowSource> OpenOdsRows(ZipPackage package, const std::string& path)
{
    try {
        // Failures while opening get the path here; those met later, while parsing, get it in
        // Next.
        return std::make_unique<OdsRows>(std::move(package), path);
    } catch (Error& error) {
        error.AddCause({path, 0, {}});
        throw;
    }
}

} // namespace kurovane
