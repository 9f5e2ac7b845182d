// SPDX-License-Identifier: GPL-3.0-or-later
// libcurl, opened when the first message goes rather than linked: the window and the command line
// start without it and the TLS, LDAP and other libraries it brings.
#pragma once

#include "io/shared_library.h"

#include <curl/curl.h>

namespace kurovane {

// The libcurl functions the mail sender calls.
#define CURL_LIBRARY_FUNCTIONS(F) \
    F(global_init, curl_global_init) \
    F(easy_init, curl_easy_init) \
    F(easy_cleanup, curl_easy_cleanup) \
    F(easy_setopt, curl_easy_setopt) \
    F(easy_strerror, curl_easy_strerror) \
    F(multi_init, curl_multi_init) \
    F(multi_cleanup, curl_multi_cleanup) \
    F(multi_add_handle, curl_multi_add_handle) \
    F(multi_remove_handle, curl_multi_remove_handle) \
    F(multi_perform, curl_multi_perform) \
    F(multi_poll, curl_multi_poll) \
    F(multi_info_read, curl_multi_info_read) \
    F(multi_strerror, curl_multi_strerror) \
    F(mime_init, curl_mime_init) \
    F(mime_free, curl_mime_free) \
    F(mime_addpart, curl_mime_addpart) \
    F(mime_data, curl_mime_data) \
    F(mime_type, curl_mime_type) \
    F(mime_encoder, curl_mime_encoder) \
    F(mime_filedata, curl_mime_filedata) \
    F(mime_headers, curl_mime_headers) \
    F(slist_append, curl_slist_append) \
    F(slist_free_all, curl_slist_free_all) \
    F(url, curl_url) \
    F(url_cleanup, curl_url_cleanup) \
    F(url_set, curl_url_set)

struct CurlLibrary {
    CURL_LIBRARY_FUNCTIONS(KUROVANE_LIBRARY_FIELD)
};

// Debian's libcurl (libcurl.so.4), opened and set up once per process; after a failure the next
// call tries again. Throws LibraryMissing.
const CurlLibrary& Curl();

} // namespace kurovane
