#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "radio/hamlib_link.h"
#include "radio/hamlib_protocol.h"
#include "radio_test_daemons.h"

namespace lumok {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Short enough that a test sees a reconnection in well under a second.
constexpr LinkTimings kTestTimings{.connectMs = 300, .answerMs = 300, .retryMs = 100};

std::optional<std::int64_t> AskHertz(const HamlibAddress& address, std::string_view command) {
    const std::vector<std::string> lines = test::AskDaemon(address, command, kFrequencyLines);
    return lines.empty() ? std::nullopt : ParseHertz(lines.front());
}

bool RotatorStandsAt(const HamlibAddress& address, double azimuth, double elevation) {
    const std::vector<std::string> lines = test::AskDaemon(address, kGetPositionCommand, kPositionLines);
    return lines.size() == 2 && ParseDegrees(lines[0]) == azimuth && ParseDegrees(lines[1]) == elevation;
}

TEST(HamlibLinkToRigctld, TunesTheRadioToTheLatestCommand) {
    test::HamlibDaemon rigctld(test::kRigctld, test::FreeLoopbackPort());
    ASSERT_TRUE(rigctld.Listening());
    HamlibLink link(HamlibDevice::radio, kTestTimings);
    link.Start(rigctld.Address());
    ASSERT_TRUE(test::WaitUntil([&] { return link.Status().state == LinkState::connected; }));
    EXPECT_NE(link.Status().answer.find("f: "), std::string::npos) << link.Status().answer;

    link.Send(RigCommand{145800000, 435300000});
    link.Send(RigCommand{145801000, 435301000});
    EXPECT_TRUE(test::WaitUntil([&] { return AskHertz(rigctld.Address(), kGetFrequencyCommand) == 145801000; }));
    EXPECT_TRUE(test::WaitUntil([&] { return AskHertz(rigctld.Address(), kGetSplitFrequencyCommand) == 435301000; }));
    EXPECT_EQ(link.Status().state, LinkState::connected);
    link.Stop();
    EXPECT_EQ(link.Status().state, LinkState::stopped);
}

TEST(HamlibLinkToRotctld, PointsTheRotator) {
    test::HamlibDaemon rotctld(test::kRotctld, test::FreeLoopbackPort());
    ASSERT_TRUE(rotctld.Listening());
    HamlibLink link(HamlibDevice::rotator, kTestTimings);
    link.Start(rotctld.Address());
    link.Send(RotatorCommand{4.5, 3.25});
    EXPECT_TRUE(test::WaitUntil([&] { return RotatorStandsAt(rotctld.Address(), 4.5, 3.25); }));
    EXPECT_GE(link.Status().commandsDone, 1u);
}

TEST(HamlibLinkToRigctld, ADaemonKilledAndRestartedIsConnectedAgainAndGetsTheLatestCommand) {
    const std::uint16_t port = test::FreeLoopbackPort();
    std::optional<test::HamlibDaemon> rigctld(std::in_place, test::kRigctld, port);
    ASSERT_TRUE(rigctld->Listening());
    const HamlibAddress address = rigctld->Address();
    HamlibLink link(HamlibDevice::radio, kTestTimings);
    link.Start(address);
    link.Send(RigCommand{145800000, std::nullopt});
    ASSERT_TRUE(test::WaitUntil([&] { return AskHertz(address, kGetFrequencyCommand) == 145800000; }));

    rigctld.reset();
    link.Send(RigCommand{145802000, std::nullopt});
    EXPECT_TRUE(test::WaitUntil([&] {
        const LinkState state = link.Status().state;
        return state == LinkState::silent || state == LinkState::unreachable;
    }));
    link.Send(RigCommand{145803000, std::nullopt});

    rigctld.emplace(test::kRigctld, port);
    ASSERT_TRUE(rigctld->Listening());
    EXPECT_TRUE(test::WaitUntil([&] { return AskHertz(address, kGetFrequencyCommand) == 145803000; }));
    EXPECT_GE(link.Status().sessions, 2u);
}

TEST(HamlibLink, ADaemonThatNeverAnswersHoldsUpNeitherTheSenderNorTheStatus) {
    test::SilentListener listener;
    HamlibLink link(HamlibDevice::radio, kTestTimings);
    link.Start(listener.Address());
    ASSERT_TRUE(test::WaitUntil([&] { return listener.Connections() >= 1; }));
    milliseconds longest{0};
    for (int i = 0; i < 20; ++i) {
        const auto start = steady_clock::now();
        link.Send(RigCommand{145800000 + i * 100, std::nullopt});
        const LinkStatus status = link.Status();
        longest = std::max(longest, std::chrono::duration_cast<milliseconds>(steady_clock::now() - start));
        EXPECT_NE(status.state, LinkState::stopped);
        std::this_thread::sleep_for(milliseconds(20));
    }
    // The link's own time limit is 300 ms; a caller must never wait for it. A third of it, since a busy machine
    // may hold the caller's thread back for some milliseconds between the two readings of the clock.
    EXPECT_LT(longest, milliseconds(100));
    EXPECT_TRUE(test::WaitUntil([&] { return link.Status().state == LinkState::silent; }));
    // It gives up on the session and tries a fresh one.
    EXPECT_TRUE(test::WaitUntil([&] { return listener.Connections() >= 2; }));
    const auto stopping = steady_clock::now();
    link.Stop();
    EXPECT_LT(steady_clock::now() - stopping, milliseconds(kTestTimings.answerMs + kTestTimings.connectMs + 200));
}

// Another program's binary answer reaches the status line, and the terminal of lumok-cli track, escaped
// and cut, never as the bytes that came.
TEST(HamlibLink, ABinaryAnswerIsShownEscapedAndCut) {
    const std::string binary = std::string("\x16\x03\x01\x02\x00", 5) + "\x1b[2J\\" + std::string(200, '\xfe') + "\n";
    test::SilentListener listener(binary);
    HamlibLink link(HamlibDevice::radio, kTestTimings);
    link.Start(listener.Address());
    ASSERT_TRUE(test::WaitUntil([&] { return !link.Status().answer.empty(); }));
    const std::string answer = link.Status().answer;
    link.Stop();
    const std::string_view shown = R"(f: \x16\x03\x01\x02\x00\x1b[2J\\\xfe\xfe)";
    EXPECT_EQ(answer.substr(0, shown.size()), shown) << answer;
    for (const char c : answer) {
        EXPECT_TRUE(c >= 0x20 && c < 0x7f) << answer;
    }
    EXPECT_LT(answer.size(), 300u);
    EXPECT_TRUE(answer.ends_with("... (210 bytes)")) << answer;
}

TEST(HamlibLink, NobodyListeningIsSaidAndTriedAgain) {
    const std::uint16_t port = test::FreeLoopbackPort();
    HamlibLink link(HamlibDevice::rotator, kTestTimings);
    link.Start({"127.0.0.1", port});
    EXPECT_TRUE(test::WaitUntil([&] { return link.Status().state == LinkState::unreachable; }));
    EXPECT_NE(link.Status().answer.find("127.0.0.1:" + std::to_string(port)), std::string::npos);
    link.Send(RotatorCommand{2.0, 1.0});
    test::HamlibDaemon rotctld(test::kRotctld, port);
    ASSERT_TRUE(rotctld.Listening());
    EXPECT_TRUE(test::WaitUntil([&] { return RotatorStandsAt(rotctld.Address(), 2.0, 1.0); }));
}

TEST(HamlibLinkToRotctld, AnErrorAnswerIsShownAndTheSessionGoesOn) {
    test::HamlibDaemon rotctld(test::kRotctld, test::FreeLoopbackPort());
    ASSERT_TRUE(rotctld.Listening());
    HamlibLink link(HamlibDevice::rotator, kTestTimings);
    link.Start(rotctld.Address());
    // Beyond what the dummy rotator turns to.
    link.Send(RotatorCommand{500.0, 100.0});
    EXPECT_TRUE(test::WaitUntil([&] { return link.Status().state == LinkState::refused; }));
    EXPECT_NE(link.Status().answer.find("RPRT -"), std::string::npos) << link.Status().answer;
    link.Send(RotatorCommand{1.0, 2.0});
    EXPECT_TRUE(test::WaitUntil([&] { return RotatorStandsAt(rotctld.Address(), 1.0, 2.0); }));
    EXPECT_EQ(link.Status().state, LinkState::connected);
    EXPECT_EQ(link.Status().sessions, 1u);
}

}  // namespace
}  // namespace lumok
