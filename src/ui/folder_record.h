// The settings file's "Location"/"DIR" record: the folder of the last sheet used for creation,
// where the mail command's folder chooser starts.
#pragma once

#include <string>

namespace kurovane {

class SheetFolderRecord {
public:
    virtual ~SheetFolderRecord() = default;
    // A failed write throws.
    virtual void RecordSheetFolder(const std::string& folder) = 0;
    virtual std::string RecordedSheetFolder() = 0;
};

} // namespace kurovane
