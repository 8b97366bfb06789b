/*
 * Runs HTTP GETs through libcurl, one worker thread per request, and delivers each result on the
 * game thread. Get starts a worker, which fills its own Transfer through Fetch and the curl
 * callbacks, then posts a task that moves the response into the request if that still exists and
 * is not done. A shared cancel flag lets Abort and the exit handler stop a transfer early. The
 * process-wide ExitGate lists the workers and guards the exit flag with a mutex; ended workers are
 * joined by a later Get or at exit.
 */
#include "engine/web/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"

namespace engine {

// Held by shared_ptr in the request, the worker and the gate's list, so it stays valid whichever
// goes first. Once set it is never cleared.
struct WebCancel {
    std::atomic<bool> cancelled{false};
};

namespace {

// Read once per Get, so a change affects only requests started afterwards.
std::atomic<bool> gLoopbackOnly{false};

// Kept for the whole process and never destroyed. Workers are told to stop and joined when the
// process exits (a thread that ends while the process tears down can hang its exit under the
// sanitizers); once `exiting` is set no worker posts to the game-thread queue.
struct Worker {
    std::thread thread;
    std::shared_ptr<WebCancel> cancel;
    // Set by the worker while it holds the gate's mutex, shortly before it returns.
    std::shared_ptr<std::atomic<bool>> finished;
};
struct ExitGate {
    std::mutex mutex;
    bool exiting = false;
    std::vector<Worker> workers;

    // Joins the workers that have ended; the caller holds the mutex.
    void Reap() {
        // A std::thread must be joined before it is destroyed, so the predicate joins as it
        // selects. Workers set the flag and post under this same mutex, so a flagged one has left
        // its locked block and the join is short.
        std::erase_if(workers, [](Worker& w) {
            if (!*w.finished) return false;
            w.thread.join();
            return true;
        });
    }
};
// Declared early because JoinAtExit uses the gate and Gate registers JoinAtExit.
ExitGate& Gate();
void JoinAtExit() {
    std::vector<Worker> running;
    {
        // The lock covers only the flag and the swap. Workers need this mutex to finish, so
        // waiting for them while holding it would stall them until the deadline.
        std::lock_guard lock(Gate().mutex);
        Gate().exiting = true;
        running.swap(Gate().workers);
    }
    // All are told before any is waited for, so they wind down together and share the single
    // deadline below.
    for (Worker& w : running) w.cancel->cancelled = true;
    // A worker stops within a few milliseconds of being told, except while the system resolves a
    // host name, which nothing can interrupt: those are left to the process's end rather than
    // holding up the exit of a game that has no network.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    for (Worker& w : running) {
        while (!*w.finished && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // A thread that is still joinable when destroyed terminates the program, so each one is
        // either joined or detached.
        if (*w.finished) w.thread.join();
        else w.thread.detach();
    }
}
ExitGate& Gate() {
    // Initialisation of a function-local static runs once even with several callers, so curl's
    // global setup is complete before a worker makes a handle.
    static ExitGate* gate = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        // The queue must outlive the exit handler: touching it first orders its destruction
        // after the handler runs.
        MainThread::Post([] {});
        auto* made = new ExitGate;
        std::atexit(JoinAtExit);
        return made;
    }();
    return *gate;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which bytes above 127 can be as plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

// The state of one fetch, passed to every curl callback as its user pointer. Only the worker
// touches it until it is posted.
struct Transfer {
    WebResponse response;
    std::size_t maxBody = 0;
    std::shared_ptr<WebCancel> cancel;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // With a maxBody of 65536 and 65000 bytes stored, a chunk of 1000 adds 536 bytes. The full
    // 1000 is still returned, because curl treats a smaller count as a write error and ends the
    // transfer.
    const size_t room = t->maxBody > t->response.body.size() ? t->maxBody - t->response.body.size() : 0;
    t->response.body.append(data, std::min(room, bytes));
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    // A new status line starts a new answer (after a redirect): forget the earlier headers.
    if (line.starts_with("HTTP/")) {
        t->response.headers.clear();
        return bytes;
    }
    // Splitting at the first colon keeps later ones in the value: "X-Time: 10:30" is stored as
    // "x-time" with "10:30". The blank line that ends the headers has no colon and is skipped; a
    // repeated name keeps its last value.
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos)
        t->response.headers[Lower(Trim(line.substr(0, colon)))] = Trim(line.substr(colon + 1));
    return bytes;
}

// A non-zero return makes curl end the transfer with an error, which is how a set cancel flag
// reaches a running request.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancel->cancelled.load() ? 1 : 0;
}

// Blocks until the transfer ends, so it belongs on a worker thread. Failure shows as a non-empty
// error and leaves status at 0.
void Fetch(const std::string& url, const WebRequestOptions& options, Transfer& t) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        t.response.error = "the web client could not start";
        return;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    const long timeoutMs = static_cast<long>(options.timeoutSeconds * 1000.0);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Worker threads must not take signals for timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // The default 15 seconds gives 15000 ms in total and 5000 ms to connect; a 2 second timeout
    // gives 2000 ms for both.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 5000L));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    // curl leaves progress calls off by default; without this line OnProgress would not run and
    // cancelling would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode code = curl_easy_perform(curl);
    // The error buffer has more detail than the code's general text but may be empty, hence the
    // fallback. An HTTP 404 counts as CURLE_OK here: it sets the status and no error.
    if (code != CURLE_OK) {
        t.response.error = errorText[0] ? errorText : curl_easy_strerror(code);
    } else {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &t.response.status);
    }
    curl_easy_cleanup(curl);
}

}  // namespace

std::string WebResponse::Header(std::string_view name) const {
    auto it = headers.find(Lower(name));
    return it == headers.end() ? std::string() : it->second;
}

// Uses curl's own URL parser, which returns an IPv6 host with its brackets. Text that does not
// parse is not loopback.
bool WebRequest::IsLoopback(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    bool loopback = false;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
        const std::string h = Lower(host);
        loopback = h == "127.0.0.1" || h == "localhost" || h == "[::1]";
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return loopback;
}

void WebRequest::SetLoopbackOnly(bool on) { gLoopbackOnly = on; }
bool WebRequest::loopbackOnly() { return gLoopbackOnly; }

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, WebRequestOptions options) {
    ExitGate& gate = Gate();
    auto request = std::make_shared<WebRequest>();
    request->cancel_ = std::make_shared<WebCancel>();
    // The worker holds only a weak reference, so dropping the request frees it at once and the
    // late answer is discarded.
    std::weak_ptr<WebRequest> weak = request;
    auto cancel = request->cancel_;
    // A refused address still goes through a worker, so its error arrives by the queue like any
    // other result.
    const bool refused = gLoopbackOnly && !IsLoopback(url);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread worker([url, options, weak, cancel, refused, finished, &gate] {
        auto transfer = std::make_shared<Transfer>();
        transfer->maxBody = options.maxBody;
        transfer->cancel = cancel;
        if (refused)
            transfer->response.error = "only loopback addresses may be fetched";
        else
            Fetch(url, options, *transfer);
        transfer->response.done = true;
        // Held across the exit check and the post, so the exit handler cannot set its flag between
        // them.
        std::lock_guard lock(gate.mutex);
        *finished = true;
        if (gate.exiting || cancel->cancelled) return;
        MainThread::Post([weak, transfer] {
            auto live = weak.lock();
            // Abort may have run after the post; its result stands.
            if (!live || live->response_.done) return;
            live->response_ = std::move(transfer->response);
        });
    });
    std::lock_guard lock(gate.mutex);
    gate.Reap();
    gate.workers.push_back(Worker{std::move(worker), cancel, finished});
    return request;
}

// Counts aborted requests until their workers end, but not ended workers still waiting to be
// joined.
size_t WebRequest::WorkersRunning() {
    ExitGate& gate = Gate();
    std::lock_guard lock(gate.mutex);
    return static_cast<size_t>(std::count_if(gate.workers.begin(), gate.workers.end(),
                                             [](const Worker& w) { return !*w.finished; }));
}

void WebRequest::Abort() {
    if (cancel_) cancel_->cancelled = true;
    // An answer that has already arrived is kept; otherwise setting done here makes the posted
    // task drop the late one.
    if (response_.done) return;
    response_ = WebResponse{};
    response_.done = true;
    response_.error = "aborted";
}

}  // namespace engine
