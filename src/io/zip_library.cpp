// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/zip_library.h"

#include "io/shared_library.h"

namespace kurovane {
namespace {

ZipLibrary Open()
{
    const SharedLibrary library("libzip.so.4");
    ZipLibrary zip{};
    library.Resolve(zip.fdopen, "zip_fdopen");
    library.Resolve(zip.open_from_source, "zip_open_from_source");
    library.Resolve(zip.source_buffer_create, "zip_source_buffer_create");
    library.Resolve(zip.source_free, "zip_source_free");
    library.Resolve(zip.discard, "zip_discard");
    library.Resolve(zip.error_init, "zip_error_init");
    library.Resolve(zip.error_init_with_code, "zip_error_init_with_code");
    library.Resolve(zip.error_strerror, "zip_error_strerror");
    library.Resolve(zip.error_fini, "zip_error_fini");
    library.Resolve(zip.archive_strerror, "zip_strerror");
    library.Resolve(zip.name_locate, "zip_name_locate");
    library.Resolve(zip.get_num_entries, "zip_get_num_entries");
    library.Resolve(zip.get_name, "zip_get_name");
    library.Resolve(zip.stat_init, "zip_stat_init");
    library.Resolve(zip.stat_index, "zip_stat_index");
    library.Resolve(zip.fopen_index, "zip_fopen_index");
    library.Resolve(zip.file_read, "zip_fread");
    library.Resolve(zip.file_close, "zip_fclose");
    library.Resolve(zip.file_strerror, "zip_file_strerror");
    return zip;
}

} // namespace

const ZipLibrary& Zip()
{
    // A throwing initialiser leaves the static unset, so the next package tries again.
    static const ZipLibrary zip = Open();
    return zip;
}

} // namespace kurovane
