#include "radio/hamlib_link.h"

#include <chrono>
#include <utility>
#include <vector>

#include "platform/printable_text.h"
#include "platform/tcp_connection.h"
#include "radio/hamlib_protocol.h"

namespace lumok {
namespace {

struct Exchange {
    std::string command;
    int valueLines = 0;
};

// What the session asks first, so that the dialog can show what the daemon says.
Exchange FirstQuestion(HamlibDevice device) {
    return device == HamlibDevice::radio ? Exchange{std::string(kGetFrequencyCommand), kFrequencyLines}
                                         : Exchange{std::string(kGetPositionCommand), kPositionLines};
}

std::string WithoutLineEnd(std::string_view command) { return std::string(command.substr(0, command.find('\n'))); }

// What a daemon said is shown on a status line and printed to a terminal: whatever bytes came (another
// program on the port, a binary protocol) are shown escaped, and no more of them than a line holds.
constexpr std::size_t kMostAnswerBytes = 60;

std::string Described(const Exchange& exchange, const HamlibAnswer& answer) {
    return WithoutLineEnd(exchange.command) + ": " +
           (answer.text.empty() ? "no answer" : platform::PrintableText(answer.text, kMostAnswerBytes));
}

}  // namespace

HamlibLink::HamlibLink(HamlibDevice device, LinkTimings timings) : device_(device), timings_(timings) {}

HamlibLink::~HamlibLink() { Stop(); }

void HamlibLink::Start(const HamlibAddress& address) {
    Stop();
    {
        const std::lock_guard lock(mutex_);
        stop_ = false;
        handed_ = {};
        status_ = {.state = LinkState::connecting};
    }
    worker_ = std::thread([this, address] { Run(address); });
}

void HamlibLink::Stop() {
    if (!worker_.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
    const std::lock_guard lock(mutex_);
    status_.state = LinkState::stopped;
}

void HamlibLink::Send(const RigCommand& command) {
    {
        const std::lock_guard lock(mutex_);
        handed_.rig = command;
        ++handed_.generation;
    }
    wake_.notify_all();
}

void HamlibLink::Send(const RotatorCommand& command) {
    {
        const std::lock_guard lock(mutex_);
        handed_.rotator = command;
        ++handed_.generation;
    }
    wake_.notify_all();
}

LinkStatus HamlibLink::Status() const {
    const std::lock_guard lock(mutex_);
    return status_;
}

void HamlibLink::Post(LinkState state, std::string_view answer) {
    const std::lock_guard lock(mutex_);
    status_.state = state;
    if (!answer.empty()) {
        status_.answer = answer;
    }
}

bool HamlibLink::WaitForRetry() {
    std::unique_lock lock(mutex_);
    return !wake_.wait_for(lock, std::chrono::milliseconds(timings_.retryMs), [this] { return stop_; });
}

void HamlibLink::Run(HamlibAddress address) {
    platform::TcpConnection connection;
    std::uint64_t sentGeneration = 0;
    bool splitOn = false;
    const auto lose = [&](LinkState state, std::string_view answer) {
        connection.Close();
        Post(state, answer);
        return WaitForRetry();
    };
    for (;;) {
        if (!connection.IsOpen()) {
            Post(LinkState::connecting, {});
            connection = platform::ConnectTcp(address.host, address.port, timings_.connectMs);
            if (!connection.IsOpen()) {
                if (!lose(LinkState::unreachable, "nobody at " + HamlibAddressText(address))) {
                    return;
                }
                continue;
            }
            // A new session takes the latest command again: the daemon may have been restarted.
            sentGeneration = 0;
            splitOn = false;
            const Exchange question = FirstQuestion(device_);
            const HamlibAnswer answer =
                ExchangeCommand(connection, question.command, question.valueLines, timings_.answerMs);
            if (answer.kind == AnswerKind::silent) {
                if (!lose(LinkState::silent, Described(question, answer))) {
                    return;
                }
                continue;
            }
            const std::lock_guard lock(mutex_);
            ++status_.sessions;
            status_.state = answer.kind == AnswerKind::done ? LinkState::connected : LinkState::refused;
            status_.answer = Described(question, answer);
        }
        Handed handed;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || handed_.generation != sentGeneration; });
            if (stop_) {
                return;
            }
            handed = handed_;
        }
        std::vector<Exchange> exchanges;
        if (handed.rig) {
            if (handed.rig->uplinkHz && !splitOn) {
                exchanges.push_back({std::string(kSplitOnCommand)});
            }
            exchanges.push_back({SetFrequencyCommand(handed.rig->downlinkHz)});
            if (handed.rig->uplinkHz) {
                exchanges.push_back({SetSplitFrequencyCommand(*handed.rig->uplinkHz)});
            }
        }
        if (handed.rotator) {
            exchanges.push_back({SetPositionCommand(handed.rotator->azimuth, handed.rotator->elevation)});
        }
        LinkState outcome = LinkState::connected;
        std::string said;
        bool lost = false;
        for (const Exchange& exchange : exchanges) {
            const HamlibAnswer answer = ExchangeCommand(connection, exchange.command, 0, timings_.answerMs);
            said += (said.empty() ? "" : "; ") + Described(exchange, answer);
            if (answer.kind == AnswerKind::silent) {
                lost = true;
                break;
            }
            if (exchange.command == kSplitOnCommand) {
                splitOn = true;  // asked once a session, even when refused: the frequencies follow all the same
            }
            if (answer.kind == AnswerKind::refused) {
                outcome = LinkState::refused;
            } else {
                const std::lock_guard lock(mutex_);
                ++status_.commandsDone;
            }
        }
        if (lost) {
            if (!lose(LinkState::silent, said)) {
                return;
            }
            continue;
        }
        sentGeneration = handed.generation;
        Post(outcome, said);
    }
}

std::string_view LinkStateText(LinkState state) {
    switch (state) {
        case LinkState::stopped:
            return "off";
        case LinkState::connecting:
            return "connecting";
        case LinkState::connected:
            return "connected";
        case LinkState::unreachable:
            return "not reached";
        case LinkState::refused:
            return "error";
        case LinkState::silent:
            return "no answer";
    }
    return "";
}

}  // namespace lumok
