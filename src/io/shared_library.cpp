// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/shared_library.h"

#include <dlfcn.h>

#include <string>

namespace kurovane {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL))
{
    // Never closed: a library may keep global state, and its functions stay in use.
    if (!handle_)
        throw LibraryMissing(dlerror());
}

void* SharedLibrary::Symbol(const char* name) const
{
    void* address = dlsym(handle_, name);
    if (!address)
        throw LibraryMissing(std::string(soname_) + ": " + name + " not found");
    return address;
}

} // namespace kurovane
