#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumok::platform {

// An open TCP connection (or none); closes itself.
class TcpConnection {
public:
    TcpConnection() = default;
    ~TcpConnection();
    TcpConnection(TcpConnection&& other) noexcept;
    TcpConnection& operator=(TcpConnection&& other) noexcept;
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    void Close();

    // All of text, each wait for room bounded by timeoutMs; false when the peer is gone or the time ran out.
    bool Write(std::string_view text, int timeoutMs);
    // One byte; false when none arrived within timeoutMs, or the peer closed (then the connection is closed).
    bool ReadByte(std::uint8_t& byte, int timeoutMs);

private:
    friend TcpConnection ConnectTcp(const std::string& host, std::uint16_t port, int timeoutMs);
    explicit TcpConnection(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
    std::string buffer_;  // bytes received but not yet read
    std::size_t next_ = 0;
};

// Connects to host (a name or a numeric address) and port, each address the name has tried for at most
// timeoutMs; the result is closed when none answered.
TcpConnection ConnectTcp(const std::string& host, std::uint16_t port, int timeoutMs);

}  // namespace lumok::platform
