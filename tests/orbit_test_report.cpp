// The sample test cases of Spacetrack Report No. 3 (Hoots and Roehrich, 1980), pages 81 and 82:
// SGP4 for object 88888 and SDP4 for object 11801, read from the report's element lines as
// printed (no checksums; 11801's lines stop after B* and the mean motion).
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"
#include "orbit/front_end.h"
#include "orbit/propagation.h"
#include "orbit/propagator.h"
#include "orbit_test_support.h"
#include "timecal/julian_date.h"

namespace lumok {
namespace {

using orbit_test::ReportRow;

// Report page 81.
constexpr std::array<ReportRow, 5> kSgp4Rows{{
    {0.0, {2328.97048951, -5995.22076416, 1719.97067261}, {2.91207230, -0.98341546, -7.09081703}},
    {360.0, {2456.10705566, -6071.93853760, 1222.89727783}, {2.67938992, -0.44829041, -7.22879231}},
    {720.0, {2567.56195068, -6112.50384522, 713.96397400}, {2.44024599, 0.09810869, -7.31995916}},
    {1080.0, {2663.09078980, -6115.48229980, 196.39640427}, {2.19611958, 0.65241995, -7.36282432}},
    {1440.0, {2742.55133057, -6079.67144775, -326.38095856}, {1.94850229, 1.21106251, -7.35619372}},
}};

// Report page 82.
constexpr std::array<ReportRow, 5> kSdp4Rows{{
    {0.0, {7473.37066650, 428.95261765, 5828.74786377}, {5.10715413, 6.44468284, -0.18613096}},
    {360.0, {-3305.22537232, 32410.86328125, -24697.17675781}, {-1.30113538, -1.15131518, -0.28333528}},
    {720.0, {14271.28759766, 24110.46411133, -4725.76837158}, {-0.32050445, 2.67984074, -2.08405289}},
    {1080.0, {-9990.05883789, 22717.35522461, -23616.89062501}, {-1.01667246, -2.29026759, 0.72892364}},
    {1440.0, {9787.86975097, 33753.34667969, -15030.81176758}, {-1.09425066, 0.92358845, -1.52230928}},
}};

class ReportCases : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream file(LUMOK_TEST_DATA "/elements/report_test_sets.tle", std::ios::binary);
        ASSERT_TRUE(file.is_open());
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        ASSERT_EQ(LoadElementText(catalogue_, text), 2);
    }

    // Started once and continued, as the report's driver calls the model.
    static void ExpectTable(Propagator& satellite, const std::array<ReportRow, 5>& rows) {
        for (const ReportRow& row : rows) {
            const Propagation state = satellite.ContinueTo(MinutesSinceEpoch{row.tsince});
            ASSERT_TRUE(state.Succeeded()) << row.tsince;
            orbit_test::ExpectMatchesReportRow(row, state.position, state.velocity);
        }
    }

    SatelliteCatalogue catalogue_;
};

TEST_F(ReportCases, NearEarthCaseRunsSgp4AndMatchesTheReport) {
    Propagator satellite(catalogue_.entries[0], ModelFamily::sgp4);
    EXPECT_EQ(satellite.WorkingSet().catnr, 88888);
    EXPECT_EQ(satellite.WorkingSet().deep, 0);
    EXPECT_EQ(ModelName(ModelFamily::sgp4, satellite.WorkingSet().deep), "SGP4");
    ExpectTable(satellite, kSgp4Rows);
}

TEST_F(ReportCases, DeepSpaceCaseRunsSdp4AndMatchesTheReport) {
    Propagator satellite(catalogue_.entries[1], ModelFamily::sgp4);
    EXPECT_EQ(satellite.WorkingSet().catnr, 11801);
    EXPECT_EQ(satellite.WorkingSet().deep, 1);
    EXPECT_EQ(ModelName(ModelFamily::sgp4, satellite.WorkingSet().deep), "SDP4");
    ExpectTable(satellite, kSdp4Rows);
}

// The same instants reached through Julian dates, as the tracker asks for them.
TEST_F(ReportCases, JulianDatesReachTheTables) {
    for (const auto& [index, rows] : {std::pair{0, kSgp4Rows}, std::pair{1, kSdp4Rows}}) {
        const ElementSet& entry = catalogue_.entries[static_cast<std::size_t>(index)];
        const JulianDate epoch = EpochToJulianDate(entry.epoch);
        Propagator satellite(entry, ModelFamily::sgp4);
        for (const ReportRow& row : rows) {
            const Propagation state = satellite.ContinueTo(epoch + row.tsince / 1440.0);
            ASSERT_TRUE(state.Succeeded()) << row.tsince;
            // The Julian date holds the time to about 1e-5 minutes: a few centimetres more.
            EXPECT_NEAR(state.position.x, row.position[0], 1e-5 * std::max(std::fabs(row.position[0]), 2000.0));
            EXPECT_NEAR(state.velocity.z, row.velocity[2], 1e-5 * std::max(std::fabs(row.velocity[2]), 0.5));
            EXPECT_DOUBLE_EQ(state.position.w, std::sqrt(Dot(state.position, state.position)));
        }
    }
}

}  // namespace
}  // namespace lumok
