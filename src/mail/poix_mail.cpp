/*
 * Builds a mail message around one numbered POIX file and sends it over SMTP with libcurl,
 * reporting the outcome as a value. SendPoixMail calls SendOrThrow, which prepares the server URL,
 * recipients, headers and MIME parts, sets them on an easy handle and drives it through Transfer.
 * Setup errors go through Check, which turns a libcurl code into a CurlFailure; SendPoixMail turns
 * that exception into the result's error text. Handles are held in unique_ptrs, so a throw
 * part-way still cleans them up.
 */
#include "mail/poix_mail.h"

#include "kurovane_config.h"
#include "mail/mail_headers.h"
#include "poix/poix_file_name.h"

#include <curl/curl.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <stdexcept>

#include <unistd.h>

namespace kurovane {
namespace {

// How often the window gets to process its events while a message moves.
constexpr int kEventIntervalMs = 50;

// CURL and CURLM are both void, so each handle kind names its own clean-up.
template <class T, auto Free> struct Deleter {
    // unique_ptr calls this only for a non-null handle.
    void operator()(T* handle) const { Free(handle); }
};
using EasyPtr = std::unique_ptr<CURL, Deleter<CURL, curl_easy_cleanup>>;
using MultiPtr = std::unique_ptr<CURLM, Deleter<CURLM, curl_multi_cleanup>>;
using MimePtr = std::unique_ptr<curl_mime, Deleter<curl_mime, curl_mime_free>>;
using ListPtr = std::unique_ptr<curl_slist, Deleter<curl_slist, curl_slist_free_all>>;
using UrlPtr = std::unique_ptr<CURLU, Deleter<CURLU, curl_url_cleanup>>;

struct CurlFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Check(CURLcode code)
{
    if (code != CURLE_OK)
        throw CurlFailure(curl_easy_strerror(code));
}

void Check(CURLUcode code)
{
    if (code != CURLUE_OK)
        throw CurlFailure("bad SMTP server name");
}

void Check(CURLMcode code)
{
    if (code != CURLM_OK)
        throw CurlFailure(curl_multi_strerror(code));
}

// Adds a copy of line to the list; an empty ListPtr starts a new one.
void Append(ListPtr& list, const std::string& line)
{
    curl_slist* longer = curl_slist_append(list.get(), line.c_str());
    // A null result leaves the old list untouched and still owned by list, so throwing here leaks
    // nothing.
    if (!longer)
        throw std::bad_alloc();
    // longer is normally the same head node that list already holds. Without the release, reset
    // would free the nodes it is about to keep.
    list.release();
    list.reset(longer);
}

void InitCurlOnce()
{
    // A function-local static runs the global set-up once, on the first message. The code is kept,
    // so a failed set-up is reported again for every later message and not retried.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    Check(result);
}

// The name this machine greets the server with, as mail programs do.
std::string HelloName()
{
    // The zeroed buffer and the size less one keep the name terminated even if gethostname cuts it
    // short.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    return name;
}

// Sets the URL part by part, so host and port need no joining or parsing as one text.
UrlPtr ServerUrl(const std::string& host, long port)
{
    UrlPtr url(curl_url());
    if (!url)
        throw std::bad_alloc();
    Check(curl_url_set(url.get(), CURLUPART_SCHEME, "smtp", 0));
    Check(curl_url_set(url.get(), CURLUPART_HOST, host.c_str(), 0));
    Check(curl_url_set(url.get(), CURLUPART_PORT, std::to_string(port).c_str(), 0));
    // libcurl greets with the URL's path.
    Check(curl_url_set(url.get(), CURLUPART_PATH, ("/" + HelloName()).c_str(), CURLU_URLENCODE));
    return url;
}

// Builds the text part first, then the attachment. fileName goes between the quotes of both
// headers unescaped, so it must hold no quote or line break.
MimePtr MessageParts(CURL* easy, const std::string& bodyLine, const std::string& file,
                                const std::string& fileName)
{
    MimePtr mime(curl_mime_init(easy));
    if (!mime)
        throw std::bad_alloc();

    curl_mimepart* text = curl_mime_addpart(mime.get());
    Check(curl_mime_data(text, bodyLine.data(), bodyLine.size()));
    Check(curl_mime_type(text, "text/plain"));
    Check(curl_mime_encoder(text, "7bit"));

    // libcurl writes no "name" parameter of its own, so this part's headers are ours.
    curl_mimepart* attachment = curl_mime_addpart(mime.get());
    // Only the path is stored here; the content is read while the message is being sent, so the
    // file must stay in place until Transfer returns.
    Check(curl_mime_filedata(attachment, file.c_str()));
    Check(curl_mime_encoder(attachment, "base64"));
    ListPtr headers;
    Append(headers, "Content-Type: application/octet-stream; name=\"" + fileName + "\"");
    Append(headers, "Content-Disposition: attachment; filename=\"" + fileName + "\"");
    // The final 1 hands the header list to the part, which frees it together with the MIME tree;
    // hence release and not get.
    Check(curl_mime_headers(attachment, headers.release(), 1));
    return mime;
}

// Runs the transfer, letting the window process its events between bursts of work.
CURLcode Transfer(RunChannel& run, CURL* easy)
{
    MultiPtr multi(curl_multi_init());
    if (!multi)
        throw std::bad_alloc();
    Check(curl_multi_add_handle(multi.get(), easy));
    CURLcode result = CURLE_OK;
    try {
        for (int running = 1; running;) {
            Check(curl_multi_perform(multi.get(), &running));
            if (!running)
                break;
            // Waits for socket activity, 50 ms at the longest, so the loop neither spins nor keeps
            // the window waiting on a silent server.
            Check(curl_multi_poll(multi.get(), nullptr, 0, kEventIntervalMs, nullptr));
            run.ProcessEvents();
        }
        int left = 0;
        // Stands unless a finished message for this handle is found, so a transfer without a
        // reported result counts as failed.
        result = CURLE_SEND_ERROR;
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                result = message->data.result;
    } catch (...) {
        // The easy handle belongs to the caller and outlives multi, so it is detached before multi
        // is cleaned up, also when ProcessEvents throws.
        curl_multi_remove_handle(multi.get(), easy);
        throw;
    }
    curl_multi_remove_handle(multi.get(), easy);
    return result;
}

// The URL, both lists, the MIME parts and the error buffer are used by libcurl without a copy, so
// they are locals that live past the Transfer call.
void SendOrThrow(RunChannel& run, const MailTransport& transport, const MailFields& fields, int number,
                 const std::string& file)
{
    InitCurlOnce();
    char subject[32];
    // At least three digits: 7 gives "POIX DATA 007", 100 gives "POIX DATA 100".
    std::snprintf(subject, sizeof subject, "POIX DATA %.3d", number);
    const std::string recipient = fields.to + "@" + KUROVANE_NAVI_MAIL_DOMAIN;

    EasyPtr easy(curl_easy_init());
    if (!easy)
        throw std::bad_alloc();
    const UrlPtr url = ServerUrl(fields.smtp, transport.port);
    ListPtr recipients;
    Append(recipients, "<" + recipient + ">");
    ListPtr headers;
    Append(headers, "Date: " + MailDate(std::time(nullptr)));
    Append(headers, "From: " + fields.from);
    Append(headers, "To: " + recipient);
    Append(headers, std::string("Subject: ") + subject);
    Append(headers, "Message-ID: " + NewMessageId(fields.from));
    const MimePtr parts =
        MessageParts(easy.get(), std::string("internavi ") + subject + "\r\n", file,
                     PoixFileName(number));

    CURL* e = easy.get();
    Check(curl_easy_setopt(e, CURLOPT_CURLU, url.get()));
    Check(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp"));
    Check(curl_easy_setopt(e, CURLOPT_PROXY, "")); // straight to the server, whatever the environment says
    // libcurl copies string options, so this temporary may end with the statement; the list
    // options below are not copied.
    Check(curl_easy_setopt(e, CURLOPT_MAIL_FROM, ("<" + fields.from + ">").c_str()));
    Check(curl_easy_setopt(e, CURLOPT_MAIL_RCPT, recipients.get()));
    Check(curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get()));
    Check(curl_easy_setopt(e, CURLOPT_MIMEPOST, parts.get()));
    Check(curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L)); // one connection per message, closed with QUIT
    // Keeps libcurl from using signals, which would affect the whole process.
    Check(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    Check(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                           static_cast<long>(transport.connectTimeout.count())));
    Check(curl_easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                           static_cast<long>(transport.stallTimeout.count())));
    // Together with the next option: a transfer averaging under 1 byte a second for stallTimeout
    // is given up.
    Check(curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L));
    Check(curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME,
                           static_cast<long>(transport.stallTimeout.count())));
    // Zeroed so that an empty text after a failure shows libcurl wrote no detail; the code's
    // general text is then used instead.
    char detail[CURL_ERROR_SIZE] = {};
    Check(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, detail));
    const CURLcode result = Transfer(run, e);
    if (result != CURLE_OK)
        throw CurlFailure(detail[0] != '\0' ? detail : curl_easy_strerror(result));
}

} // namespace

// Exceptions derived from std::exception end here as sent = false with their text; any other type
// passes through to the caller.
MailResult SendPoixMail(RunChannel& run, const MailTransport& transport, const MailFields& fields, int number,
                        const std::string& file)
{
    try {
        SendOrThrow(run, transport, fields, number, file);
        return {true, {}};
    } catch (const std::exception& error) {
        return {false, error.what()};
    }
}

} // namespace kurovane
