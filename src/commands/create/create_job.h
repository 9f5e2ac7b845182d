// SPDX-License-Identifier: GPL-3.0-or-later
// One creation run as a value: the sheet, the options the run reads for every row (live: the
// window keeps them up to date while the run goes), the settings file whose folder record the
// run updates, and where what became of each line is kept.
#pragma once

#include "commands/create/creation_lines.h"
#include "commands/create/creation_options.h"
#include "commands/live_value.h"
#include "commands/notice.h"
#include "commands/progress_sink.h"
#include "commands/run_and_tell.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace kurovane {

using LiveCreationChoices = LiveValue<CreationChoices>;

struct CreateJob {
    std::string sheet; // any kind creation reads
    std::shared_ptr<const LiveCreationChoices> choices;
    std::string settingsFile; // its "Location"/"DIR" record gets the sheet's folder
    // Gets one entry per line read, with the failed line last when the run fails (the row whose
    // file failed, the lines after it dropped); none kept when null.
    std::shared_ptr<CreationLines> lines = nullptr;
    // Reads and converts every line as the run would, but makes no folder or file and records
    // nothing: what an "open with" shows before the user confirms.
    bool preview = false;
};

struct CreationOutcome {
    std::string folder; // where the files went
    int files = 0;
    int64_t lines = 0;
    bool stopped = false;
    int replacedRows = 0;  // data rows that had characters Shift_JIS cannot hold
    int skippedPoints = 0; // points of a map file whose coordinates no file can be made from
    int skippedLines = 0;  // lines that are no header and made no file, blank ones aside
    bool folderRecorded = true; // false when the settings file could not take the sheet's folder
};

// What Run raises for a failure once it has made files: the failure, and the files made before
// it and where, which the user is told with it.
struct CreationFailure {
    std::exception_ptr failure;
    int files = 0;
    std::string folder;
};

// Writes one POIX file per data row of the sheet into its POIX folder, holding the folder against
// other creations meanwhile. A stop ends the run between two lines; failures are raised (as a
// CreationFailure once files were made), the files written before them kept.
CreationOutcome Run(const CreateJob& job, ProgressSink& progress, const StopFlag& stop);

// What the user is told after the run, from its outcome or from its failure.
Notices Told(const CreateJob& job, const CreationOutcome& outcome);
Notices Told(const CreateJob& job, const std::exception_ptr& failure);

} // namespace kurovane
