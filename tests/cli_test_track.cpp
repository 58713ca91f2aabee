#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "cli/track_command.h"
#include "cli_test_support.h"
#include "platform/device_clock.h"
#include "radio_test_daemons.h"

// lumok-cli track, run in-process on a clock of its own, against the real dummy daemons.
namespace lumok {
namespace {

const std::string kReportSets = std::string(LUMOK_TEST_DATA) + "/elements/report_test_sets.tle";

// A day after the first test set's epoch (1980 October 1).
platform::CalendarTime FixedClock() { return {1980, 10, 2, 12, 0, 0, 0}; }

class CliTrackTest : public testing::Test {
protected:
    void SetUp() override { previous_ = platform::InstallDeviceClock({FixedClock, FixedClock}); }
    void TearDown() override { platform::InstallDeviceClock(previous_); }

    static test::CommandRun RunTrack(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {kReportSets, "--index", "0", "--lat", "50.7764", "--lon", "19.1334",
                                             "--alt", "30"});
        return test::RunCommand(RunTrackCommand, std::move(arguments));
    }

private:
    platform::DeviceClock previous_{};
};

TEST_F(CliTrackTest, TunesAndPointsOnceAndSaysWhatItSent) {
    test::HamlibDaemon rigctld(test::kRigctld, test::FreeLoopbackPort());
    test::HamlibDaemon rotctld(test::kRotctld, test::FreeLoopbackPort());
    ASSERT_TRUE(rigctld.Listening() && rotctld.Listening());
    const std::string rig = HamlibAddressText(rigctld.Address());
    const std::string rot = HamlibAddressText(rotctld.Address());
    // Every elevation is below 90 degrees: the rotator parks.
    const test::CommandRun run =
        RunTrack({"--rig", rig, "--rot", rot, "--seconds", "2", "--downlink", "145.8", "--uplink", "435.3",
                  "--min-elevation", "90", "--park-az", "12", "--park-el", "3"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.header, "time_utc,azimuth_deg,elevation_deg,downlink_mhz,uplink_mhz,sent");
    ASSERT_EQ(run.rows.size(), 2u);
    const std::vector<std::string>& first = run.rows[0];
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first[0], "1980-10-02 12:00:00");
    const double downlinkMHz = std::strtod(first[3].c_str(), nullptr);
    const double uplinkMHz = std::strtod(first[4].c_str(), nullptr);
    const long long downlinkHz = std::llround(downlinkMHz * 1e6);
    const long long uplinkHz = std::llround(uplinkMHz * 1e6);
    EXPECT_NE(downlinkHz, 145800000);  // shifted
    EXPECT_EQ(first[5], "F " + std::to_string(downlinkHz) + " I " + std::to_string(uplinkHz) + " P 12.00 3.00");
    // The clock stands still: nothing moved by a step.
    EXPECT_EQ(run.rows[1][5], "");

    EXPECT_EQ(test::AskDaemon(rigctld.Address(), kGetFrequencyCommand, 1),
              std::vector<std::string>{std::to_string(downlinkHz)});
    EXPECT_EQ(test::AskDaemon(rigctld.Address(), kGetSplitFrequencyCommand, 1),
              std::vector<std::string>{std::to_string(uplinkHz)});
    EXPECT_TRUE(test::WaitUntil([&] {
        return test::AskDaemon(rotctld.Address(), kGetPositionCommand, 2) == std::vector<std::string>{"12.00", "3.00"};
    }));
}

TEST_F(CliTrackTest, WithoutDaemonsItStillPrintsTheRows) {
    const test::CommandRun run = RunTrack({"--seconds", "1"});
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.rows.size(), 1u);
    EXPECT_EQ(run.rows[0][4], "");  // no uplink given
    EXPECT_EQ(run.rows[0][5], "");
}

TEST_F(CliTrackTest, RefusesWhatItCannotUse) {
    EXPECT_EQ(RunTrack({"--rig", "my radio:4532", "--seconds", "1"}).status, 2);
    EXPECT_EQ(RunTrack({"--rot", "localhost:0", "--seconds", "1"}).status, 2);
    EXPECT_EQ(RunTrack({"--seconds", "0"}).status, 2);
    EXPECT_EQ(RunTrack({"--seconds", "1.5"}).status, 2);
    EXPECT_EQ(test::RunCommand(RunTrackCommand, {kReportSets, "--index", "7", "--lat", "50", "--lon", "19", "--alt",
                                                 "30", "--seconds", "1"})
                  .status,
              1);
}

}  // namespace
}  // namespace lumok
