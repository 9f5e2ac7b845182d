// The export's one option, read when a run starts.
#pragma once

namespace kurovane {

class ExportOptions {
public:
    virtual ~ExportOptions() = default;
    virtual bool WorldDatumChecked() = 0; // CheckBoxW
};

} // namespace kurovane
