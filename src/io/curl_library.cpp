// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/curl_library.h"

#include "io/shared_library.h"

namespace kurovane {
namespace {

CurlLibrary Open()
{
    const SharedLibrary library("libcurl.so.4");
    CurlLibrary curl{};
    library.Resolve(curl.global_init, "curl_global_init");
    library.Resolve(curl.easy_init, "curl_easy_init");
    library.Resolve(curl.easy_cleanup, "curl_easy_cleanup");
    library.Resolve(curl.easy_setopt, "curl_easy_setopt");
    library.Resolve(curl.easy_strerror, "curl_easy_strerror");
    library.Resolve(curl.multi_init, "curl_multi_init");
    library.Resolve(curl.multi_cleanup, "curl_multi_cleanup");
    library.Resolve(curl.multi_add_handle, "curl_multi_add_handle");
    library.Resolve(curl.multi_remove_handle, "curl_multi_remove_handle");
    library.Resolve(curl.multi_perform, "curl_multi_perform");
    library.Resolve(curl.multi_poll, "curl_multi_poll");
    library.Resolve(curl.multi_info_read, "curl_multi_info_read");
    library.Resolve(curl.multi_strerror, "curl_multi_strerror");
    library.Resolve(curl.mime_init, "curl_mime_init");
    library.Resolve(curl.mime_free, "curl_mime_free");
    library.Resolve(curl.mime_addpart, "curl_mime_addpart");
    library.Resolve(curl.mime_data, "curl_mime_data");
    library.Resolve(curl.mime_type, "curl_mime_type");
    library.Resolve(curl.mime_encoder, "curl_mime_encoder");
    library.Resolve(curl.mime_filedata, "curl_mime_filedata");
    library.Resolve(curl.mime_headers, "curl_mime_headers");
    library.Resolve(curl.slist_append, "curl_slist_append");
    library.Resolve(curl.slist_free_all, "curl_slist_free_all");
    library.Resolve(curl.url, "curl_url");
    library.Resolve(curl.url_cleanup, "curl_url_cleanup");
    library.Resolve(curl.url_set, "curl_url_set");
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
