#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace lumok::test {

// A stand-in for gpsd on 127.0.0.1, serving one client at a time: each gets gpsd's version line; once its
// watch request has come (up to the ";"), the device list and the watch's state, then its session's
// sentences; then the connection is closed, or held open without a word. The n-th connection gets the n-th
// session, the last one those after it.
class FakeGpsd {
public:
    enum class AfterSentences { kClose, kKeepSilent };
    struct Session {
        std::string sentences;
        AfterSentences after = AfterSentences::kClose;
        bool reportsDevice = true;
    };

    // Listens on the given port (a FreeLoopbackPort), or on a free one for 0.
    explicit FakeGpsd(Session session, std::uint16_t port = 0) : FakeGpsd(std::vector<Session>{session}, port) {}
    FakeGpsd(std::vector<Session> sessions, std::uint16_t port) : sessions_(std::move(sessions)) {
        listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int yes = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        socklen_t length = sizeof address;
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 4) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            close(listener_);
            listener_ = -1;
            return;
        }
        port_ = ntohs(address.sin_port);
        server_ = std::thread([this] { Serve(); });
    }
    ~FakeGpsd() { Stop(); }
    FakeGpsd(const FakeGpsd&) = delete;
    FakeGpsd& operator=(const FakeGpsd&) = delete;

    bool IsListening() const { return port_ != 0; }
    std::uint16_t Port() const { return port_; }
    int Connections() const { return connections_.load(); }
    std::string FirstRequest() {
        const std::lock_guard guard(lock_);
        return requests_.empty() ? std::string() : requests_.front();
    }
    std::string LastRequest() {
        const std::lock_guard guard(lock_);
        return requests_.empty() ? std::string() : requests_.back();
    }

    // Closes the listener and every connection, as gpsd going away.
    void Stop() {
        stop_ = true;
        if (server_.joinable()) {
            server_.join();
        }
        if (listener_ >= 0) {
            close(listener_);
            listener_ = -1;
        }
    }

private:
    static constexpr int kPollMs = 10;

    bool WaitReadable(int descriptor) {
        while (!stop_) {
            pollfd wanted{descriptor, POLLIN, 0};
            if (poll(&wanted, 1, kPollMs) > 0) {
                return true;
            }
        }
        return false;
    }

    static void Send(int descriptor, std::string_view text) {
        while (!text.empty()) {
            const ssize_t sent = send(descriptor, text.data(), text.size(), MSG_NOSIGNAL);
            if (sent <= 0) {
                return;
            }
            text.remove_prefix(static_cast<std::size_t>(sent));
        }
    }

    void ServeClient(int client, const Session& session) {
        Send(client,
             "{\"class\":\"VERSION\",\"release\":\"3.22\",\"rev\":\"3.22\",\"proto_major\":3,\"proto_minor\":14}\r\n");
        std::string request;
        char c = 0;
        while (request.find(';') == std::string::npos && WaitReadable(client) && recv(client, &c, 1, 0) == 1) {
            request.push_back(c);
        }
        if (stop_) {
            return;
        }
        {
            const std::lock_guard guard(lock_);
            requests_.push_back(request);
        }
        Send(client, session.reportsDevice
                         ? "{\"class\":\"DEVICES\",\"devices\":[{\"class\":\"DEVICE\",\"path\":\"/dev/ttyACM0\","
                           "\"driver\":\"u-blox\",\"activated\":\"2026-12-18T20:00:00.000Z\",\"native\":0,"
                           "\"bps\":9600,\"parity\":\"N\",\"stopbits\":1,\"cycle\":1.00}]}\r\n"
                         : "{\"class\":\"DEVICES\",\"devices\":[]}\r\n");
        Send(client,
             "{\"class\":\"WATCH\",\"enable\":true,\"json\":false,\"nmea\":true,\"raw\":0,\"scaled\":false,"
             "\"timing\":false,\"split24\":false,\"pps\":false}\r\n");
        Send(client, session.sentences);
        if (session.after == AfterSentences::kClose) {
            // Our end first, then what the client still sends, so that the close loses none of the sentences.
            shutdown(client, SHUT_WR);
        }
        while (!stop_ && WaitReadable(client) && recv(client, &c, 1, 0) == 1) {
        }
    }

    void Serve() {
        while (WaitReadable(listener_)) {
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                continue;
            }
            const auto served = static_cast<std::size_t>(connections_.fetch_add(1));
            ServeClient(client, sessions_[std::min(served, sessions_.size() - 1)]);
            close(client);
        }
    }

    std::vector<Session> sessions_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::mutex lock_;
    std::vector<std::string> requests_;
    std::thread server_;
};

}  // namespace lumok::test
