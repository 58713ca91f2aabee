#include "platform/tcp_connection.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <utility>

namespace lumok::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Waits for the wanted event until the deadline; false on time-out or error.
bool WaitFor(int descriptor, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return false;
        }
        pollfd wanted{descriptor, events, 0};
        const int ready = poll(&wanted, 1, static_cast<int>(left));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

int ConnectOne(const addrinfo& address, int timeoutMs) {
    const int descriptor =
        socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (descriptor < 0) {
        return -1;
    }
    if (connect(descriptor, address.ai_addr, address.ai_addrlen) != 0) {
        int error = errno;
        if (error == EINPROGRESS) {
            socklen_t length = sizeof error;
            error = WaitFor(descriptor, POLLOUT, Clock::now() + std::chrono::milliseconds(timeoutMs)) &&
                            getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0
                        ? error
                        : ETIMEDOUT;
        }
        if (error != 0) {
            close(descriptor);
            return -1;
        }
    }
    return descriptor;
}

}  // namespace

TcpConnection::~TcpConnection() { Close(); }

TcpConnection::TcpConnection(TcpConnection&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      buffer_(std::move(other.buffer_)),
      next_(std::exchange(other.next_, 0)) {}

TcpConnection& TcpConnection::operator=(TcpConnection&& other) noexcept {
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
        buffer_ = std::move(other.buffer_);
        next_ = std::exchange(other.next_, 0);
    }
    return *this;
}

void TcpConnection::Close() {
    if (descriptor_ >= 0) {
        close(descriptor_);
        descriptor_ = -1;
    }
    buffer_.clear();
    next_ = 0;
}

bool TcpConnection::Write(std::string_view text, int timeoutMs) {
    while (!text.empty()) {
        if (!IsOpen()) {
            return false;
        }
        const ssize_t written = send(descriptor_, text.data(), text.size(), MSG_NOSIGNAL);
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
        } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!WaitFor(descriptor_, POLLOUT, Clock::now() + std::chrono::milliseconds(timeoutMs))) {
                return false;
            }
        } else {
            Close();
            return false;
        }
    }
    return true;
}

bool TcpConnection::ReadByte(std::uint8_t& byte, int timeoutMs) {
    if (next_ < buffer_.size()) {
        byte = static_cast<std::uint8_t>(buffer_[next_++]);
        return true;
    }
    if (!IsOpen()) {
        return false;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        std::array<char, 4096> received{};
        const ssize_t count = recv(descriptor_, received.data(), received.size(), 0);
        if (count > 0) {
            buffer_.assign(received.data(), static_cast<std::size_t>(count));
            next_ = 1;
            byte = static_cast<std::uint8_t>(buffer_[0]);
            return true;
        }
        if (count == 0 || (errno != EAGAIN && errno != EINTR)) {
            Close();
            return false;
        }
        if (!WaitFor(descriptor_, POLLIN, deadline)) {
            return false;
        }
    }
}

TcpConnection ConnectTcp(const std::string& host, std::uint16_t port, int timeoutMs) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* addresses = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses) != 0) {
        return {};
    }
    int descriptor = -1;
    for (const addrinfo* address = addresses; address != nullptr && descriptor < 0; address = address->ai_next) {
        descriptor = ConnectOne(*address, timeoutMs);
    }
    freeaddrinfo(addresses);
    return descriptor >= 0 ? TcpConnection(descriptor) : TcpConnection();
}

}  // namespace lumok::platform
