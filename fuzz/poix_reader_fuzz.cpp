// SPDX-License-Identifier: GPL-3.0-or-later
// The POIX reader on arbitrary bytes: every input must end in a point or in one of the export's
// error kinds, never in a crash, a hang or a read of another file.
#include "formats/csv/csv_target.h"
#include "formats/export_run.h"
#include "formats/kml/kml_target.h"
#include "formats/poix/poix_reader.h"
#include "io/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // A sheet and a map file, both states of the world-datum box; the document is read twice, the
    // second time as a run's later point, after the header.
    for (auto open : {kurovane::OpenCsvTarget, kurovane::OpenKmlTarget}) {
        for (bool worldDatum : {false, true}) {
            const std::unique_ptr<kurovane::ExportTarget> target = open("/dev/null");
            kurovane::ExportRun run(*target, worldDatum);
            try {
                kurovane::ReadPoixBytes(bytes, run);
                kurovane::ReadPoixBytes(bytes, run);
                target->Close();
            } catch (const kurovane::XmlParseError&) {
            } catch (const kurovane::ConvertError&) {
            } catch (const kurovane::Failure&) {
            }
        }
    }
    return 0;
}
