#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace lumok::test {

// How the server answers one request.
struct TestAnswer {
    enum class Kind {
        whole,          // status, headers and the whole body
        silent,         // reads the request and never answers
        shortOfLength,  // announces the body's length plus 1000 bytes, sends the body and closes
        endless,        // announces `endlessBytes` and sends copies of the body until the client leaves
        stalled,        // announces the body's length plus 1000 bytes, sends the body and says no more
    };
    int status = 200;
    std::string body{};
    std::vector<std::string> headers{};  // "Name: value"
    Kind kind = Kind::whole;
    std::size_t endlessBytes = 0;
};

struct TestRequest {
    std::string target;  // "/NORAD/elements/gp.php?GROUP=stations&FORMAT=csv"
    std::string userAgent;
    std::string cacheControl;
    std::string acceptEncoding;
};

// An HTTP/1.1 server on 127.0.0.1 at a port the system picks, answering one connection at a time on
// a thread of its own until it is destroyed. Nothing it does waits longer than ten seconds.
class TestHttpServer {
public:
    using Route = std::function<TestAnswer(const std::string& target)>;

    explicit TestHttpServer(Route route) : route_(std::move(route)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t size = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }

    ~TestHttpServer() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (listener_ >= 0) {
            ::close(listener_);
        }
    }

    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    std::string Address(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

    std::vector<TestRequest> requests() const {
        const std::lock_guard lock(mutex_);
        return requests_;
    }
    // Body bytes written by endless answers, all requests together.
    std::size_t endlessBytesSent() const { return endlessBytesSent_; }

private:
    static constexpr auto kLongestWait = std::chrono::seconds(10);

    bool Readable(int socket, int milliseconds) const {
        pollfd waiting{socket, POLLIN, 0};
        return ::poll(&waiting, 1, milliseconds) > 0;
    }

    void Serve() {
        while (!stop_) {
            if (!Readable(listener_, 20)) {
                continue;
            }
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection >= 0) {
                const timeval sendLimit{2, 0};  // a client that stops reading does not hold the server
                ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
                const int sendBuffer = 64 * 1024;  // what an endless answer sends ahead stays small
                ::setsockopt(connection, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
                Answer(connection);
                ::close(connection);
            }
        }
    }

    static std::string Header(const std::string& request, std::string_view name) {
        const std::size_t at = request.find("\r\n" + std::string(name) + ": ");
        if (at == std::string::npos) {
            return {};
        }
        const std::size_t start = at + 4 + name.size();
        return request.substr(start, request.find("\r\n", start) - start);
    }

    void Answer(int connection) {
        std::string request;
        const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
        char chunk[4096];
        while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline && !stop_) {
            if (!Readable(connection, 20)) {
                continue;
            }
            const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
            if (got <= 0) {
                return;
            }
            request.append(chunk, static_cast<std::size_t>(got));
        }
        const std::size_t space = request.find(' ');
        const std::string target = request.substr(space + 1, request.find(' ', space + 1) - space - 1);
        {
            const std::lock_guard lock(mutex_);
            requests_.push_back({target, Header(request, "User-Agent"), Header(request, "Cache-Control"),
                                 Header(request, "Accept-Encoding")});
        }
        const TestAnswer answer = route_(target);
        if (answer.kind == TestAnswer::Kind::silent) {
            WaitForTheClientToLeave(connection, deadline);
            return;
        }
        const bool shortOfLength =
            answer.kind == TestAnswer::Kind::shortOfLength || answer.kind == TestAnswer::Kind::stalled;
        const std::size_t length = shortOfLength                              ? answer.body.size() + 1000
                                   : answer.kind == TestAnswer::Kind::endless ? answer.endlessBytes
                                                                              : answer.body.size();
        std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " Answer\r\nConnection: close\r\n" +
                           "Content-Length: " + std::to_string(length) + "\r\n";
        for (const std::string& header : answer.headers) {
            head += header + "\r\n";
        }
        head += "\r\n";
        if (!Send(connection, head)) {
            return;
        }
        if (answer.kind != TestAnswer::Kind::endless) {
            if (Send(connection, answer.body) && answer.kind == TestAnswer::Kind::stalled) {
                WaitForTheClientToLeave(connection, deadline);
            }
            return;
        }
        for (std::size_t sent = 0;
             sent < answer.endlessBytes && !stop_ && std::chrono::steady_clock::now() < deadline;) {
            const std::string_view part = std::string_view(answer.body).substr(0, answer.endlessBytes - sent);
            if (!Send(connection, part)) {
                return;
            }
            sent += part.size();
            endlessBytesSent_ += part.size();
        }
    }

    void WaitForTheClientToLeave(int connection, std::chrono::steady_clock::time_point deadline) const {
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            char ignored[256];
            if (Readable(connection, 20) && ::recv(connection, ignored, sizeof ignored, 0) <= 0) {
                return;  // the client gave up
            }
        }
    }

    static bool Send(int connection, std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    Route route_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<std::size_t> endlessBytesSent_{0};
    mutable std::mutex mutex_;
    std::vector<TestRequest> requests_;
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens: connections to it are refused.
inline int RefusingPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

}  // namespace lumok::test
