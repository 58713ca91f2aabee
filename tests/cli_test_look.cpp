#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "cli/look_command.h"
#include "cli_test_support.h"
#include "platform/message_box.h"

// lumok-cli look, run in-process.
namespace {

constexpr double kPi = 3.141592653589793;

const std::string kReportSets = std::string(LUMOK_TEST_DATA) + "/elements/report_test_sets.tle";

using LookRun = lumok::test::CommandRun;

LookRun RunLook(std::vector<std::string> arguments) {
    return lumok::test::RunCommand(lumok::RunLookCommand, std::move(arguments));
}

double Number(const std::string& field) { return std::strtod(field.c_str(), nullptr); }

// Total solar eclipse of 1999 August 11: greatest eclipse at 11:03 UT, 45.06 N 24.30 E, with
// the sun 59 degrees up (NASA, Espenak). 2451401.9604167 is 11:03 UT.
const std::vector<std::string> kEclipse{kReportSets, "--lat", "45.06", "--lon",          "24.30",
                                        "--alt",     "300",   "--jd",  "2451401.9604167"};

TEST(CliLook, SatellitesThenSunMoonAndPlanets) {
    const LookRun run = RunLook(kEclipse);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.header, "index,catalog,azimuth_deg,elevation_deg,range_km,range_rate_km_s,lat_deg,lon_deg,alt_km");
    ASSERT_EQ(run.rows.size(), 2u + 2u + 8u);
    const std::vector<std::string> names{"sun",     "moon",   "mercury", "venus",   "mars",
                                         "jupiter", "saturn", "uranus",  "neptune", "pluto"};
    EXPECT_EQ(run.rows[0][0], "0");
    EXPECT_EQ(run.rows[0][1], "88888");
    EXPECT_EQ(run.rows[1][1], "11801");
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::vector<std::string>& row = run.rows[2 + i];
        ASSERT_EQ(row.size(), 9u);
        EXPECT_EQ(row[0], names[i]);
        EXPECT_EQ(row[1], "");
        EXPECT_EQ(row[5], "") << "no range rate for " << names[i];
        EXPECT_EQ(row[4].empty(), names[i] == "moon");
    }
    for (const std::vector<std::string>& row : run.rows) {
        ASSERT_EQ(row.size(), 9u);
        EXPECT_GE(Number(row[2]), 0.0);
        EXPECT_LT(Number(row[2]), 360.0);
        EXPECT_LE(std::fabs(Number(row[3])), 90.0);
        EXPECT_LE(std::fabs(Number(row[6])), 90.0);
    }
    const std::vector<std::string>& sun = run.rows[2];
    const std::vector<std::string>& moon = run.rows[3];
    EXPECT_NEAR(Number(sun[3]), 59.0, 0.5);
    EXPECT_NEAR(Number(moon[2]), Number(sun[2]), 0.5);
    EXPECT_NEAR(Number(moon[3]), Number(sun[3]), 0.3);
    EXPECT_EQ(moon[8], "384403.000");
}

TEST(CliLook, SatelliteSubPointIsTheReportPositions) {
    // Spacetrack Report No. 3, p. 80: 88888 at its epoch is at (2328.97, -5995.22, 1719.97) km,
    // geocentric latitude 15.53 degrees, radius 6660.1 km; the geodetic latitude is within 0.2
    // degree of the geocentric one.
    const LookRun run = RunLook({kReportSets, "--lat", "0", "--lon", "0", "--alt", "0", "--jd", "2444514.48708465"});
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string>& row = run.rows[0];
    const double radius =
        std::sqrt(2328.97048951 * 2328.97048951 + 5995.22076416 * 5995.22076416 + 1719.97067261 * 1719.97067261);
    EXPECT_NEAR(Number(row[6]), std::asin(1719.97067261 / radius) * 180.0 / kPi, 0.2);
    EXPECT_GT(radius - Number(row[8]), 6356.0);
    EXPECT_LT(radius - Number(row[8]), 6379.0);
}

TEST(CliLook, RefractionLiftsTheSun) {
    // Saemundsson at 59 degrees: 1.02' / tan(59.2 degrees), 0.6 arcminute.
    const double plain = Number(RunLook(kEclipse).rows[2][3]);
    std::vector<std::string> refracted = kEclipse;
    refracted.push_back("--refraction");
    const double lifted = Number(RunLook(refracted).rows[2][3]);
    EXPECT_NEAR((lifted - plain) * 60.0, 0.6, 0.05);
}

// --jd takes an instant of the calendar's years 1583 to 3000, as every subcommand's time does:
// beyond them the sidereal time and the calendar would convert numbers that fit no integer, and
// a deep-space satellite would be integrated for seconds to days.
TEST(CliLook, RefusesAnInstantOutsideTheCalendar) {
    const auto look = [](const std::string& jd) {
        return RunLook({kReportSets, "--lat", "45", "--lon", "24", "--alt", "300", "--jd", jd});
    };
    for (const char* jd : {"2147483648", "1e308", "1e8", "1e12", "-1e8", "2299238.4", "2817152.5"}) {
        const LookRun run = look(jd);
        EXPECT_EQ(run.status, 2) << jd;
        EXPECT_TRUE(run.header.empty()) << jd;
    }
    EXPECT_EQ(look("2299238.5").status, 0);
    EXPECT_EQ(look("2817152.4").status, 0);
}

TEST(CliLook, UsageErrorsAndMissingFile) {
    const std::vector<std::vector<std::string>> wrong{
        {},
        {kReportSets},
        {kReportSets, "--lat", "45", "--lon", "24", "--alt", "300"},
        {kReportSets, "--lat", "north", "--lon", "24", "--alt", "300", "--jd", "2451545"},
        {kReportSets, "--lat", "100", "--lon", "24", "--alt", "300", "--jd", "2451545"},
        {kReportSets, "--lat", "45", "--lon", "24", "--alt", "300", "--jd"},
        {kReportSets, "--lat", "45", "--lon", "24", "--alt", "300", "--jd", "2451545", "--speed", "3"},
        {kReportSets, kReportSets, "--lat", "45", "--lon", "24", "--alt", "300", "--jd", "2451545"},
    };
    for (const std::vector<std::string>& arguments : wrong) {
        const LookRun run = RunLook(arguments);
        EXPECT_EQ(run.status, 2) << arguments.size();
        EXPECT_TRUE(run.header.empty());
    }
    lumok::platform::MessageBoxRecorder recorder;
    const LookRun missing =
        RunLook({"/no/such/file.tle", "--lat", "45", "--lon", "24", "--alt", "300", "--jd", "2451545"});
    EXPECT_EQ(missing.status, 1);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, "I can't open the file!");
}

}  // namespace
