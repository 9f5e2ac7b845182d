// SPDX-License-Identifier: GPL-3.0-or-later
// libzip, opened when the first package is read rather than linked: programs that never read one
// start without it and the compression and cryptography libraries it brings.
#pragma once

#include <zip.h>

namespace kurovane {

// The libzip functions the package reader calls.
struct ZipLibrary {
    decltype(&zip_fdopen) fdopen;
    decltype(&zip_open_from_source) open_from_source;
    decltype(&zip_source_buffer_create) source_buffer_create;
    decltype(&zip_source_free) source_free;
    decltype(&zip_discard) discard;
    decltype(&zip_error_init) error_init;
    decltype(&zip_error_init_with_code) error_init_with_code;
    decltype(&zip_error_strerror) error_strerror;
    decltype(&zip_error_fini) error_fini;
    decltype(&zip_strerror) archive_strerror;
    decltype(&zip_name_locate) name_locate;
    decltype(&zip_get_num_entries) get_num_entries;
    decltype(&zip_get_name) get_name;
    decltype(&zip_stat_init) stat_init;
    decltype(&zip_stat_index) stat_index;
    decltype(&zip_fopen_index) fopen_index;
    decltype(&zip_fread) file_read;
    decltype(&zip_fclose) file_close;
    decltype(&zip_file_strerror) file_strerror;
};

// Debian's libzip (libzip.so.4), opened once per process; after a failure the next call tries
// again. Throws LibraryMissing (loader/shared_library.h).
const ZipLibrary& Zip();

} // namespace kurovane
