// SPDX-License-Identifier: GPL-3.0-or-later
// What became of each line, as words: the report file (UTF-8 CSV with a byte-order mark, one line
// per sheet line) and the texts the window's point list shows.
#pragma once

#include "commands/create/creation_lines.h"

#include <string>
#include <string_view>

namespace kurovane {

// The report's header line, without its line end.
inline constexpr std::string_view kCreationReportHeader = "line,result,file,name,lon,lat,datum,reason";

// "created", "skipped", "header" or "failed": the report's words, the same in every language.
std::string_view ResultKey(LineResult result);
// "tokyo" or "wgs84".
std::string_view DatumKey(Datum datum);
// The result and the datum as the window shows them (UTF-8).
std::string ResultText(LineResult result);
std::string DatumText(Datum datum);
// The short reason for the line, UTF-8; empty when there is none.
std::string ReasonText(const CreationLine& line);
// The POIX file's name, empty for a line that made none.
std::string FileText(const CreationLine& line);
// A coordinate in six decimals; empty for NaN.
std::string CoordinateText(double degrees);

// The whole report: a byte-order mark, then UTF-8 with CR LF line ends.
std::string CreationReportCsv(const CreationLines& lines);

// What stands where the report is to go.
enum class ReportTarget {
    File,    // a regular file, or nothing yet: written whole and renamed into place
    Stream,  // a pipe, a character device or a terminal: written through
    Refused, // anything else (a block device, a socket, a folder): never written, never replaced
};
ReportTarget ReportTargetAt(const std::string& path);
// The file a report at path replaces or makes: the end of path's links, also of one that leads to
// no file yet, so that a link is followed and never replaced.
std::string ReportFilePath(const std::string& path);

// Writes the report at path as its target asks; a FileError naming the file.
void WriteCreationReport(const std::string& path, const CreationLines& lines);

} // namespace kurovane
