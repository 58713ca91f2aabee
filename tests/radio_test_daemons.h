#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "loopback_test_support.h"
#include "platform/tcp_connection.h"
#include "radio/hamlib_address.h"
#include "radio/hamlib_protocol.h"

namespace lumok::test {

inline constexpr const char* kRigctld = "/usr/bin/rigctld";
inline constexpr const char* kRotctld = "/usr/bin/rotctld";
inline constexpr int kQuickAnswerMs = 2000;

// One of Hamlib's daemons with its dummy model (-m 1) on a port of 127.0.0.1, in the foreground, with the
// configuration given (-C, such as a rotator's "min_az=0,max_az=450"); stopped by its process id.
class HamlibDaemon {
public:
    HamlibDaemon(const char* program, std::uint16_t port, const std::string& configuration = "") : port_(port) {
        const std::string portText = std::to_string(port);
        std::vector<std::string> arguments{program, "-m", "1", "-T", "127.0.0.1", "-t", portText};
        if (!configuration.empty()) {
            arguments.insert(arguments.end(), {"-C", configuration});
        }
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            execv(program, argv.data());
            _exit(127);
        }
        listening_ = pid_ > 0 && WaitUntil([this] { return platform::ConnectTcp("127.0.0.1", port_, 200).IsOpen(); });
    }
    ~HamlibDaemon() { Stop(); }
    HamlibDaemon(const HamlibDaemon&) = delete;
    HamlibDaemon& operator=(const HamlibDaemon&) = delete;

    bool Listening() const { return listening_; }
    HamlibAddress Address() const { return {"127.0.0.1", port_}; }

    // SIGTERM, then SIGKILL when it has not ended within two seconds.
    void Stop() {
        if (pid_ <= 0) {
            return;
        }
        kill(pid_, SIGTERM);
        int status = 0;
        if (!WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, std::chrono::milliseconds(2000))) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }

private:
    std::uint16_t port_ = 0;
    pid_t pid_ = -1;
    bool listening_ = false;
};

// A listener of 127.0.0.1 that accepts every connection and never says a word, or only `greeting`,
// sent on each connection as soon as it is accepted (another program on the daemon's port).
class SilentListener {
public:
    explicit SilentListener(std::string greeting = {}) {
        descriptor_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(descriptor_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            listen(descriptor_, 8) == 0 &&
            getsockname(descriptor_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
        acceptor_ = std::thread([this, greeting = std::move(greeting)] {
            while (!stopping_) {
                const int accepted = accept4(descriptor_, nullptr, nullptr, SOCK_CLOEXEC);
                if (accepted >= 0) {
                    if (!greeting.empty()) {
                        send(accepted, greeting.data(), greeting.size(), MSG_NOSIGNAL);
                    }
                    accepted_.push_back(accepted);
                    ++connections_;
                }
            }
        });
    }
    ~SilentListener() {
        stopping_ = true;
        shutdown(descriptor_, SHUT_RDWR);
        acceptor_.join();
        close(descriptor_);
        for (const int accepted : accepted_) {
            close(accepted);
        }
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    HamlibAddress Address() const { return {"127.0.0.1", port_}; }
    int Connections() const { return connections_; }

private:
    int descriptor_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::vector<int> accepted_;  // the acceptor's own until it has ended
    std::thread acceptor_;
};

// A question to a daemon on a connection of the test's own: the lines of the answer, empty when it failed.
// With Hamlib 4.5.4, a connection that the daemon accepts just as another client leaves (such as the link a test
// has just stopped) is now and then reset or left without its answer, about once in 400 here. Such a question is
// asked again on a fresh connection, a few times.
inline std::vector<std::string> AskDaemon(const HamlibAddress& address, std::string_view command, int lines) {
    constexpr int kAttempts = 5;
    HamlibAnswer answer;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        platform::TcpConnection connection = platform::ConnectTcp(address.host, address.port, kQuickAnswerMs);
        answer = ExchangeCommand(connection, command, lines, kQuickAnswerMs);
        if (answer.kind == AnswerKind::done) {
            return answer.values;
        }
    }
    return {};
}

}  // namespace lumok::test
