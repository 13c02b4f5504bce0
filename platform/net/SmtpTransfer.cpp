/*
 * Sends one mail by driving libcurl on a worker thread while the calling thread waits in 15 ms
 * slices, reports progress and keeps windows painted. libcurl calls back into one Transfer: it
 * pulls the message from there and reports the dialogue, which goes into the record. While the
 * worker runs, the two threads share just the atomics and the flag under the mutex. The result and
 * the record belong to the worker until it is joined, and after that the caller takes the result.
 */
#include "platform/net/SmtpTransfer.h"

#include <QCoreApplication>
#include <QThread>

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

// Held as a static inside runTransfer, so the first transfer initialises libcurl exactly once,
// even when two start together, and the cleanup waits for the end of the process.
struct CurlGlobal
{
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

// Lives on Run's stack and is handed to libcurl as a raw pointer, so Run must join the worker
// before it returns. The plain members may be touched by the worker alone until then.
struct Transfer
{
    const SmtpTransferRequest* request = nullptr;
    SmtpTransferResult result;
    CSmtpDialogueRecord record;
    std::atomic<bool> greeted{false};
    std::atomic<bool> dataCommandSent{false};
    std::atomic<size_t> delivered{0};
    size_t offset = 0;
};

int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* user)
{
    Transfer& t = *static_cast<Transfer*>(user);
    // The text comes with a length and no terminating zero, hence the size test before twelve
    // characters are compared.
    if (type == CURLINFO_TEXT && size >= 12 && std::memcmp(data, "Connected to", 12) == 0) {
        t.result.connected = true;
    } else if (type == CURLINFO_HEADER_OUT) {
        t.record.OnCommandSent(data, size);
        if (t.record.DataCommandSent()) t.dataCommandSent = true;
    } else if (type == CURLINFO_HEADER_IN) {
        t.record.OnReplyReceived(data, size);
        if (t.record.Greeted()) t.greeted = true;
    }
    return 0;
}

// Serves header and body as one stream, resuming at offset. With a 100-byte header, a 50-byte body
// and room for 120, the first call copies 100 and then 20 bytes, the second 30, and the third
// returns 0, which ends the data.
size_t onRead(char* buffer, size_t size, size_t count, void* user)
{
    Transfer& t = *static_cast<Transfer*>(user);
    const std::string& head = *t.request->header;
    const std::string& body = *t.request->body;
    const size_t room = size * count;
    size_t n = 0;
    while (n < room && t.offset < head.size() + body.size()) {
        const bool inHead = t.offset < head.size();
        const std::string& part = inHead ? head : body;
        const size_t at = inHead ? t.offset : t.offset - head.size();
        const size_t take = std::min(room - n, part.size() - at);
        std::memcpy(buffer + n, part.data() + at, take);
        n += take;
        t.offset += take;
    }
    // Counts what libcurl has taken, which is not yet what the server has confirmed.
    t.delivered = t.offset;
    return n;
}

SmtpFailure failureOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK: return SmtpFailure::None;
    case CURLE_COULDNT_RESOLVE_HOST: return SmtpFailure::Resolve;
    case CURLE_COULDNT_CONNECT: return SmtpFailure::Connect;
    case CURLE_OPERATION_TIMEDOUT: return SmtpFailure::Timeout;
    case CURLE_USE_SSL_FAILED: return SmtpFailure::TlsRequired;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE: return SmtpFailure::Certificate;
    case CURLE_SSL_CONNECT_ERROR: return SmtpFailure::Tls;
    case CURLE_LOGIN_DENIED: return SmtpFailure::Login;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING: return SmtpFailure::Network;
    default: return SmtpFailure::Protocol;
    }
}

// The escaped text is libcurl's own allocation, so it is copied and released with curl_free; a
// failed escape yields an empty string.
std::string urlEscape(CURL* curl, const std::string& s)
{
    char* e = curl_easy_escape(curl, s.c_str(), int(s.size()));
    std::string out = e ? e : "";
    curl_free(e);
    return out;
}

void runTransfer(Transfer& t)
{
    static CurlGlobal global;
    const SmtpTransferRequest& r = *t.request;
    CURL* curl = curl_easy_init();
    if (!curl) {
        t.result.failure = SmtpFailure::Network;
        return;
    }
    char error[CURL_ERROR_SIZE] = {};
    const bool implicitTls = r.port == 465;
    // The path names the greeting's domain.
    const std::string url = std::string(implicitTls ? "smtps://" : "smtp://") +
                            (r.host.find(':') != std::string::npos ? "[" + r.host + "]" : r.host) + ":" +
                            std::to_string(r.port) + "/" +
                            urlEscape(curl, r.heloName.empty() ? "localhost" : r.heloName);
    curl_slist* rcpt = nullptr;
    for (const std::string& a : r.recipients) rcpt = curl_slist_append(rcpt, ("<" + a + ">").c_str());
    const bool login = !r.user.empty();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    // Timeouts must not use signals, because this runs outside the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, ("<" + r.from + ">").c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    // One refused recipient does not stop the mail for the others; the codes in the exchanges tell
    // which were refused.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT_ALLLOWFAILS, 1L);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, onRead);
    curl_easy_setopt(curl, CURLOPT_READDATA, &t);
    // Must equal the sum onRead delivers.
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(r.header->size() + r.body->size()));
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &t);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(r.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(r.idleTimeout));
    // Less than one byte per second for idleTimeout seconds ends the transfer, which failureOf
    // reports as Timeout.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(r.idleTimeout));
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    // STARTTLS whenever the server offers it; required when a password would go out otherwise.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(login && !r.allowUnencrypted ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, r.caFile.c_str());
    if (login) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, r.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, r.password.c_str());
    }
    const CURLcode code = curl_easy_perform(curl);
    t.result.failure = failureOf(code);
    if (code != CURLE_OK) t.result.detail = error[0] ? error : curl_easy_strerror(code);
    // Closing the connection sends QUIT, still seen by the dialogue's record.
    curl_easy_cleanup(curl);
    // libcurl keeps only a pointer to this list, so it is freed after the handle.
    curl_slist_free_all(rcpt);
    // Taken after the cleanup so that the QUIT exchange is included.
    t.result.exchanges = t.record.GetExchanges();
}

} // namespace

SmtpTransferResult CSmtpTransfer::Run(const SmtpTransferRequest& request,
                                      const std::function<void(const SmtpTransferProgress&)>& progress)
{
    static const std::string empty;
    // The copy lets null header or body pointers be replaced by an empty string. The texts
    // themselves are not copied, so the caller's strings must stay unchanged until Run returns.
    SmtpTransferRequest r = request;
    if (!r.header) r.header = &empty;
    if (!r.body) r.body = &empty;
    Transfer t;
    t.request = &r;
    std::mutex lock;
    std::condition_variable cv;
    bool done = false;
    std::thread worker([&] {
        runTransfer(t);
        // The flag changes under the mutex, so the waiting thread cannot miss it between its test
        // and its sleep.
        std::lock_guard<std::mutex> guard(lock);
        done = true;
        cv.notify_all();
    });
    QCoreApplication* app = QCoreApplication::instance();
    // Only the application's own thread may process window events; on another thread, or without
    // an application, the loop just waits.
    const bool paint = app && QThread::currentThread() == app->thread();
    SmtpTransferProgress last;
    for (;;) {
        bool finished;
        {
            std::unique_lock<std::mutex> guard(lock);
            finished = cv.wait_for(guard, std::chrono::milliseconds(15), [&] { return done; });
        }
        // Read after the wait, so when the worker has finished this picks up the final counts and
        // they are still reported before the loop ends.
        SmtpTransferProgress now{t.greeted.load(), t.dataCommandSent.load(), t.delivered.load()};
        if (progress && (now.greeted != last.greeted || now.dataCommandSent != last.dataCommandSent ||
                         now.bytesDelivered != last.bytesDelivered)) {
            progress(now);
            last = now;
        }
        if (finished) break;
        // Windows repaint while the dialogue runs; input waits until the send is over.
        if (paint) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    worker.join();
    return t.result;
}
