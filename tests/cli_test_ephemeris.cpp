#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/ephemeris_command.h"
#include "cli_test_support.h"
#include "platform/message_box.h"
#include "timecal/julian_date.h"

// lumok-cli ephemeris, run in-process, on the report's two test element sets.
namespace {

const std::string kReportSets = std::string(LUMOK_TEST_DATA) + "/elements/report_test_sets.tle";

using EphemerisRun = lumok::test::CommandRun;

EphemerisRun RunEphemeris(std::vector<std::string> arguments) {
    return lumok::test::RunCommand(lumok::RunEphemerisCommand, std::move(arguments));
}

double Number(const std::string& field) { return std::stod(field); }

TEST(EphemerisCommand, PropagatesEveryEntryFromZeroTo1440MinutesByDefault) {
    const EphemerisRun run = RunEphemeris({kReportSets});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.header, "index,catalog,model,tsince_min,x_km,y_km,z_km,xdot_km_s,ydot_km_s,zdot_km_s,error");
    ASSERT_EQ(run.rows.size(), 10u);
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        const std::vector<std::string>& row = run.rows[i];
        ASSERT_EQ(row.size(), 11u);
        EXPECT_EQ(row[10], "") << "a good row has no error";
        EXPECT_EQ(row[0], i < 5 ? "0" : "1");
        EXPECT_EQ(row[1], i < 5 ? "88888" : "11801");
        EXPECT_EQ(row[2], i < 5 ? "SGP4" : "SDP4");
        EXPECT_EQ(Number(row[3]), 360.0 * static_cast<double>(i % 5));
        // %.9f: nine decimals.
        EXPECT_EQ(row[4].size() - row[4].find('.'), 10u);
    }
    // Report pages 81 and 82, 1440 minutes, to 1e-5 of the value or of 2000 km / 0.5 km/s.
    EXPECT_NEAR(Number(run.rows[4][6]), -326.38095856, 0.02);
    EXPECT_NEAR(Number(run.rows[4][8]), 1.21106251, 1.3e-5);
    EXPECT_NEAR(Number(run.rows[9][5]), 33753.34667969, 0.34);
    EXPECT_NEAR(Number(run.rows[9][9]), -1.52230928, 1.6e-5);
}

// A set whose mean motion puts it inside the earth (17.5 revolutions a day): its rows say so in the
// error column, with no numbers, and the good set's rows stay as they are.
TEST(EphemerisCommand, ADecayedSetIsMarkedInTheErrorColumn) {
    for (const std::string model : {"sgp4", "sgp8"}) {
        const EphemerisRun run =
            RunEphemeris({std::string(LUMOK_TEST_DATA) + "/elements/decayed.tle", "--model", model});
        ASSERT_EQ(run.status, 0) << model;
        ASSERT_EQ(run.rows.size(), 10u) << model;
        for (std::size_t i = 0; i < run.rows.size(); ++i) {
            const std::vector<std::string>& row = run.rows[i];
            ASSERT_EQ(row.size(), 11u) << model;
            if (i < 5) {
                EXPECT_EQ(row[10], "") << model;
                EXPECT_GT(std::hypot(Number(row[4]), Number(row[5]), Number(row[6])), 6378.135) << model;
                continue;
            }
            EXPECT_EQ(row[1], "99001") << model;
            EXPECT_EQ(row[10], "decayed") << model;
            for (std::size_t field = 4; field < 10; ++field) {
                EXPECT_EQ(row[field], "") << model << " field " << field;
            }
        }
    }
}

TEST(EphemerisCommand, ModelSgp8PropagatesWithSgp8AndSdp8) {
    const EphemerisRun run = RunEphemeris({kReportSets, "--model", "sgp8"});
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.rows.size(), 10u);
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        EXPECT_EQ(run.rows[i][2], i < 5 ? "SGP8" : "SDP8");
    }
    // Report pages 83 and 84: SGP8 at the epoch, SDP8 at 1440 minutes.
    EXPECT_NEAR(Number(run.rows[0][4]), 2328.87265015, 0.024);
    EXPECT_NEAR(Number(run.rows[0][9]), -7.09081554, 7.1e-5);
    EXPECT_NEAR(Number(run.rows[9][5]), 33847.21875000, 0.34);
    EXPECT_NEAR(Number(run.rows[9][9]), -1.49506933, 1.5e-5);

    EXPECT_EQ(RunEphemeris({kReportSets, "--model", "sgp4"}).rows, RunEphemeris({kReportSets}).rows);
    EXPECT_EQ(RunEphemeris({kReportSets, "--model", "sdp8"}).status, 2);
}

TEST(EphemerisCommand, StepsFromAndToTheGivenTimesForOneEntry) {
    const EphemerisRun run = RunEphemeris({kReportSets, "--index", "1", "--from", "-60", "--to", "60", "--step", "30"});
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.rows.size(), 5u);
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        EXPECT_EQ(run.rows[i][1], "11801");
        EXPECT_EQ(Number(run.rows[i][3]), -60.0 + 30.0 * static_cast<double>(i));
    }
    const EphemerisRun backward =
        RunEphemeris({kReportSets, "--index", "0", "--from", "100", "--to", "-100", "--step", "-50"});
    ASSERT_EQ(backward.status, 0);
    ASSERT_EQ(backward.rows.size(), 5u);
    EXPECT_EQ(Number(backward.rows[4][3]), -100.0);
}

TEST(EphemerisCommand, PrintsTheSingleInstantOfAJulianDate) {
    // 88888's epoch 80275.98708465 plus a quarter of a day.
    const double jd = lumok::EpochToJulianDate(80275.98708465) + 0.25;
    std::ostringstream text;
    text.precision(17);
    text << jd;
    const EphemerisRun run = RunEphemeris({kReportSets, "--index", "0", "--jd", text.str()});
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.rows.size(), 1u);
    EXPECT_NEAR(Number(run.rows[0][3]), 360.0, 1e-5);
    // Report page 81 at 360 minutes.
    EXPECT_NEAR(Number(run.rows[0][4]), 2456.10705566, 0.025);
    EXPECT_NEAR(Number(run.rows[0][9]), -7.22879231, 7.3e-5);
}

TEST(EphemerisCommand, RefusesMalformedRequests) {
    const std::vector<std::vector<std::string>> requests = {
        {},
        {"--index", "0"},
        {kReportSets, kReportSets},
        {kReportSets, "--from"},
        {kReportSets, "--from", "ten"},
        {kReportSets, "--step", "0"},
        {kReportSets, "--from", "0", "--to", "100", "--step", "-10"},
        {kReportSets, "--step", "1e-9"},
        {kReportSets, "--index", "-1"},
        {kReportSets, "--jd", "2444000.5", "--from", "0"},
        {kReportSets, "--to", "nan"},
        // An endless resonance integration, or nearly.
        {kReportSets, "--from", "1e15", "--to", "1e15"},
        {kReportSets, "--jd", "1e12"},
        {kReportSets, "--jd", "1e8"},
        {kReportSets, "--jd", "2147483648"},
        {kReportSets, "--jd", "1e308"},
        {kReportSets, "--jd", "2299238.4"},  // before 1583
        {kReportSets, "--speed", "1"},
    };
    for (const std::vector<std::string>& request : requests) {
        const EphemerisRun run = RunEphemeris(request);
        EXPECT_EQ(run.status, 2) << (request.empty() ? "" : request.back());
        EXPECT_TRUE(run.header.empty());
    }
}

TEST(EphemerisCommand, AnIndexPastTheLoadedSetsIsAFailedRunNotAUsageError) {
    for (const char* index : {"2", "400", "12000"}) {
        const EphemerisRun run = RunEphemeris({kReportSets, "--index", index});
        EXPECT_EQ(run.status, 1) << index;
        EXPECT_TRUE(run.header.empty()) << index;
    }
}

// The row cap holds for the whole run, not for each satellite: about 1e7 rows for each of the two
// sets would pass a cap per satellite.
TEST(EphemerisCommand, CapsTheRowsOfTheWholeRunAndSaysSo) {
    testing::internal::CaptureStderr();
    const EphemerisRun all = RunEphemeris({kReportSets, "--from", "-1e9", "--to", "1e9", "--step", "200.1"});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(all.status, 2);
    EXPECT_TRUE(all.header.empty());
    EXPECT_NE(said.find("lumok-cli ephemeris: 19990006 rows for 2 satellites is more than the 10000000 of one run"),
              std::string::npos)
        << said;
    // The same span for one satellite stays within the cap (not run here: ten million rows).
    const EphemerisRun coarse = RunEphemeris({kReportSets, "--from", "-1e9", "--to", "1e9", "--step", "1e8"});
    EXPECT_EQ(coarse.status, 0);
    EXPECT_EQ(coarse.rows.size(), 42u);
}

TEST(EphemerisCommand, ReportsAMissingFileOrEntry) {
    lumok::platform::MessageBoxRecorder recorder;
    const EphemerisRun missing = RunEphemeris({std::string(LUMOK_TEST_DATA) + "/elements/no_such_file.tle"});
    EXPECT_EQ(missing.status, 1);
    ASSERT_EQ(recorder.messages().size(), 1u);
    EXPECT_EQ(recorder.messages()[0].text, "I can't open the file!");
    const EphemerisRun beyond = RunEphemeris({kReportSets, "--index", "2"});
    EXPECT_EQ(beyond.status, 1);
    EXPECT_TRUE(beyond.header.empty());
}

}  // namespace
