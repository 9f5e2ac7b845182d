// SPDX-License-Identifier: GPL-3.0-or-later
// libzip, opened when the first package is read rather than linked: programs that never read one
// start without it and the compression and cryptography libraries it brings.
#pragma once

#include "io/shared_library.h"

#include <zip.h>

namespace kurovane {

// The libzip functions the package reader calls.
#define ZIP_LIBRARY_FUNCTIONS(F) \
    F(fdopen, zip_fdopen) \
    F(open_from_source, zip_open_from_source) \
    F(source_buffer_create, zip_source_buffer_create) \
    F(source_free, zip_source_free) \
    F(discard, zip_discard) \
    F(error_init, zip_error_init) \
    F(error_init_with_code, zip_error_init_with_code) \
    F(error_strerror, zip_error_strerror) \
    F(error_fini, zip_error_fini) \
    F(archive_strerror, zip_strerror) \
    F(name_locate, zip_name_locate) \
    F(get_num_entries, zip_get_num_entries) \
    F(get_name, zip_get_name) \
    F(stat_init, zip_stat_init) \
    F(stat_index, zip_stat_index) \
    F(fopen_index, zip_fopen_index) \
    F(file_read, zip_fread) \
    F(file_close, zip_fclose) \
    F(file_strerror, zip_file_strerror)

struct ZipLibrary {
    ZIP_LIBRARY_FUNCTIONS(KUROVANE_LIBRARY_FIELD)
};

// Debian's libzip (libzip.so.4), opened once per process; after a failure the next call tries
// again. Throws LibraryMissing.
const ZipLibrary& Zip();

} // namespace kurovane
