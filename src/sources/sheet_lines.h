// Where creation's sheet lines come from: any sheet file becomes comma-text lines in Shift_JIS,
// one per sheet row, in order. One small file per kind of sheet.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace kurovane {

class SheetLines {
public:
    virtual ~SheetLines() = default;
    // The next line, without a line end; false after the last.
    virtual bool Next(std::string& line) = 0;
    // Whether the line Next gave last had characters Shift_JIS cannot hold, written as "?".
    bool LastLineReplaced() const { return lastLineReplaced_; }
    // Points left out because their coordinates cannot be used (map files); known after the last line.
    virtual int SkippedPoints() const { return 0; }

protected:
    bool lastLineReplaced_ = false;
};

// A map file that holds no point at all, only routes, tracks or shapes: "0 files made" would hide
// why. what() is the message for the user, in Shift_JIS.
class NoPointsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lines of the sheet at path, its kind decided by content where the content says it (a
// compound file is a workbook, a ZIP package an .xlsx or .ods by its own type) and by the
// extension only for text. A binary file that is no sheet is a Failure; failures to open or read
// are raised as the readers raise them.
std::unique_ptr<SheetLines> OpenSheetLines(const std::string& path);

} // namespace kurovane
