/*
 * Turns the first worksheet into lines as it is unpacked instead of loading it whole. Next steps
 * the ZIP reader, which feeds the XML to WorksheetHandler; the handler collects a cell's value
 * between its start and end tags, makes text of it and puts it into the RowLines from which Next
 * pops. The shared strings are read in full beforehand, because cells refer to them by index.
 */
#include "sources/xlsx_lines.h"

#include "sources/cell_number.h"
#include "sources/date_values.h"
#include "sources/row_lines.h"
#include "sources/xlsx_parts.h"
#include "sources/zip_xml.h"
#include "text/sjis.h"
#include "xbiff/number_text.h"

#include <charconv>

namespace kurovane {
namespace {

// Takes the text only if all of it is digits and the number fits 64 bits: "12" gives 12, while "",
// "-1" and "12a" give nullopt.
std::optional<uint64_t> Decimal(std::string_view text)
{
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The 0-based column of a cell reference such as "AB12"; nullopt when it is none.
std::optional<uint64_t> ReferenceColumn(std::string_view reference)
{
    // Letters count in base 26 with A as 1, hence the final minus 1: in "AB12" A gives 1, B gives
    // 1 * 26 + 2 = 28, and the result is 27.
    uint64_t column = 0;
    size_t i = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 4; ++i)
        column = column * 26 + static_cast<uint64_t>(reference[i] - 'A' + 1);
    // At most four letters are taken above, so a fifth is left to Decimal and fails there, as does
    // a reference without a row number.
    if (i == 0 || !Decimal(reference.substr(i)))
        return std::nullopt;
    return column - 1;
}

class WorksheetHandler : public XmlStreamHandler {
public:
    WorksheetHandler(const std::vector<SharedText>& shared, RowLines& rows) : shared_(shared), rows_(rows) {}
    void SetReader(ZipXmlReader& reader) { reader_ = &reader; }

    void StartElement(std::string_view, std::string_view name, const XmlAttributes& attributes) override
    {
        // Inside an inline string the tags belong to its text, so this test comes before the cell
        // tags.
        if (inInline_) {
            inline_.Start(name);
        } else if (name == "c") {
            const std::optional<uint64_t> column = ReferenceColumn(attributes.Find("", "r").value_or(""));
            // A cell without a usable reference follows the one before it in the row.
            column_ = column ? *column : nextColumn_;
            type_ = attributes.Find("", "t").value_or("n");
            value_.clear();
            inline_.Clear();
            hasValue_ = hasFormula_ = hasInline_ = false;
        } else if (name == "v") {
            inValue_ = hasValue_ = true;
        } else if (name == "f") {
            hasFormula_ = true;
        } else if (name == "is") {
            inInline_ = hasInline_ = true;
        } else if (name == "row") {
            const std::optional<uint64_t> number = Decimal(attributes.Find("", "r").value_or(""));
            // Row numbers in the file start at 1; a missing, zero or unreadable one means the row
            // after the previous one.
            row_ = number && *number > 0 ? *number - 1 : row_ + 1;
            nextColumn_ = 0;
        } else if (name == "sheetData") {
            row_ = static_cast<uint64_t>(-1); // the first row without a number is row 0
        }
    }

    void EndElement(std::string_view, std::string_view name) override
    {
        // Tested before inInline_, which is still true here and would otherwise pass this tag to
        // inline_ and never be cleared.
        if (name == "is") {
            inInline_ = false;
        } else if (inInline_) {
            inline_.End(name);
        } else if (name == "v") {
            inValue_ = false;
        } else if (name == "c") {
            EndCell();
            nextColumn_ = column_ + 1;
        } else if (name == "row") {
            rows_.EndRow(row_);
        } else if (name == "sheetData" && reader_) {
            reader_->Stop(); // what follows the cells (merges, print settings) is not needed
        }
    }

    void Characters(std::string_view text) override
    {
        // Text outside a value or an inline string, such as a formula's source, is dropped.
        if (inInline_)
            inline_.Characters(text);
        else if (inValue_)
            AppendCellText(value_, text);
    }

private:
    void SetText(std::string_view utf8)
    {
        bool replaced = false;
        const std::string text = Utf8ToSjis(utf8, replaced);
        rows_.SetCell(column_, text, replaced);
    }

    // The text a legacy workbook gives for the same cell: constant booleans and errors give none
    // there, formula results give TRUE/FALSE and NAN.
    void EndCell()
    {
        if (type_ == "inlineStr") {
            if (hasInline_)
                SetText(inline_.Text());
            return;
        }
        if (!hasValue_)
            return;
        if (type_ == "s") {
            const std::optional<uint64_t> index = Decimal(value_);
            // An index beyond the shared strings leaves the cell unset instead of failing the
            // read.
            if (index && *index < shared_.size())
                rows_.SetCell(column_, shared_[*index].text, shared_[*index].replaced);
        } else if (type_ == "str") {
            SetText(value_);
        } else if (type_ == "d") {
            // An ISO date cell: the day number a legacy workbook would hold.
            if (const std::optional<double> serial = DateSerial(value_))
                rows_.SetCell(column_, xbiff::NumberText(*serial), false);
        } else if (type_ == "b") {
            if (hasFormula_)
                rows_.SetCell(column_, value_ == "0" ? "FALSE" : "TRUE", false);
        } else if (type_ == "e") {
            if (hasFormula_)
                rows_.SetCell(column_, "NAN", false);
        } else if (const std::optional<std::string> number = CellNumberText(value_)) {
            rows_.SetCell(column_, *number, false);
        }
    }

    const std::vector<SharedText>& shared_;
    RowLines& rows_;
    ZipXmlReader* reader_ = nullptr;
    uint64_t row_ = static_cast<uint64_t>(-1);
    uint64_t column_ = 0, nextColumn_ = 0;
    std::string type_;
    std::string value_;
    StringItemText inline_;
    bool inValue_ = false, inInline_ = false;
    bool hasValue_ = false, hasFormula_ = false, hasInline_ = false;
};

class XlsxLines : public SheetLines {
public:
    explicit XlsxLines(ZipPackage package) : package_(std::move(package))
    {
        const XlsxSheetParts parts = FindFirstWorksheet(package_);
        if (!parts.sharedStrings.empty() && package_.Has(parts.sharedStrings))
            shared_ = ReadSharedStrings(package_, parts.sharedStrings);
        // The reader needs the handler to be built and the handler needs the reader to stop it, so
        // the handler gets its pointer afterwards.
        reader_ = std::make_unique<ZipXmlReader>(package_, parts.worksheet, handler_);
        handler_.SetReader(*reader_);
    }

    bool Next(std::string& line) override
    {
        // One step may finish several rows or none, so the file is read on only while no row is
        // waiting.
        while (rows_.Empty() && reader_->Step()) {
        }
        return rows_.Pop(line, lastLineReplaced_);
    }

private:
    ZipPackage package_;
    std::vector<SharedText> shared_;
    RowLines rows_;
    // Keeps references to shared_ and rows_, so both are declared before it; shared_ is filled
    // later, in the constructor, and seen through the reference.
    WorksheetHandler handler_{shared_, rows_};
    std::unique_ptr<ZipXmlReader> reader_;
};

} // namespace

std::unique_ptr<SheetLines> OpenXlsxLines(ZipPackage package)
{
    return std::make_unique<XlsxLines>(std::move(package));
}

} // namespace kurovane
