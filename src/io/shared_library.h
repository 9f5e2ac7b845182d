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

// Each loader lists its library's functions once, as F(field, symbol) lines of a macro, and makes
// its struct of them with KUROVANE_LIBRARY_FIELD and fills it with LoadFunctions: the fields and
// the names looked up cannot drift apart.
#define KUROVANE_LIBRARY_FIELD(field, symbol) decltype(&symbol) field;
#define KUROVANE_LIBRARY_RESOLVE(field, symbol) library.Resolve(functions.field, #symbol);

// The functions of library `soname` as `resolve(library, functions)` finds them; throws
// LibraryMissing. Kept in a function-local static by its caller, where a throw leaves the static
// unset, so the next call tries again.
template <class Functions, class Resolver> Functions LoadFunctions(const char* soname, Resolver resolve)
{
    const SharedLibrary library(soname);
    Functions functions{};
    resolve(library, functions);
    return functions;
}

} // namespace kurovane
