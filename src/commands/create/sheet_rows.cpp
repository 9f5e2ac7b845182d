// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/sheet_rows.h"

#include "model/sheet_format.h"
#include "commands/create/normalise_row.h"
#include "formats/poix/poix_writer.h"
#include "io/ascii.h"

#include <utility>

namespace kurovane {
namespace {

// An empty field has no first character and passes no test.
template <typename Test>
bool FirstTwoBegin(const PointRow& row, Test test)
{
    return row.size() >= 2 && !row[0].empty() && !row[1].empty() && test(row[0][0]) && test(row[1][0]);
}

} // namespace

std::optional<std::string> SheetRowConverter::Convert(SheetRow& row, const CreationChoices& choices)
{
    PointRow& fields = row.fields;
    if (FirstTwoBegin(fields, [](char c) { return AsciiUpper(c) == 'W'; }))
        sheetIsWgs84_ = true;
    if (FirstTwoBegin(fields, [](char c) { return AsciiUpper(c) == 'J'; }))
        sheetIsWgs84_ = false;
    if (!FirstTwoBegin(fields, IsAsciiDigit))
        return std::nullopt;
    UnguardFormulaText(fields);
    NormaliseRow(fields, choices);
    for (size_t i = 0; i < kPointSheetTexts.size(); ++i)
        point_.*kPointSheetTexts[i] = std::move(fields[i]);
    point_.datum = sheetIsWgs84_ ? Datum::Wgs84 : Datum::Tokyo;
    return BuildPoixDocument(point_, choices.naviType, choices.readingText);
}

} // namespace kurovane
