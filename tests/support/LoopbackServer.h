#pragma once
// A real HTTP server on 127.0.0.1 for the HTTP tests: cpp-httplib on a free port, served from a
// thread of its own. Routes are registered before Start; each route records what it was sent
// before it answers, and every request that reaches the server is counted, routed or not. A held
// route answers only when the test releases it (or after a minute), standing in for a silent
// server. Waits poll with generous deadlines; none decides a result by its length.
#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace testing_support {

class LoopbackServer {
public:
    struct Seen {
        std::string method;
        std::string path;
        std::string target;  // the path with its raw query text
        httplib::Params params;
        std::string contentType;
        std::string body;
        httplib::MultipartFormDataMap files;
    };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    static constexpr std::size_t kThreads = 128;

    LoopbackServer() {
        // Enough threads for every connection a test or benchmark opens at once; idle keep-alive
        // connections each hold one.
        _server.new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
        _server.set_keep_alive_timeout(1);
        _server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            std::lock_guard lock(_mutex);
            ++_requestCount;
            _changed.notify_all();
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    ~LoopbackServer() {
        Release();
        _server.stop();
        if (_thread.joinable()) _thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    void Get(const std::string& path, Handler handler) {
        _server.Get(path, Recording(std::move(handler)));
    }
    void Post(const std::string& path, Handler handler) {
        _server.Post(path, Recording(std::move(handler)));
    }
    // Answers `status` with `body` as text/plain.
    static Handler Answer(int status, std::string body = "ok") {
        return [status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "text/plain");
        };
    }
    // Holds the answer until Release (or a minute), then answers 200.
    Handler Hold() {
        return [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(_mutex);
            ++_held;
            _changed.notify_all();
            _changed.wait_for(lock, std::chrono::minutes(1), [this] { return _released; });
            res.set_content("late", "text/plain");
        };
    }
    void Release() {
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

    // On a free port of the loopback interface.
    bool Start() {
        _port = _server.bind_to_any_port("127.0.0.1");
        return _port > 0 && Listen();
    }
    bool StartOn(int port) {
        if (!_server.bind_to_port("127.0.0.1", port)) return false;
        _port = port;
        return Listen();
    }

    int port() const { return _port; }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
    }

    int requestCount() const {
        std::lock_guard lock(_mutex);
        return _requestCount;
    }
    std::vector<Seen> seen() const {
        std::lock_guard lock(_mutex);
        return _seen;
    }
    // True once `count` requests are being held.
    bool WaitForHeld(int count, std::chrono::seconds deadline = std::chrono::seconds(20)) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, deadline, [&] { return _held >= count; });
    }

private:
    Handler Recording(Handler handler) {
        return [this, handler = std::move(handler)](const httplib::Request& req,
                                                    httplib::Response& res) {
            {
                std::lock_guard lock(_mutex);
                _seen.push_back({req.method, req.path, req.target, req.params,
                                 req.get_header_value("Content-Type"), req.body, req.files});
            }
            handler(req, res);
        };
    }
    // The library listens with a backlog of five: a burst of connections beyond that loses SYNs
    // and waits a second for their retry. Listening again on the same socket widens it.
    void WidenBacklog() const {
        for (int fd = 0; fd < 4096; ++fd) {
            sockaddr_in address{};
            socklen_t length = sizeof(address);
            int listening = 0;
            socklen_t size = sizeof(listening);
            if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) continue;
            if (address.sin_family != AF_INET || ntohs(address.sin_port) != _port) continue;
            if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) != 0) continue;
            if (listening) ::listen(fd, SOMAXCONN);
        }
    }
    bool Listen() {
        WidenBacklog();
        _thread = std::thread([this] { _server.listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!_server.is_running()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    int _requestCount = 0;
    int _held = 0;
    bool _released = false;
    std::vector<Seen> _seen;
};

// A loopback port that is bound but not listening: every connection to it is refused at once, and
// closing it lets a server take the same port (a network that is down, then back).
class RefusingPort {
public:
    RefusingPort() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (_fd >= 0 && ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            _port = ntohs(address.sin_port);
        }
    }
    ~RefusingPort() { Close(); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int port() const { return _port; }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
    }
    void Close() {
        if (_fd >= 0) ::close(_fd);
        _fd = -1;
    }

private:
    int _fd = -1;
    int _port = 0;
};

}  // namespace testing_support
