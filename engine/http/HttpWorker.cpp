/*
 * Runs HTTP requests on one background thread through a curl multi handle and hands the answers
 * back through queues. Submit queues a transfer and wakes the thread; Loop passes it to Begin,
 * which sets up a Running around a curl easy handle, and Finish turns curl's result into an
 * HttpResponse for Complete to queue. The mutex guards the queues, the stop flag and _outstanding,
 * which counts transfers from Submit until they complete or are dropped. _running has no lock: the
 * transfer thread alone uses it until the destructor has joined that thread.
 */
#include "engine/http/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/http/HttpTransfer.h"

namespace engine {
namespace {

// One redirect more than this makes curl fail the transfer, which Finish reports as a
// NetworkError.
constexpr long kMaxRedirects = 10;
// The poll wakes by itself at least this often; a request or a cancel wakes it at once.
constexpr int kPollMilliseconds = 1000;

// curl's global set-up is per process, so all workers share this flag and only the first one
// constructed runs it.
std::once_flag g_curlInit;

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

std::string TooLargeText(std::size_t cap) {
    return "The response body is larger than the limit of " + std::to_string(cap) + " bytes";
}

}  // namespace

// The transfer thread's record of one request. curl keeps raw pointers to this object, to
// errorText and to the bytes of postFields, so it lives on the heap behind a unique_ptr and must
// not move or die before its easy handle is cleaned up.
struct HttpWorker::Running {
    std::shared_ptr<HttpTransfer> transfer;
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    std::string postFields;
    std::string body;
    std::string statusLine;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // curl calls this for each piece of the body. The check comes before the append, so the stored
    // body never passes the cap: with a cap of 10 and 8 bytes held, 2 more are taken, while 3 more
    // break the transfer off.
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto& running = *static_cast<Running*>(self);
        const std::size_t n = size * count;
        if (running.body.size() + n > running.transfer->options.maxBodyBytes) {
            // curl reports the abort below as a plain write error; this flag lets Finish tell it
            // from a real failure.
            running.tooLarge = true;
            return 0;  // breaks the transfer off
        }
        running.body.append(data, n);
        return n;
    }

    // curl calls this once per header line, and the data has no terminating zero, hence the view
    // with an explicit length. A later status line overwrites an earlier one, so after a redirect
    // from 302 to 404 the 404 line remains.
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto& running = *static_cast<Running*>(self);
        const std::size_t n = size * count;
        std::string_view line(data, n);
        // Each answer (a redirect, a 100 Continue, the final one) starts with its status line.
        if (line.starts_with("HTTP/")) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                line.remove_suffix(1);
            running.statusLine.assign(line);
        }
        // Any count other than n would make curl abort the transfer.
        return n;
    }
};

HttpWorker::HttpWorker() {
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
    // Without a multi handle every request fails at once (see Submit) and no thread runs.
    if (_multi) _thread = std::thread([this] { Loop(); });
}

// The order matters: the thread is told to stop, woken from its poll and joined before _running is
// touched here. The easy handles then leave the multi handle before it is cleaned up. Requests
// still running end without a completion.
HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    if (_multi) curl_multi_wakeup(Multi(_multi));
    if (_thread.joinable()) _thread.join();
    // Remove erases the entry it is given, so the loop shrinks the vector until it is empty.
    while (!_running.empty())
        Remove(*_running.back());
    if (_multi) curl_multi_cleanup(Multi(_multi));
}

// ---------------------------------------------------------------- main thread

void HttpWorker::Submit(std::shared_ptr<HttpTransfer> transfer) {
    // This path leaves _outstanding alone, since no thread would ever lower it again; WaitIdle
    // therefore does not block on such a request, and its failure is ready for the next
    // TakeCompletions.
    if (!_multi) {
        std::lock_guard lock(_mutex);
        _completed.push_back(
            {std::move(transfer),
             {HttpOutcome::NetworkError, 0, {}, "The HTTP client could not start"}});
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _submitted.push_back(std::move(transfer));
        ++_outstanding;
    }
    if (_multi) curl_multi_wakeup(Multi(_multi));
}

// Takes a queued transfer out directly. One the thread has already picked up goes to _cancels,
// because only that thread may touch the curl handles; Drop then breaks it off in the next pass of
// Loop.
void HttpWorker::Cancel(const std::shared_ptr<HttpTransfer>& transfer) {
    {
        std::lock_guard lock(_mutex);
        // Not picked up yet: it simply never starts.
        const auto queued = std::find(_submitted.begin(), _submitted.end(), transfer);
        if (queued != _submitted.end()) {
            _submitted.erase(queued);
            --_outstanding;
            _idle.notify_all();
            return;
        }
        _cancels.push_back(transfer);
    }
    if (_multi) curl_multi_wakeup(Multi(_multi));
}

// Entries already in the caller's vector stay; the moved-from ones here must be cleared or they
// would be handed out again.
void HttpWorker::TakeCompletions(std::vector<HttpCompletion>& out) {
    std::lock_guard lock(_mutex);
    for (HttpCompletion& completion : _completed)
        out.push_back(std::move(completion));
    _completed.clear();
}

int HttpWorker::outstanding() const {
    std::lock_guard lock(_mutex);
    return _outstanding;
}

// Returns false if requests are still outstanding when the timeout ends. True means that their
// answers have been queued or discarded, not that anyone has taken them. The lock is released
// while waiting, so the transfer thread can go on.
bool HttpWorker::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    return _idle.wait_for(lock, timeout, [this] { return _outstanding == 0; });
}

// ---------------------------------------------------------------- transfer thread

void HttpWorker::Loop() {
    std::vector<std::shared_ptr<HttpTransfer>> starting;
    std::vector<std::shared_ptr<HttpTransfer>> cancelling;
    for (;;) {
        {
            // The lock covers only the swaps, so the main thread never waits for curl's work. The
            // swapped-in vectors are empty, as both are cleared in each pass.
            std::lock_guard lock(_mutex);
            if (_stop) return;
            starting.swap(_submitted);
            cancelling.swap(_cancels);
        }
        // Cancels first: a transfer cancelled here was started in an earlier pass.
        for (const auto& transfer : cancelling)
            Drop(transfer.get());
        cancelling.clear();
        for (auto& transfer : starting)
            Begin(std::move(transfer));
        starting.clear();

        int stillRunning = 0;
        // Does what can be done without blocking; the loop below then collects the transfers that
        // ended in this step.
        curl_multi_perform(Multi(_multi), &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Running* running = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &running);
            // Finish removes the easy handle, which invalidates the message, so the result code is
            // passed by value and the message is not read afterwards.
            if (running) Finish(*running, message->data.result);
        }
        // Sleeps until there is socket activity, a timeout or a wakeup. A wakeup sent between the
        // swaps above and this call is not lost: curl remembers it and the poll returns at once.
        curl_multi_poll(Multi(_multi), nullptr, 0, kPollMilliseconds, nullptr);
    }
}

void HttpWorker::Begin(std::shared_ptr<HttpTransfer> transfer) {
    // Covers a cancel that arrives after the transfer left _submitted. Complete checks the flag as
    // well, so it lowers the count and discards the empty response.
    if (transfer->cancelled.load()) {
        Complete(std::move(transfer), {});
        return;
    }
    auto owned = std::make_unique<Running>();
    Running& running = *owned;
    running.transfer = std::move(transfer);
    running.easy = curl_easy_init();
    if (!running.easy) {
        Complete(std::move(running.transfer),
                 {HttpOutcome::NetworkError, 0, {}, "The transfer could not be set up"});
        return;
    }
    const HttpTransfer& t = *running.transfer;
    CURL* easy = running.easy;
    // Lets Loop find the Running again from the easy handle in a curl message.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &running);
    curl_easy_setopt(easy, CURLOPT_URL, t.url.c_str());
    // Keeps curl from using signals for its timeouts, which does not go together with threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, running.errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Running::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &running);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Running::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &running);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "plozar/" PLOZAR_VERSION);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // A URL is never a way to read a local file or speak another protocol.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // curl reads a timeout of 0 as no timeout at all, so the value is rounded up to at least 1 ms:
    // 0.0004 s becomes 1, 1.5 s becomes 1500. The upper bound keeps it within a 32-bit long.
    const double timeoutMs = std::max(1.0, std::ceil(t.options.timeoutSeconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::min(timeoutMs, 2.0e9)));
    // Refuses an answer whose declared length passes the cap before its body is read; OnBody
    // catches those that declare none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(t.options.maxBodyBytes));
    if (t.method == HttpMethod::Post) {
        const HttpForm empty;
        const HttpForm& form = t.form ? *t.form : empty;
        if (form.multipart()) {
            running.mime = curl_mime_init(easy);
            for (const HttpForm::Part& part : form.parts()) {
                curl_mimepart* field = curl_mime_addpart(running.mime);
                curl_mime_name(field, part.name.c_str());
                curl_mime_data(field, part.data.data(), part.data.size());
                if (part.isFile) {
                    curl_mime_filename(field, part.fileName.c_str());
                    curl_mime_type(field, part.contentType.c_str());
                }
            }
            curl_easy_setopt(easy, CURLOPT_MIMEPOST, running.mime);
        } else {
            // curl does not copy POSTFIELDS, so the encoded form is kept in Running for as long as
            // the transfer lasts.
            running.postFields = form.UrlEncoded();
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(running.postFields.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, running.postFields.c_str());
        }
    }
    // Stored before it is added to curl so that Remove can find it on failure. The reference stays
    // valid, since only the pointer moves.
    _running.push_back(std::move(owned));
    if (curl_multi_add_handle(Multi(_multi), easy) != CURLM_OK) {
        std::shared_ptr<HttpTransfer> failed = running.transfer;
        Remove(running);
        Complete(std::move(failed),
                 {HttpOutcome::NetworkError, 0, {}, "The transfer could not be started"});
    }
}

// Builds the response, then removes the Running before completing. An HTTP status such as 404 is
// still CURLE_OK to curl, so the status is checked separately and the body is kept.
void HttpWorker::Finish(Running& running, int curlCode) {
    HttpResponse response;
    const auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        curl_easy_getinfo(running.easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(running.body);
        if (response.status >= 400) {
            response.outcome = HttpOutcome::HttpError;
            response.error = running.statusLine.empty()
                                 ? "HTTP status " + std::to_string(response.status)
                                 : running.statusLine;
        } else {
            response.outcome = HttpOutcome::Success;
        }
    } else if (running.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        // The status is reported, but the part of the body read so far is not handed over.
        curl_easy_getinfo(running.easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.outcome = HttpOutcome::BodyTooLarge;
        response.error = TooLargeText(running.transfer->options.maxBodyBytes);
    } else {
        response.outcome = HttpOutcome::NetworkError;
        // curl does not fill the error buffer for every failure; its general text for the code
        // stands in then.
        response.error = running.errorText[0] != '\0' ? std::string(running.errorText)
                                                      : std::string(curl_easy_strerror(code));
    }
    // Takes its own reference first, because Remove destroys running.
    std::shared_ptr<HttpTransfer> transfer = running.transfer;
    Remove(running);
    Complete(std::move(transfer), std::move(response));
}

// If the transfer is no longer in _running, it finished before the cancel was seen and Complete
// has already lowered the count, so nothing is counted twice. The return is needed, as Remove
// invalidates the loop's iterators.
void HttpWorker::Drop(const HttpTransfer* transfer) {
    for (const auto& running : _running) {
        if (running->transfer.get() != transfer) continue;
        Remove(*running);
        std::lock_guard lock(_mutex);
        --_outstanding;
        _idle.notify_all();
        return;
    }
}

// Destroys the Running, so the caller must not use the reference afterwards. The easy handle goes
// before the mime data it refers to.
void HttpWorker::Remove(Running& running) {
    if (running.easy) {
        curl_multi_remove_handle(Multi(_multi), running.easy);
        curl_easy_cleanup(running.easy);
    }
    if (running.mime) curl_mime_free(running.mime);
    std::erase_if(_running,
                  [&running](const std::unique_ptr<Running>& r) { return r.get() == &running; });
}

// Takes the mutex itself, so callers must not hold it. The answer is queued and the count lowered
// under one lock, so whoever sees the count reach 0 also finds the answer.
void HttpWorker::Complete(std::shared_ptr<HttpTransfer> transfer, HttpResponse response) {
    std::lock_guard lock(_mutex);
    // A transfer cancelled while it ran: the answer goes nowhere.
    if (!transfer->cancelled.load())
        _completed.push_back({std::move(transfer), std::move(response)});
    --_outstanding;
    _idle.notify_all();
}

}  // namespace engine
