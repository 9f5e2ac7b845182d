// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/create/creation_report.h"

#include "formats/poix/poix_file_name.h"
#include "io/errors.h"
#include "io/comma_text.h"
#include "io/numbers.h"
#include "io/sjis.h"
#include "io/text_file.h"
#include "model/messages.h"
#include "model/notation.h"
#include "model/sheet_format.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <iterator>

#include <sys/stat.h>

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
    // A Japanese Excel reads UTF-8 without the mark as Shift_JIS.
    std::string csv = "\xEF\xBB\xBF";
    csv += kCreationReportHeader;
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

ReportTarget ReportTargetAt(const std::string& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode))
        return ReportTarget::File; // what keeps the name from being written is told by the write
    if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))
        return ReportTarget::Stream;
    return ReportTarget::Refused;
}

std::string ReportFilePath(const std::string& path)
{
    namespace fs = std::filesystem;
    fs::path at(path);
    std::error_code error;
    // As many links as the system itself follows; past them the write says ELOOP.
    for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(at, error)); ++hop) {
        const fs::path to = fs::read_symlink(at, error);
        if (error)
            break;
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return at.string();
}

void WriteCreationReport(const std::string& path, const CreationLines& lines)
{
    const std::string csv = CreationReportCsv(lines);
    switch (ReportTargetAt(path)) {
    case ReportTarget::File:
        ReplaceWholeFile(ReportFilePath(path), csv, Durability::Renamed);
        return;
    case ReportTarget::Stream: {
        // A pipe or terminal a user set up (--report /dev/stdout) takes the bytes as they come.
        TextFileWriter stream(path);
        stream.Write(csv);
        stream.Close();
        return;
    }
    case ReportTarget::Refused:
        break;
    }
    errno = EACCES;
    ThrowFileError(path);
}

} // namespace kurovane
