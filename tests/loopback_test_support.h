#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

namespace lumok::test {

// Polls the condition until it holds (true) or the limit passes (false).
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A port of 127.0.0.1 that nothing listens on, held for the rest of the test program by a socket bound to it
// with SO_REUSEADDR that never listens. A server that the test starts on it (gpsd and Hamlib's daemons bind with
// SO_REUSEADDR) listens beside it, and while no server runs a connection there is refused; but nothing else on
// the machine takes the port meanwhile: no other test's free port, no outgoing connection's own port, and no
// connection to itself from a client that keeps trying it.
inline std::uint16_t FreeLoopbackPort() {
    const int hold = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    setsockopt(hold, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(hold, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(hold, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(hold);
        return 0;
    }
    return ntohs(address.sin_port);  // the socket closes with the program
}

}  // namespace lumok::test
