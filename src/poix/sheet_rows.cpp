#include "poix/sheet_rows.h"

#include "export/sheet_format.h"
#include "poix/normalise_row.h"
#include "poix/poix_writer.h"
#include "text/ascii.h"
#include "ui/window.h"

namespace kurovane {
namespace {

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// An empty field has no first character and passes no test.
template <typename Test>
bool FirstTwoBegin(const PointRow& row, Test test)
{
    return row.size() >= 2 && !row[0].empty() && !row[1].empty() && test(row[0][0]) && test(row[1][0]);
}

// The export writes text that begins like a formula with an apostrophe in front; take it off
// again so the POIX files carry the original text.
void UnguardFormulaText(PointRow& row)
{
    for (size_t column : {kName, kPosition, kMemo1, kMemo2}) {
        if (column >= row.size())
            continue;
        std::string& field = row[column];
        if (field.size() >= 2 && field[0] == '\'' && IsFormulaStart(field[1]))
            field.erase(0, 1);
    }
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
    UnguardFormulaText(row_);
    NormaliseRow(row_, window_);
    return BuildPoixDocument(row_, window_.NaviType(), sheetIsWgs84_, window_.ReadingText());
}

} // namespace kurovane
