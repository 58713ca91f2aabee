#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "radio/hamlib_address.h"
#include "radio/radio_commands.h"

namespace lumok {

enum class HamlibDevice { radio, rotator };

enum class LinkState {
    stopped,  // switched off
    connecting,
    connected,    // the daemon took the last command (or has had none yet)
    unreachable,  // nobody accepted the connection; tried again shortly
    refused,      // the daemon answered the last command with an error
    silent,       // the daemon did not answer in time or went away; connected again shortly
};

// What a link last knew, for the dialog and the report's radio row.
struct LinkStatus {
    LinkState state = LinkState::stopped;
    std::string answer{};            // the last exchange: the command and what the daemon said to it
    std::uint64_t commandsDone = 0;  // commands the daemon took
    std::uint64_t sessions = 0;      // connections opened
};

// Milliseconds.
struct LinkTimings {
    int connectMs = 500;
    int answerMs = 1000;  // one command and its answer
    int retryMs = 2000;   // between connection attempts
};

// A connection to one rigctld or rotctld on a thread of its own, so that a daemon that is missing, slow or gone
// never holds up its callers: they hand the latest command on and read the status, each only a moment under the
// link's lock, never waiting for the daemon. The thread connects, sends the latest command it was handed (older
// ones that it did not reach are dropped), and after a lost connection connects again and sends the latest
// command once more. Start, Stop and the destructor belong to one thread (the owner's).
class HamlibLink {
public:
    explicit HamlibLink(HamlibDevice device, LinkTimings timings = {});
    ~HamlibLink();
    HamlibLink(const HamlibLink&) = delete;
    HamlibLink& operator=(const HamlibLink&) = delete;

    // Stops a running thread first. The status starts afresh.
    void Start(const HamlibAddress& address);
    // Waits for the thread, which stops within one of its time limits.
    void Stop();
    bool IsRunning() const { return worker_.joinable(); }

    void Send(const RigCommand& command);      // a radio's link only
    void Send(const RotatorCommand& command);  // a rotator's link only

    LinkStatus Status() const;

private:
    struct Handed {
        std::optional<RigCommand> rig;
        std::optional<RotatorCommand> rotator;
        std::uint64_t generation = 0;
    };

    void Run(HamlibAddress address);
    void Post(LinkState state, std::string_view answer);
    bool WaitForRetry();  // false when asked to stop
    void Hand(const Handed& handed);

    const HamlibDevice device_;
    const LinkTimings timings_;
    std::thread worker_;

    mutable std::mutex mutex_;  // guards what follows
    std::condition_variable wake_;
    bool stop_ = false;
    Handed handed_{};
    LinkStatus status_{};
};

// The state as the dialog and the report say it.
std::string_view LinkStateText(LinkState state);

}  // namespace lumok
