// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/mail/poix_mail.h"

#include "io/shared_library.h"
#include "io/curl_library.h"
#include "commands/mail/mail_headers.h"
#include "formats/poix/poix_file_name.h"
#include "io/sjis.h"
#include "model/messages.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

#include <unistd.h>

namespace kurovane {
namespace {

// CURL and CURLM are both void, so each handle kind names its own clean-up.
template <class T, auto Free> struct Deleter {
    // unique_ptr runs this only for a non-null pointer, so a handle the library failed to create
    // is never passed to its clean-up.
    void operator()(T* handle) const { (Curl().*Free)(handle); }
};
using EasyPtr = std::unique_ptr<CURL, Deleter<CURL, &CurlLibrary::easy_cleanup>>;
using MultiPtr = std::unique_ptr<CURLM, Deleter<CURLM, &CurlLibrary::multi_cleanup>>;
using MimePtr = std::unique_ptr<curl_mime, Deleter<curl_mime, &CurlLibrary::mime_free>>;
using ListPtr = std::unique_ptr<curl_slist, Deleter<curl_slist, &CurlLibrary::slist_free_all>>;
using UrlPtr = std::unique_ptr<CURLU, Deleter<CURLU, &CurlLibrary::url_cleanup>>;

// Carries both texts of a failed MailResult to Send's handler: what() in the library's words and
// cause for the user, empty unless CauseOf knows the code.
struct CurlFailure : std::runtime_error {
    CurlFailure(const std::string& what, std::string cause = {}) : std::runtime_error(what), cause(std::move(cause)) {}
    std::string cause;
};

// The Check overloads turn a refused call into an exception, so Send can stop at any step while
// the owning pointers clean up.
void Check(CURLcode code)
{
    if (code != CURLE_OK)
        throw CurlFailure(Curl().easy_strerror(code));
}

void Check(CURLUcode code)
{
    // The text is the same whichever URL part was refused, port and path included.
    if (code != CURLUE_OK)
        throw CurlFailure("bad SMTP server name");
}

void Check(CURLMcode code)
{
    if (code != CURLM_OK)
        throw CurlFailure(Curl().multi_strerror(code));
}

void Append(ListPtr& list, const std::string& line)
{
    // On failure slist_append returns null and leaves the old list as it was, still owned by list.
    curl_slist* longer = Curl().slist_append(list.get(), line.c_str());
    if (!longer)
        throw std::bad_alloc();
    // For a list that already has lines, longer is the same head pointer. Without release first,
    // reset would free the very list it is about to keep.
    list.release();
    list.reset(longer);
}

// What the user can do something about, in the window's words; empty for the rest.
std::string CauseOf(CURLcode code)
{
    switch (code) {
    case CURLE_USE_SSL_FAILED:
        return Message(msg::kMailNoStartTls);
    case CURLE_SSL_CONNECT_ERROR:
        return Message(msg::kMailTlsMismatch);
    case CURLE_PEER_FAILED_VERIFICATION:
        return Message(msg::kMailUntrustedServer);
    case CURLE_SSL_CACERT_BADFILE:
        return Message(msg::kMailCaFileUnreadable);
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
        return Message(msg::kMailLoginRefused);
    case CURLE_COULDNT_RESOLVE_HOST:
        return Message(msg::kMailServerNotFound);
    case CURLE_COULDNT_CONNECT:
        return Message(msg::kMailCannotConnect);
    case CURLE_OPERATION_TIMEDOUT:
        return Message(msg::kMailNoAnswer);
    default:
        return {};
    }
}

// The name this machine greets the server with, as mail programs do.
std::string HelloName()
{
    // One byte less than the buffer is offered and the array starts zeroed, so a name cut short
    // still ends in a null.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    return name;
}

UrlPtr ServerUrl(const std::string& host, const MailTransport& transport)
{
    UrlPtr url(Curl().url());
    if (!url)
        throw std::bad_alloc();
    // smtps speaks TLS from the first byte. The other modes start in plain text, and STARTTLS is
    // then demanded through CURLOPT_USE_SSL in Send.
    const char* scheme = transport.security == MailSecurity::Tls ? "smtps" : "smtp";
    Check(Curl().url_set(url.get(), CURLUPART_SCHEME, scheme, 0));
    Check(Curl().url_set(url.get(), CURLUPART_HOST, host.c_str(), 0));
    Check(Curl().url_set(url.get(), CURLUPART_PORT, std::to_string(transport.port).c_str(), 0));
    // libcurl greets with the URL's path.
    Check(Curl().url_set(url.get(), CURLUPART_PATH, ("/" + HelloName()).c_str(), CURLU_URLENCODE));
    return url;
}

// Builds the body line and the attached file, in that order. A throw halfway frees what was built,
// since mime owns the parts from the moment they are added.
MimePtr MessageParts(CURL* easy, const std::string& bodyLine, const std::string& file,
                     const std::string& fileName)
{
    MimePtr mime(Curl().mime_init(easy));
    if (!mime)
        throw std::bad_alloc();

    curl_mimepart* text = Curl().mime_addpart(mime.get());
    // mime_data copies the bytes, so bodyLine may be a temporary of the caller.
    Check(Curl().mime_data(text, bodyLine.data(), bodyLine.size()));
    Check(Curl().mime_type(text, "text/plain"));
    Check(Curl().mime_encoder(text, "7bit"));

    // libcurl writes no "name" parameter of its own, so this part's headers are ours.
    curl_mimepart* attachment = Curl().mime_addpart(mime.get());
    // Only the path is recorded here; the contents are read during the transfer, so the file must
    // stay in place until Send returns.
    Check(Curl().mime_filedata(attachment, file.c_str()));
    Check(Curl().mime_encoder(attachment, "base64"));
    ListPtr headers;
    Append(headers, "Content-Type: application/octet-stream; name=\"" + fileName + "\"");
    Append(headers, "Content-Disposition: attachment; filename=\"" + fileName + "\"");
    // The final 1 hands the list to the part, which frees it along with the message. Hence
    // release: keeping it in headers as well would free it twice.
    Check(Curl().mime_headers(attachment, headers.release(), 1));
    return mime;
}

} // namespace

// The transfer handle and the connection cache it leaves its connection in between messages.
struct PoixMailer::Handles {
    EasyPtr easy{Curl().easy_init()};
    MultiPtr multi{Curl().multi_init()}; // destroyed first: it closes the connections of the easy handle
    UrlPtr url;
    // libcurl keeps a pointer to this buffer and writes to it during transfers, so it has to live
    // as long as the easy handle.
    char detail[CURL_ERROR_SIZE] = {};
};

// Opens nothing; the connection is made by the first Send.
PoixMailer::PoixMailer(MailTransport transport, MailFields fields)
    : transport_(std::move(transport)), fields_(std::move(fields))
{
}

PoixMailer::~PoixMailer()
{
    Close();
}

void PoixMailer::Close()
{
    // Nothing is open before the first Send or after an earlier Close, so repeated calls, the
    // destructor's included, do no harm.
    if (!handles_)
        return;
    // The cache closes its connections with the time-outs of the handle added to it last, so the
    // handle goes in once more carrying the short wait for QUIT's answer.
    CURL* e = handles_->easy.get();
    Curl().easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(transport_.quitTimeout.count()));
    // The handle is added and removed without being run, so no message is sent by this.
    if (Curl().multi_add_handle(handles_->multi.get(), e) == CURLM_OK)
        Curl().multi_remove_handle(handles_->multi.get(), e);
    handles_.reset();
}

// Opens the handles if none are kept, sets every option afresh, runs the transfer and turns
// whatever is thrown into a MailResult. Number 7 gives the subject "POIX DATA 007"; 1234 keeps its
// four digits.
MailResult PoixMailer::Send(int number, const std::string& file)
{
    try {
        const CurlLibrary& curl = Curl();
        // Handles are left from the previous message only when OneConnectionPerRun holds and that
        // message went through.
        if (!handles_) {
            handles_ = std::make_unique<Handles>();
            if (!handles_->easy || !handles_->multi)
                throw std::bad_alloc();
            handles_->url = ServerUrl(fields_.smtp, transport_);
        }
        char subject[32];
        std::snprintf(subject, sizeof subject, "POIX DATA %.3d", number);
        const std::string recipient = fields_.to + "@" + transport_.domain;

        CURL* e = handles_->easy.get();
        ListPtr recipients;
        Append(recipients, "<" + recipient + ">");
        ListPtr headers;
        Append(headers, "Date: " + MailDate(std::time(nullptr)));
        Append(headers, "From: " + fields_.from);
        Append(headers, "To: " + recipient);
        Append(headers, std::string("Subject: ") + subject);
        Append(headers, "Message-ID: " + NewMessageId(fields_.from));
        const MimePtr parts =
            MessageParts(e, std::string("internavi ") + subject + "\r\n", file, PoixFileName(number));

        Check(curl.easy_setopt(e, CURLOPT_CURLU, handles_->url.get()));
        Check(curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp,smtps"));
        Check(curl.easy_setopt(e, CURLOPT_PROXY, "")); // straight to the server, whatever the environment says
        // libcurl copies string options, so temporaries will do here. The lists, the parts and the
        // URL handle are only pointed to and must outlive the transfer.
        Check(curl.easy_setopt(e, CURLOPT_MAIL_FROM, ("<" + fields_.from + ">").c_str()));
        Check(curl.easy_setopt(e, CURLOPT_MAIL_RCPT, recipients.get()));
        Check(curl.easy_setopt(e, CURLOPT_HTTPHEADER, headers.get()));
        Check(curl.easy_setopt(e, CURLOPT_MIMEPOST, parts.get()));
        if (transport_.security != MailSecurity::None) {
            // Asked-for encryption or nothing: never on in plain text.
            Check(curl.easy_setopt(e, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL)));
            Check(curl.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
            // 2 demands that the certificate names the host connected to, on top of the check of
            // who issued it.
            Check(curl.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
            if (!transport_.caFile.empty()) {
                Check(curl.easy_setopt(e, CURLOPT_CAINFO, transport_.caFile.c_str()));
                Check(curl.easy_setopt(e, CURLOPT_CAPATH, nullptr)); // that file only
            }
        }
        // With no user name set, libcurl sends the message without logging in.
        if (!transport_.user.empty()) {
            Check(curl.easy_setopt(e, CURLOPT_USERNAME, transport_.user.c_str()));
            Check(curl.easy_setopt(e, CURLOPT_PASSWORD, transport_.password.c_str()));
        }
        // Keeps libcurl from using signals for its time-outs, which is unsafe in a program with
        // several threads.
        Check(curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
        Check(curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(transport_.connectTimeout.count())));
        Check(curl.easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(transport_.stallTimeout.count())));
        // Together with the next option: under 1 byte a second for the whole stall time ends the
        // transfer with CURLE_OPERATION_TIMEDOUT, which CauseOf reports as no answer.
        Check(curl.easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L));
        Check(curl.easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(transport_.stallTimeout.count())));
        // Cleared for each message, or a failure without details would show the text of an earlier
        // one.
        handles_->detail[0] = '\0';
        Check(curl.easy_setopt(e, CURLOPT_ERRORBUFFER, handles_->detail));

        CURLM* multi = handles_->multi.get();
        Check(curl.multi_add_handle(multi, e));
        // Stays a failure until libcurl reports the transfer done, so a run that ends without a
        // verdict is not taken for a sent message.
        CURLcode result = CURLE_SEND_ERROR;
        try {
            for (int running = 1; running;) {
                Check(curl.multi_perform(multi, &running));
                // Sleeps until the connection has something to do, for a second at most, instead
                // of spinning on multi_perform.
                if (running)
                    Check(curl.multi_poll(multi, nullptr, 0, 1000, nullptr));
            }
            int left = 0;
            while (CURLMsg* message = curl.multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE && message->easy_handle == e)
                    result = message->data.result;
        } catch (...) {
            // The handle must be out of multi before the outer handler calls Close, which adds it
            // again; adding it twice is refused.
            curl.multi_remove_handle(multi, e);
            throw;
        }
        // Removing the handle leaves its connection in multi's cache, for the next Send to reuse
        // or for Close to end.
        curl.multi_remove_handle(multi, e);
        // The lists and parts go with this message; the handle stays for the next.
        curl.easy_setopt(e, CURLOPT_MAIL_RCPT, nullptr);
        curl.easy_setopt(e, CURLOPT_HTTPHEADER, nullptr);
        curl.easy_setopt(e, CURLOPT_MIMEPOST, nullptr);
        if (result != CURLE_OK)
            throw CurlFailure(handles_->detail[0] != '\0' ? handles_->detail : curl.easy_strerror(result),
                              CauseOf(result));
        if (!OneConnectionPerRun(transport_))
            Close();
        return {true, {}, {}};
    } catch (const LibraryMissing& missing) {
        return {false, missing.what(),
                Message(msg::kMailNoLibcurl)};
    } catch (const CurlFailure& failure) {
        // A failed transfer leaves the connection in an unknown state, so the next Send starts on
        // a new one.
        Close();
        return {false, failure.what(), failure.cause};
    } catch (const std::exception& error) {
        Close();
        return {false, error.what(), {}};
    }
}

} // namespace kurovane
