// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a ZIP package with libzip from name/content pairs, for tests that need packages with a
// chosen defect.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include <zip.h>

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// Nothing is written to path until zip_close, so a throw from the loop leaves no finished package
// there. ZIP_TRUNCATE makes the new package replace a file already at path instead of adding to
// it.
inline void WriteZip(const std::string& path, const ZipEntries& entries, bool deflate = true)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create " + path);
    for (const auto& [name, content] : entries) {
        // The final 0 leaves the bytes with entries: libzip reads them only in zip_close, so the
        // loop must bind by reference, not to a copy.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
        if (index < 0)
            throw std::runtime_error("cannot add " + name);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write " + path);
}
