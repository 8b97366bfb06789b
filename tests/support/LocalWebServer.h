#pragma once
// A web server on 127.0.0.1 for the tests of the web client and the network clock, on a port of
// its own. Every answer carries a Date header: the current time, or the text a test gives (which
// may be malformed on purpose). A slow server holds every answer until Release() or its end.
// Include only in test programs that link cpp-httplib.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>

namespace testing_support {

class LocalWebServer {
public:
    enum class Speed { Prompt, Slow };

    explicit LocalWebServer(std::string date = "", Speed speed = Speed::Prompt, int status = 200)
        : date_(std::move(date)), slow_(speed == Speed::Slow) {
        server_.Get(".*", [this, status](const httplib::Request&, httplib::Response& res) {
            ++hits;
            while (slow_ && !released_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.status = status;
            res.set_content("<html>local test page</html>", "text/html");
        });
        // cpp-httplib sends no Date header of its own.
        server_.set_post_routing_handler([this](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", date_.empty() ? Now() : date_);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalWebServer() {
        Release();
        server_.stop();
        thread_.join();
    }
    LocalWebServer(const LocalWebServer&) = delete;
    LocalWebServer& operator=(const LocalWebServer&) = delete;

    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void Release() { released_ = true; }

    // An address on this machine where nothing listens.
    // A port the system just handed out and took back: nothing listens there.
    static std::string UnreachableUrl() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 9;  // discard: closed on any test machine, should the lookup fail
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        if (fd >= 0) ::close(fd);
        return "http://127.0.0.1:" + std::to_string(port) + "/";
    }

    std::atomic<int> hits{0};

private:
    static std::string Now() {
        std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        char text[64];
        std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
        return text;
    }

    std::string date_;
    bool slow_;
    std::atomic<bool> released_{false};
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace testing_support
