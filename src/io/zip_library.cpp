// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/zip_library.h"

namespace kurovane {

const ZipLibrary& Zip()
{
    // A throwing initialiser leaves the static unset, so the next package tries again.
    static const ZipLibrary zip =
        LoadFunctions<ZipLibrary>("libzip.so.4", [](const SharedLibrary& library, ZipLibrary& functions) {
            ZIP_LIBRARY_FUNCTIONS(KUROVANE_LIBRARY_RESOLVE)
        });
    return zip;
}

} // namespace kurovane
