// Where the world map's pieces fall: the terminator's strips, the jumps left out, the ground track's
// schedule and the label's corner.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/session/tracking_state.h"
#include "app/views/map_geometry.h"
#include "app_test_tracking_support.h"
#include "elements/element_loader.h"
#include "elements_test_support.h"
#include "orbit/angles.h"
#include "sky/sun.h"
#include "sky/view_propagation.h"
#include "test_case_names.h"

namespace lumok::test {
namespace {

constexpr double kDegree = 0.0174532925199433;

struct TerminatorCase {
    const char* what;
    double declination;  // degrees
    double longitude;    // degrees of the sub-solar point
};

void PrintTo(const TerminatorCase& c, std::ostream* out) { *out << c.what; }

class TerminatorTest : public testing::TestWithParam<TerminatorCase> {};

// Day and night as the strips paint them, compared pixel by pixel with the sun's altitude worked out
// on the sphere; only a band of a few pixels along the terminator may differ.
TEST_P(TerminatorTest, DayLiesOnTheSunsSideOfTheTerminator) {
    const TerminatorCase& c = GetParam();
    GeodeticPoint sun;
    sun.latitude = c.declination * kDegree;
    sun.longitude = (c.longitude < 0.0 ? c.longitude + 360.0 : c.longitude) * kDegree;
    sun.altitude = kAstronomicalUnit;
    TerminatorPicture picture;
    ComputeTerminator(sun, kTerminatorFrame.width, picture);
    EXPECT_EQ(picture.northernDay, c.declination > 0.0);

    const int w = kTerminatorFrame.width;
    const int h = kTerminatorFrame.height;
    std::vector<bool> day(static_cast<std::size_t>(w * h), !picture.northernDay);
    for (int i = 0; i < picture.stripCount; ++i) {
        const platform::Rect& strip = picture.strips[static_cast<std::size_t>(i)];
        for (int y = std::max(strip.top, 0); y < std::min(strip.bottom, h); ++y) {
            for (int x = std::max(strip.left, 0); x < std::min(strip.right, w); ++x) {
                day[static_cast<std::size_t>(y * w + x)] = picture.northernDay;
            }
        }
    }
    std::vector<bool> sunUp(day.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double latitude = (x + 0.5 - w / 2.0) * kPi / w;
            const double longitude = (y + 0.5 - h / 2.0) * kTwoPi / h;
            sunUp[static_cast<std::size_t>(y * w + x)] =
                std::sin(latitude) * std::sin(sun.latitude) +
                    std::cos(latitude) * std::cos(sun.latitude) * std::cos(longitude - sun.longitude) >
                0.0;
        }
    }
    // The strips follow the terminator in steps of a few pixels: only pixels whose neighbourhood lies
    // wholly on one side are checked.
    const auto clear = [&](int x, int y) {
        const bool side = sunUp[static_cast<std::size_t>(y * w + x)];
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const int nx = std::clamp(x + dx, 0, w - 1);
                const int ny = std::clamp(y + dy, 0, h - 1);
                if (sunUp[static_cast<std::size_t>(ny * w + nx)] != side) {
                    return false;
                }
            }
        }
        return true;
    };
    int wrong = 0;
    int checked = 0;
    // Every third pixel each way is enough to catch a strip in the wrong place.
    for (int y = 0; y < h; y += 3) {
        for (int x = 0; x < w; x += 3) {
            if (clear(x, y)) {
                ++checked;
                const bool bad = day[static_cast<std::size_t>(y * w + x)] != sunUp[static_cast<std::size_t>(y * w + x)];
                wrong += bad ? 1 : 0;
            }
        }
    }
    EXPECT_GT(checked, w * h / 9 * 9 / 10);
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Sun, TerminatorTest,
                         testing::Values(TerminatorCase{"north 10 at Greenwich", 10.0, 0.0},
                                         TerminatorCase{"south 10 at Greenwich", -10.0, 0.0},
                                         TerminatorCase{"north 23 east 100", 23.4, 100.0},
                                         TerminatorCase{"south 23 west 170", -23.4, -170.0},
                                         TerminatorCase{"north 2 west 60", 2.0, -60.0},
                                         TerminatorCase{"south 1 east 45", -1.0, 45.0}),
                         CaseNameFromWhat{});

TEST(JoinedOnMap, LeavesOutJumpsAcrossTheEdgesAndPointsOnTheFirstRowOrColumn) {
    struct Case {
        Pixel previous;
        Pixel next;
        bool joined;
    };
    for (const Case& c :
         {Case{{100, 100}, {249, 249}, true}, Case{{100, 100}, {250, 100}, false}, Case{{100, 630}, {100, 5}, false},
          Case{{300, 100}, {151, 100}, true}, Case{{0, 100}, {1, 101}, false}, Case{{100, 0}, {101, 1}, false},
          Case{{100, 100}, {0, 0}, true}}) {
        EXPECT_EQ(JoinedOnMap(c.previous, c.next), c.joined)
            << c.previous.x << "," << c.previous.y << " to " << c.next.x << "," << c.next.y;
    }
}

TEST(MapLabelCorner, StaysOffTheLeftEdgeAndMovesInFromTheRightAndBottom) {
    struct Case {
        Pixel satellite;
        Pixel corner;
    };
    for (const Case& c : {Case{{5, 100}, {10, 100}}, Case{{300, 100}, {285, 100}}, Case{{14, 100}, {19, 100}},
                          Case{{15, 100}, {10, 100}}, Case{{235, 100}, {230, 100}}, Case{{236, 100}, {221, 100}},
                          Case{{100, 290}, {95, 290}}, Case{{100, 291}, {95, 266}}}) {
        const Pixel corner = MapLabelCorner(c.satellite);
        EXPECT_EQ(corner.x, c.corner.x) << c.satellite.x << "," << c.satellite.y;
        EXPECT_EQ(corner.y, c.corner.y) << c.satellite.x << "," << c.satellite.y;
    }
}

// A short period's track runs over one period, one above 600 minutes over two.
class GroundTrackTest : public AppStateTest {};

TEST_F(GroundTrackTest, CoversOnePeriodOrTwoAbove600Minutes) {
    const std::string text =
        Group("ISS (ZARYA)", "1 25544U 98067A   26239.53072227  .00008959  00000+0  16667-3 0  9999",
              "2 25544  51.6325 306.9725 0007720  89.1136 271.0737 15.49656235582817") +
        Group("MOLNIYA 3-50", "1 25847U 99036A   26237.80339372  .00000195  00000+0  00000+0 0  9991",
              "2 25847  63.5291 148.4919 6760448 276.4107  16.5940  2.00638036198812");
    ASSERT_EQ(LoadElementText(session_.catalogue, text), 2);
    const JulianDate now = 2461281.0;
    Vector sun;
    SunPosition(now, sun);
    for (const std::int32_t index : {0, 1}) {
        const Propagator satellite(session_.catalogue.entries[static_cast<std::size_t>(index)], ModelFamily::sgp4);
        GeodeticPoint point;
        Vector velocity;
        Vector position;
        Pixel pixel;
        ASSERT_TRUE(PropagateToGround(satellite, point, position, velocity, pixel, now, 480, 640));
        const double period = satellite.WorkingSet().period;
        std::array<TrackPoint, kGroundTrackPoints> track;
        ASSERT_EQ(ComputeGroundTrack(satellite, now, sun, {480, 640}, track), kGroundTrackPoints);
        const double span = index == 0 ? 399.0 / 400.0 : 798.0 / 400.0;
        EXPECT_EQ(index == 0, period < 100.0) << period;
        for (const auto& [offset, expected] : {std::pair{2.0 / 400.0, track.front()}, std::pair{span, track.back()}}) {
            ASSERT_TRUE(PropagateToGround(satellite, point, position, velocity, pixel, now + offset * period / 1440.0,
                                          480, 640));
            EXPECT_NEAR(pixel.x, expected.pixel.x, 1) << index << " " << offset;
            EXPECT_NEAR(pixel.y, expected.pixel.y, 1) << index << " " << offset;
        }
    }
}

}  // namespace
}  // namespace lumok::test
