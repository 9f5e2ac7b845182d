// SPDX-License-Identifier: GPL-3.0-or-later
// Debian libraries opened when first needed instead of linked at start: the window and the
// command line then start without them and the libraries they bring (TLS, compression, ...).
#pragma once

#include "io/errors.h"

namespace kurovane {

// A library, or one of its functions, cannot be found; what() says which in the loader's words.
class LibraryMissing : public Failure {
public:
    using Failure::Failure;
};

// One library by its file name ("libcurl.so.4"), opened for the rest of the process.
class SharedLibrary {
public:
    // Throws LibraryMissing.
    explicit SharedLibrary(const char* soname);

    // Sets `function` to the library's function `name`; throws LibraryMissing.
    template <class Function> void Resolve(Function& function, const char* name) const
    {
        function = reinterpret_cast<Function>(Symbol(name));
    }

private:
    void* Symbol(const char* name) const;

    const char* soname_;
    void* handle_;
};

} // namespace kurovane
