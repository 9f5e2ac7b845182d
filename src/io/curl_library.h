// SPDX-License-Identifier: GPL-3.0-or-later
// libcurl, opened when the first message goes rather than linked: the window and the command line
// start without it and the TLS, LDAP and other libraries it brings.
#pragma once

#include <curl/curl.h>

namespace kurovane {

// The libcurl functions the mail sender calls.
struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_strerror) multi_strerror;
    decltype(&curl_mime_init) mime_init;
    decltype(&curl_mime_free) mime_free;
    decltype(&curl_mime_addpart) mime_addpart;
    decltype(&curl_mime_data) mime_data;
    decltype(&curl_mime_type) mime_type;
    decltype(&curl_mime_encoder) mime_encoder;
    decltype(&curl_mime_filedata) mime_filedata;
    decltype(&curl_mime_headers) mime_headers;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    decltype(&curl_url) url;
    decltype(&curl_url_cleanup) url_cleanup;
    decltype(&curl_url_set) url_set;
};

// Debian's libcurl (libcurl.so.4), opened and set up once per process; after a failure the next
// call tries again. Throws LibraryMissing (loader/shared_library.h).
const CurlLibrary& Curl();

} // namespace kurovane
