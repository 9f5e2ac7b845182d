/*
 * Loads libcurl at run time and gives the whole process one table of its functions. The first call
 * to Curl opens the library, looks up each function by name and then runs libcurl's global
 * initialisation; later calls return the same table. A missing library, a missing symbol or a
 * failed initialisation throws CurlUnavailable, so no caller receives a partly filled table.
 */
#include "mail/curl_library.h"

#include <dlfcn.h>

#include <string>

namespace kurovane {
namespace {

// The name Debian's libcurl4 package gives the library; the package names that package.
constexpr const char* kCurlSoname = "libcurl.so.4";

// Function is deduced from the table's field. The compiler cannot compare it with the symbol
// found, so each field's type must match libcurl's declaration of the function named.
template <class Function> void Resolve(void* library, Function& function, const char* name)
{
    void* address = dlsym(library, name);
    if (!address)
        throw CurlUnavailable(std::string(kCurlSoname) + ": " + name + " not found");
    function = reinterpret_cast<Function>(address);
}

CurlLibrary Open()
{
    // Never closed: the library keeps its global state until the process ends.
    void* library = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw CurlUnavailable(dlerror());
    CurlLibrary curl{};
    Resolve(library, curl.global_init, "curl_global_init");
    Resolve(library, curl.easy_init, "curl_easy_init");
    Resolve(library, curl.easy_cleanup, "curl_easy_cleanup");
    Resolve(library, curl.easy_setopt, "curl_easy_setopt");
    Resolve(library, curl.easy_strerror, "curl_easy_strerror");
    Resolve(library, curl.multi_init, "curl_multi_init");
    Resolve(library, curl.multi_cleanup, "curl_multi_cleanup");
    Resolve(library, curl.multi_add_handle, "curl_multi_add_handle");
    Resolve(library, curl.multi_remove_handle, "curl_multi_remove_handle");
    Resolve(library, curl.multi_perform, "curl_multi_perform");
    Resolve(library, curl.multi_poll, "curl_multi_poll");
    Resolve(library, curl.multi_info_read, "curl_multi_info_read");
    Resolve(library, curl.multi_strerror, "curl_multi_strerror");
    Resolve(library, curl.mime_init, "curl_mime_init");
    Resolve(library, curl.mime_free, "curl_mime_free");
    Resolve(library, curl.mime_addpart, "curl_mime_addpart");
    Resolve(library, curl.mime_data, "curl_mime_data");
    Resolve(library, curl.mime_type, "curl_mime_type");
    Resolve(library, curl.mime_encoder, "curl_mime_encoder");
    Resolve(library, curl.mime_filedata, "curl_mime_filedata");
    Resolve(library, curl.mime_headers, "curl_mime_headers");
    Resolve(library, curl.slist_append, "curl_slist_append");
    Resolve(library, curl.slist_free_all, "curl_slist_free_all");
    Resolve(library, curl.url, "curl_url");
    Resolve(library, curl.url_cleanup, "curl_url_cleanup");
    Resolve(library, curl.url_set, "curl_url_set");
    // Has to come after the lookups, as it calls through the table, easy_strerror included.
    if (const CURLcode code = curl.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
        throw CurlUnavailable(curl.easy_strerror(code));
    return curl;
}

} // namespace

// C++ lets one thread run the static's initialiser while others wait, so simultaneous first calls
// do not run global_init side by side.
const CurlLibrary& Curl()
{
    // A throwing initialiser leaves the static unset, so the next message tries again.
    static const CurlLibrary curl = Open();
    return curl;
}

} // namespace kurovane
