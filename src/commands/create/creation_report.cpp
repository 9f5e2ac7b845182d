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

namespace kurovane {
namespace {

const MessageText<0>* ReasonMessage(LineReason reason)
{
    switch (reason) {
    case LineReason::BeforeHeader:
        return &msg::kReasonBeforeHeader;
    case LineReason::LatitudeOutOfRange:
        return &msg::kReasonLatitudeOutOfRange;
    case LineReason::Blank:
        return &msg::kReasonBlank;
    case LineReason::OneField:
        return &msg::kReasonOneField;
    case LineReason::NoLongitude:
        return &msg::kReasonNoLongitude;
    case LineReason::NoLatitude:
        return &msg::kReasonNoLatitude;
    case LineReason::LongitudeNotDigit:
        return &msg::kReasonLongitudeNotDigit;
    case LineReason::LatitudeNotDigit:
        return &msg::kReasonLatitudeNotDigit;
    case LineReason::HeaderWgs84:
        return &msg::kReasonHeaderWgs84;
    case LineReason::HeaderTokyo:
        return &msg::kReasonHeaderTokyo;
    case LineReason::None:
    case LineReason::Failure:
        break;
    }
    return nullptr;
}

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
    switch (result) {
    case LineResult::Created:
        return "created";
    case LineResult::Skipped:
        return "skipped";
    case LineResult::Header:
        return "header";
    case LineResult::Failed:
        break;
    }
    return "failed";
}

std::string_view DatumKey(Datum datum)
{
    return datum == Datum::Wgs84 ? "wgs84" : "tokyo";
}

std::string ResultText(LineResult result)
{
    switch (result) {
    case LineResult::Created:
        return MessageUtf8(msg::kLineCreated);
    case LineResult::Skipped:
        return MessageUtf8(msg::kLineSkipped);
    case LineResult::Header:
        return MessageUtf8(msg::kLineHeader);
    case LineResult::Failed:
        break;
    }
    return MessageUtf8(msg::kLineFailed);
}

std::string DatumText(Datum datum)
{
    return MessageUtf8(datum == Datum::Wgs84 ? msg::kDatumWgs84 : msg::kDatumTokyo);
}

std::string ReasonText(const CreationLine& line)
{
    if (line.reason == LineReason::Failure)
        return SjisToUtf8(line.failure);
    const MessageText<0>* message = ReasonMessage(line.reason);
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
