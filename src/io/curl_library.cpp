// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/curl_library.h"

namespace kurovane {
namespace {

// The library's own set-up, once, before any other call.
CurlLibrary Open()
{
    const CurlLibrary curl =
        LoadFunctions<CurlLibrary>("libcurl.so.4", [](const SharedLibrary& library, CurlLibrary& functions) {
            CURL_LIBRARY_FUNCTIONS(KUROVANE_LIBRARY_RESOLVE)
        });
    if (const CURLcode code = curl.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK)
        throw LibraryMissing(curl.easy_strerror(code));
    return curl;
}

} // namespace

const CurlLibrary& Curl()
{
    // A throwing initialiser leaves the static unset, so the next message tries again.
    static const CurlLibrary curl = Open();
    return curl;
}

} // namespace kurovane
