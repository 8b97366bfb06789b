/*
 * Follows web requests from start to delivery against a server on this machine. A worker carries
 * out the transfer, and its result reaches the request when the test, playing the game thread,
 * drains the main-thread queue. Abort is the exception: it finishes the request at once, without a
 * drain. A slow server holds its answer until Release, which lets the tests act while a transfer
 * is surely under way.
 */
#include "engine/web/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/MainThread.h"
#include "tests/support/LocalWebServer.h"

using engine::MainThread;
using engine::WebRequest;
using testing_support::LocalWebServer;

namespace {

// Drains the game-thread queue until the request is done, checking on the way that it never
// finishes between drains (its result only arrives through the queue).
bool DrainUntilDone(const WebRequest& request) {
    // At most 3000 rounds of at least a millisecond each, so a request that hangs fails the test
    // instead of blocking it. The request must not be done on entry, or the first check returns
    // false.
    for (int i = 0; i < 3000; ++i) {
        if (request.isDone()) return false;  // done without a drain: the worker touched it
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        MainThread::Drain();
        if (request.isDone()) return true;
    }
    return false;
}

}  // namespace

TEST(WebRequest, AGetReadsTheStatusBodyAndHeadersOfTheLocalServerThroughTheGameThreadQueue) {
    LocalWebServer server("Mon, 01 Jan 2024 12:00:00 GMT");
    auto request = WebRequest::Get(server.Url("/page"));
    ASSERT_TRUE(DrainUntilDone(*request));
    const auto& answer = request->response();
    EXPECT_TRUE(answer.ok()) << answer.error;
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "<html>local test page</html>");
    // Lookup ignores case, while the map itself keeps the name in lower case.
    EXPECT_EQ(answer.Header("DATE"), "Mon, 01 Jan 2024 12:00:00 GMT");
    EXPECT_EQ(answer.headers.count("date"), 1u);
}

TEST(WebRequest, AnUnreachablePortAndAnAddressOffThisMachineEndWithAnError) {
    // Both failures arrive through the queue like a normal answer. Status 0 means that no HTTP
    // reply came. Names under .invalid are reserved and do not resolve.
    for (const std::string& url : {LocalWebServer::UnreachableUrl(), std::string("https://example.invalid/")}) {
        auto request = WebRequest::Get(url);
        ASSERT_TRUE(DrainUntilDone(*request)) << url;
        EXPECT_FALSE(request->response().ok()) << url;
        EXPECT_FALSE(request->response().error.empty()) << url;
        EXPECT_EQ(request->response().status, 0) << url;
    }
}

TEST(WebRequest, OnlyLoopbackHostsCountAsLoopback) {
    EXPECT_TRUE(WebRequest::IsLoopback("http://127.0.0.1:8080/x"));
    EXPECT_TRUE(WebRequest::IsLoopback("https://LOCALHOST/"));
    EXPECT_FALSE(WebRequest::IsLoopback("https://www.debian.org/"));
    EXPECT_FALSE(WebRequest::IsLoopback("not an address"));
    EXPECT_TRUE(WebRequest::loopbackOnly()) << "every test program refuses hosts off this machine";
}

TEST(WebRequest, AbortEndsTheRequestAtOnceAndTheLateAnswerIsDropped) {
    LocalWebServer server("", LocalWebServer::Speed::Slow);
    auto request = WebRequest::Get(server.Url());
    // Waits until the server has seen the request, so the abort hits a running transfer.
    for (int i = 0; i < 3000 && server.hits == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(server.hits, 1);
    request->Abort();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->response().error, "aborted");
    server.Release();
    // Gives the late answer at least 100 ms of drains in which it could wrongly replace the
    // aborted result.
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        MainThread::Drain();
    }
    EXPECT_EQ(request->response().error, "aborted");
    EXPECT_EQ(request->response().status, 0);
}

TEST(WebRequest, AWorkerCountsAsRunningUntilItsTransferHasEnded) {
    LocalWebServer server("", LocalWebServer::Speed::Slow);
    // Taken as a baseline, since workers of other requests may be counted too.
    const size_t before = WebRequest::WorkersRunning();
    auto request = WebRequest::Get(server.Url());
    for (int i = 0; i < 3000 && server.hits == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(server.hits, 1);
    EXPECT_EQ(WebRequest::WorkersRunning(), before + 1) << "the server holds its answer";
    server.Release();
    // No drain here: the worker's count drops by itself, while the request stays unfinished until
    // the drain below.
    for (int i = 0; i < 3000 && WebRequest::WorkersRunning() > before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(WebRequest::WorkersRunning(), before);
    EXPECT_TRUE(DrainUntilDone(*request));
}
