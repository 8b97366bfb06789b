#pragma once
// Web requests for game code: a GET runs on a worker thread (libcurl) and its result is handed to
// the game thread through the game-thread queue (engine/core/MainThread.h). A request therefore
// changes from pending to done only between frames, and game code polls it once per frame.
//
// Rules:
//  - Only http and https are fetched (redirects too, at most 3). https checks the server's
//    certificate and host name; nothing turns that off.
//  - Every request has a total timeout (WebRequestOptions::timeoutSeconds) and a connect timeout
//    of the same length or 5 seconds, whichever is shorter. A request that cannot resolve, connect
//    or finish in time ends with a non-empty error.
//  - Abort() makes the request read as done with the error "aborted" at once; the worker's late
//    answer is dropped.
//  - With SetLoopbackOnly(true) (the tests), an address whose host is not 127.0.0.1, ::1 or
//    localhost fails at once with an error, without touching the network.
//  - Header names are lower-cased; a redirect's headers are replaced by the final answer's.
//  - The body is kept up to WebRequestOptions::maxBody bytes; the rest is read and dropped.
//  - At exit, workers still running are told to stop and joined, waiting at most a second for
//    those still resolving a host name (they are left behind); none of them touches game state
//    after the exit has begun.
// Get, isDone, response and Abort belong to the game thread.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct WebCancel;

struct WebResponse {
    bool done = false;
    std::string error;                         // empty when the transfer itself succeeded
    long status = 0;                           // the HTTP status, 0 without an answer
    std::string body;
    std::map<std::string, std::string> headers;  // lower-cased names

    // The header's value, or empty when absent; the name is matched without regard to case.
    std::string Header(std::string_view name) const;
    // Done, with an answer and without a transfer error (any status).
    bool ok() const { return done && error.empty(); }
};

struct WebRequestOptions {
    double timeoutSeconds = 15.0;
    std::size_t maxBody = 64 * 1024;
};

class WebRequest {
public:
    // Starts a GET of `url`. Never blocks and never fails here: a bad address ends the request
    // with an error in a later frame.
    static std::shared_ptr<WebRequest> Get(const std::string& url, WebRequestOptions options = {});

    bool isDone() const { return response_.done; }
    const WebResponse& response() const { return response_; }
    // Stops waiting for the answer; the request reads as done with error "aborted".
    void Abort();

    // How many requests' workers are still at work (resolving, connecting or reading), answered
    // or not; soak runs wait for none before they compare what is open.
    static size_t WorkersRunning();

    // Tests: only loopback addresses may be fetched.
    static void SetLoopbackOnly(bool on);
    static bool loopbackOnly();
    // Whether `url` names a loopback host (127.0.0.1, ::1, localhost).
    static bool IsLoopback(const std::string& url);

private:
    WebResponse response_;
    std::shared_ptr<WebCancel> cancel_;
};

}  // namespace engine
