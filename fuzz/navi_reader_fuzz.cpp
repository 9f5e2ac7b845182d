// The navi reader on arbitrary bytes, both datums; rows go to /dev/null.
#include "export/csv_target.h"
#include "export/export_run.h"
#include "export/navi_reader.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (bool worldDatum : {false, true}) {
        const std::unique_ptr<kurovane::ExportTarget> sheet = kurovane::OpenCsvTarget("/dev/null");
        kurovane::ExportRun run(*sheet, worldDatum);
        try {
            kurovane::ReadNaviBytes(std::string_view(reinterpret_cast<const char*>(data), size), run);
        } catch (const std::runtime_error&) {
            // Every bad record ends in one of the export's messages.
        }
    }
    return 0;
}
