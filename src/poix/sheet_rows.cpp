/*
 * Splits each sheet line into one reused row, then either notes the datum a header sets or
 * normalises the row and builds its document. The datum carries over from line to line, so lines
 * must come in sheet order.
 */
#include "poix/sheet_rows.h"

#include "export/sheet_format.h"
#include "poix/normalise_row.h"
#include "poix/poix_writer.h"
#include "text/ascii.h"

namespace kurovane {
namespace {

// An empty field has no first character and passes no test.
template <typename Test>
bool FirstTwoBegin(const PointRow& row, Test test)
{
    return row.size() >= 2 && !row[0].empty() && !row[1].empty() && test(row[0][0]) && test(row[1][0]);
}

} // namespace

std::optional<std::string> SheetRowConverter::Convert(std::string_view line)
{
    SplitCommaText(line, ',', '"', row_);
    if (FirstTwoBegin(row_, [](char c) { return AsciiUpper(c) == 'W'; }))
        sheetIsWgs84_ = true;
    if (FirstTwoBegin(row_, [](char c) { return AsciiUpper(c) == 'J'; }))
        sheetIsWgs84_ = false;
    if (!FirstTwoBegin(row_, IsAsciiDigit))
        return std::nullopt;
    // The guard comes off before the document is built, or its apostrophe would end up in the
    // text.
    UnguardFormulaText(row_);
    const CreationChoices options = options_.CreationChoicesNow();
    NormaliseRow(row_, options);
    return BuildPoixDocument(row_, options.naviType, sheetIsWgs84_, options.readingText);
}

} // namespace kurovane
