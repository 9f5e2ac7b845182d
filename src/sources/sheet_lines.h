// Where creation's sheet lines come from: any sheet file becomes comma-text lines in Shift_JIS,
// one per sheet row, in order. One small file per kind of sheet.
#pragma once

#include <memory>
#include <string>

namespace kurovane {

class SheetLines {
public:
    virtual ~SheetLines() = default;
    // The next line, without a line end; false after the last.
    virtual bool Next(std::string& line) = 0;
};

// The lines of the sheet at path, its kind decided by content where the content says it and by
// the extension otherwise. Failures to open or read are raised as the readers raise them.
std::unique_ptr<SheetLines> OpenSheetLines(const std::string& path);

} // namespace kurovane
