#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/track_command.h"
#include "cli_test_support.h"
#include "platform/device_clock.h"
#include "radio_test_daemons.h"
#include "test_case_names.h"
#include "timecal/julian_date.h"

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
        arguments.insert(arguments.begin(),
                         {kReportSets, "--index", "0", "--lat", "50.7764", "--lon", "19.1334", "--alt", "30"});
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
    // Beyond what a 32-bit index holds, as ephemeris refuses it.
    for (const char* index : {"2147483648", "4294967296", "1e308", "-1", "0.5"}) {
        EXPECT_EQ(test::RunCommand(RunTrackCommand, {kReportSets, "--index", index, "--lat", "50", "--lon", "19",
                                                     "--alt", "30", "--seconds", "1"})
                      .status,
                  2)
            << index;
    }
    EXPECT_EQ(RunTrack({"--rot", "localhost:0", "--seconds", "1"}).status, 2);
    EXPECT_EQ(RunTrack({"--seconds", "0"}).status, 2);
    EXPECT_EQ(RunTrack({"--seconds", "1.5"}).status, 2);
    EXPECT_EQ(test::RunCommand(RunTrackCommand, {kReportSets, "--index", "7", "--lat", "50", "--lon", "19", "--alt",
                                                 "30", "--seconds", "1"})
                  .status,
              1);
}

// The ISS over Krakow on 2026 August 28 from 01:22 to 01:33 UTC: from 257 degrees (west south west) through
// north to 76 (east north east), 43 degrees high; and a geostationary satellite at 1 degree west.
const std::string kIssSets = std::string(LUMOK_TEST_DATA) + "/elements/iss_and_geostationary_2026.tle";

struct PlanRow {
    JulianDate time = 0.0;
    double rotatorAzimuth = 0.0;
    double rotatorElevation = 0.0;
    double azimuth = 0.0;
    double elevation = 0.0;
    std::string plan;
};

std::vector<PlanRow> PlanRows(const test::CommandRun& run) {
    std::vector<PlanRow> rows;
    for (const std::vector<std::string>& fields : run.rows) {
        PlanRow row;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        EXPECT_EQ(fields.size(), 6u);
        EXPECT_EQ(std::sscanf(fields[0].c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second), 6);
        row.time = JulianDateFromCalendar(year, month, day, hour, minute, second);
        row.rotatorAzimuth = std::strtod(fields[1].c_str(), nullptr);
        row.rotatorElevation = std::strtod(fields[2].c_str(), nullptr);
        row.azimuth = std::strtod(fields[3].c_str(), nullptr);
        row.elevation = std::strtod(fields[4].c_str(), nullptr);
        row.plan = fields.size() > 5 ? fields[5] : "";
        rows.push_back(row);
    }
    return rows;
}

double DegreesApart(double azimuth1, double elevation1, double azimuth2, double elevation2) {
    constexpr double kDegree = 0.017453292519943295;
    const double a1 = azimuth1 * kDegree, e1 = elevation1 * kDegree, a2 = azimuth2 * kDegree, e2 = elevation2 * kDegree;
    const double dot = std::cos(e1) * std::cos(e2) * std::cos(a1 - a2) + std::sin(e1) * std::sin(e2);
    return std::acos(std::clamp(dot, -1.0, 1.0)) / kDegree;
}

struct PlanCase {
    const char* what;
    const char* azimuthRange;
    const char* elevationRange;
    double lowestAzimuth;
    double highestAzimuth;
    double highestElevation;
    const char* plan;  // "crosses the stop at" stands for the stop's crossing at the instant the CSV shows
};

class CliTrackPlanTest : public CliTrackTest, public testing::WithParamInterface<PlanCase> {};

TEST_P(CliTrackPlanTest, PrintsTheNextPassAsTheRotatorIsToFollowIt) {
    const PlanCase& c = GetParam();
    // Faster than the satellite moves in either angle (6.1 degrees a second of azimuth at its highest).
    constexpr double kSpeed = 10.0;
    const test::CommandRun run = test::RunCommand(RunTrackCommand, {kIssSets,
                                                                    "--index",
                                                                    "0",
                                                                    "--lat",
                                                                    "50.06",
                                                                    "--lon",
                                                                    "19.94",
                                                                    "--alt",
                                                                    "220",
                                                                    "--plan",
                                                                    "--start",
                                                                    "2026-08-28 00:00:00",
                                                                    "--rot-az-range",
                                                                    c.azimuthRange,
                                                                    "--rot-el-range",
                                                                    c.elevationRange,
                                                                    "--rot-speed",
                                                                    "10",
                                                                    "--park-az",
                                                                    "90"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.header,
              "time_utc,rotator_azimuth_deg,rotator_elevation_deg,satellite_azimuth_deg,satellite_elevation_deg,plan");
    const std::vector<PlanRow> rows = PlanRows(run);
    ASSERT_GT(rows.size(), 600u);
    const auto rise = std::find_if(rows.begin(), rows.end(), [](const PlanRow& row) { return row.elevation > 0.0; });
    ASSERT_NE(rise, rows.end());
    // Two minutes of pre-positioning, from the park position.
    EXPECT_NEAR((rise->time - rows.front().time) * 86400.0, 120.0, 1.0);
    EXPECT_NEAR(rows.front().rotatorAzimuth, 90.0, kSpeed + 0.01);
    // Standing at the start point before the rise.
    EXPECT_LE(DegreesApart((rise - 1)->rotatorAzimuth, (rise - 1)->rotatorElevation, rise->azimuth, rise->elevation),
              1.0);
    const std::string plan = rise->plan;
    std::optional<JulianDate> crossed;
    if (std::string_view(c.plan) == "crosses the stop at") {
        // Where the satellite's azimuth passes the stop, north for these rotators.
        const auto crossing = std::adjacent_find(rise, rows.end(), [](const PlanRow& a, const PlanRow& b) {
            return std::abs(a.azimuth - b.azimuth) > 180.0;
        });
        ASSERT_NE(crossing, rows.end());
        char text[64];
        int hour = 0, minute = 0, second = 0;
        crossed = (crossing + 1)->time;
        TimeOfDayFromJulianDate(*crossed, hour, minute, second);
        std::snprintf(text, sizeof text, "crosses the stop at %02d:%02d:%02d", hour, minute, second);
        EXPECT_EQ(plan, text);
    } else {
        EXPECT_EQ(plan, c.plan);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PlanRow& row = rows[i];
        ASSERT_GE(row.rotatorAzimuth, c.lowestAzimuth) << i;
        ASSERT_LE(row.rotatorAzimuth, c.highestAzimuth) << i;
        ASSERT_GE(row.rotatorElevation, 0.0) << i;
        ASSERT_LE(row.rotatorElevation, c.highestElevation) << i;
        if (i > 0) {
            EXPECT_NEAR((row.time - rows[i - 1].time) * 86400.0, 1.0, 1e-3) << i;
            ASSERT_LE(std::abs(row.rotatorAzimuth - rows[i - 1].rotatorAzimuth), kSpeed + 0.01) << i;
            ASSERT_LE(std::abs(row.rotatorElevation - rows[i - 1].rotatorElevation), kSpeed + 0.01) << i;
        }
        if (row.plan == "park") {
            continue;
        }
        EXPECT_EQ(row.plan, plan) << i;
        // Within a degree of the satellite throughout the pass, but for the crossing's turn round the circle (and
        // a few seconds to catch up).
        const double apart = DegreesApart(row.rotatorAzimuth, row.rotatorElevation, row.azimuth, row.elevation);
        const bool turning = crossed && row.time >= *crossed && row.time <= *crossed + (360.0 / kSpeed + 5.0) / 86400.0;
        if (row.time >= rise->time && !turning) {
            EXPECT_LE(apart, 1.0) << i;
        }
    }
    // Parked after the set.
    EXPECT_EQ(rows.back().plan, "park");
    EXPECT_NEAR(rows.back().rotatorAzimuth, 90.0, 0.5);
    EXPECT_NEAR(rows.back().rotatorElevation, 0.0, 0.5);
}

INSTANTIATE_TEST_SUITE_P(RotatorKinds, CliTrackPlanTest,
                         testing::Values(PlanCase{"plain", "0:360", "0:90", 0.0, 360.0, 90.0, "crosses the stop at"},
                                         PlanCase{"overlap", "0:450", "0:90", 0.0, 450.0, 90.0, "overlap"},
                                         PlanCase{"stop in the south", "-180:180", "0:90", -180.0, 180.0, 90.0,
                                                  "direct"},
                                         PlanCase{"flip", "0:360", "0:180", 0.0, 360.0, 180.0, "flip"}),
                         test::CaseNameFromWhat{});

TEST_F(CliTrackTest, PlansAGeostationarySatelliteFromTheStartForAnHour) {
    const test::CommandRun run =
        test::RunCommand(RunTrackCommand, {kIssSets, "--index", "1", "--lat", "50.06", "--lon", "19.94", "--alt", "220",
                                           "--plan", "--start", "2026-08-28 00:00:00", "--park-az", "180"});
    ASSERT_EQ(run.status, 0);
    const std::vector<PlanRow> rows = PlanRows(run);
    ASSERT_GT(rows.size(), 3600u);
    EXPECT_EQ(run.rows.front()[0], "2026-08-28 00:00:00");
    EXPECT_EQ(rows.front().plan, "direct");
    EXPECT_EQ(rows[3600].plan, "direct");
    EXPECT_EQ(rows.back().plan, "park");
    EXPECT_LE(
        DegreesApart(rows[3000].rotatorAzimuth, rows[3000].rotatorElevation, rows[3000].azimuth, rows[3000].elevation),
        1.0);
}

TEST_F(CliTrackTest, RefusesARotatorItDoesNotKnowAndAPlanWithoutAPass) {
    EXPECT_EQ(RunTrack({"--plan", "--rot-az-range", "0:400"}).status, 2);
    EXPECT_EQ(RunTrack({"--plan", "--rot-el-range", "0:120"}).status, 2);
    EXPECT_EQ(RunTrack({"--plan", "--rot-speed", "0"}).status, 2);
    EXPECT_EQ(RunTrack({"--plan", "--start", "2026-02-30 00:00:00"}).status, 2);
    // Tracking runs at the device clock's instant: a start would be ignored.
    EXPECT_EQ(RunTrack({"--start", "2026-08-28 00:00:00", "--seconds", "1"}).status, 2);
    // The test set of 1980 has long decayed by 2026.
    EXPECT_EQ(RunTrack({"--plan", "--start", "2026-08-28 00:00:00"}).status, 1);
}

}  // namespace
}  // namespace lumok
