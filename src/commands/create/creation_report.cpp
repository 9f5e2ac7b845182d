// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/creation_report.h"

#include "formats/poix/poix_file_name.h"
#include "io/comma_text.h"
#include "io/numbers.h"
#include "io/sjis.h"
#include "io/text_file.h"
#include "model/messages.h"
#include "model/notation.h"
#include "model/sheet_format.h"

#include <cmath>
#include <iterator>

namespace kurovane {
namespace {

// Each result's word in the report and in the window, in LineResult's order.
struct ResultWords {
    std::string_view key;
    const MessageText<0>& text;
};
constexpr ResultWords kResultWords[] = {
    {"created", msg::kLineCreated},
    {"skipped", msg::kLineSkipped},
    {"header", msg::kLineHeader},
    {"failed", msg::kLineFailed},
};
static_assert(std::size(kResultWords) == static_cast<size_t>(LineResult::Failed) + 1);

// Each reason's text in LineReason's order; none for None, and Failure has the failure's own.
constexpr const MessageText<0>* kReasonTexts[] = {
    nullptr,
    &msg::kReasonBeforeHeader,
    &msg::kReasonLatitudeOutOfRange,
    &msg::kReasonLongitudeOutOfRange,
    &msg::kReasonBlank,
    &msg::kReasonOneField,
    &msg::kReasonNoLongitude,
    &msg::kReasonNoLatitude,
    &msg::kReasonLongitudeNotDigit,
    &msg::kReasonLatitudeNotDigit,
    &msg::kReasonHeaderWgs84,
    &msg::kReasonHeaderTokyo,
    &msg::kReasonPointNoCoordinates,
    &msg::kReasonPointUnreadable,
    &msg::kReasonPointOutOfRange,
    &msg::kReasonPointWestOrSouth,
    nullptr,
};
static_assert(std::size(kReasonTexts) == static_cast<size_t>(LineReason::Failure) + 1);

// A spreadsheet opening the report would run a text that begins like a formula: such a text goes
// behind an apostrophe, as the sheets this program writes carry it.
void AppendText(std::string_view text, std::string& out)
{
    if (!text.empty() && IsFormulaStart(text[0]))
        AppendCommaField("'" + std::string(text), ',', '"', out);
    else
        AppendCommaField(text, ',', '"', out);
}

} // namespace

std::string_view ResultKey(LineResult result)
{
    return kResultWords[static_cast<size_t>(result)].key;
}

std::string_view DatumKey(Datum datum)
{
    return datum == Datum::Wgs84 ? "wgs84" : "tokyo";
}

std::string ResultText(LineResult result)
{
    return MessageUtf8(kResultWords[static_cast<size_t>(result)].text);
}

std::string DatumText(Datum datum)
{
    return MessageUtf8(datum == Datum::Wgs84 ? msg::kDatumWgs84 : msg::kDatumTokyo);
}

std::string ReasonText(const CreationLine& line)
{
    if (line.reason == LineReason::Failure)
        return SjisToUtf8(line.failure);
    const MessageText<0>* message = kReasonTexts[static_cast<size_t>(line.reason)];
    return message ? MessageUtf8(*message) : std::string();
}

std::string FileText(const CreationLine& line)
{
    return line.file > 0 ? PoixFileName(line.file) : std::string();
}

std::string CoordinateText(double degrees)
{
    return std::isnan(degrees) ? std::string() : FormatDegrees(degrees);
}

std::string CreationReportCsv(const CreationLines& lines)
{
    std::string csv(kCreationReportHeader);
    csv += "\r\n";
    for (const CreationLine& line : lines) {
        if (line.line > 0)
            csv += DecimalText(line.line);
        csv += ',';
        csv += ResultKey(line.result);
        csv += ',';
        csv += FileText(line);
        csv += ',';
        AppendText(SjisToUtf8(line.name), csv);
        csv += ',';
        csv += CoordinateText(line.longitude);
        csv += ',';
        csv += CoordinateText(line.latitude);
        csv += ',';
        csv += DatumKey(line.datum);
        csv += ',';
        AppendText(ReasonText(line), csv);
        csv += "\r\n";
    }
    return csv;
}

void WriteCreationReport(const std::string& path, const CreationLines& lines)
{
    ReplaceWholeFile(path, CreationReportCsv(lines), Durability::Renamed);
}

} // namespace kurovane
