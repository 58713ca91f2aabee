// The world map drawn by the real window: day and night, the projection's landmarks, the current
// satellite's footprint and track, the stylus pick and the satellites left out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/session/tracking_state.h"
#include "app/shell/commands.h"
#include "app/views/drawing_resources.h"
#include "app/views/map_view.h"
#include "app/views/skin_set.h"
#include "app_test_main_window_support.h"
#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"
#include "elements_test_support.h"
#include "orbit/angles.h"
#include "platform/window/back_buffer.h"
#include "platform/window/bitmap.h"
#include "sky/sun.h"
#include "sky/view_propagation.h"
#include "timecal/julian_date.h"

namespace lumok::test {
namespace {

using platform::Rgb;

constexpr Rgb kFootprintColour{0, 250, 0};
constexpr Rgb kLitTrackColour{250, 250, 0};
constexpr Rgb kEclipsedTrackColour{50, 50, 220};
constexpr Rgb kLabelColour{255, 100, 0};

// The sample's ISS, a geostationary satellite, and the report's 1980 test set, long decayed by 2026.
const std::string kMapSets = kIssAndGeostationarySets + Group("DECAYED", kSgpTestLine1, kSgpTestLine2);
constexpr std::int32_t kDecayed = 2;

class MapViewTest : public MainWindowTest {
protected:
    void ShowMap(JulianDate jd) { ShowViewAt(kMapViewCommand, jd); }

    void LoadMapSets() {
        ASSERT_EQ(LoadElementText(session_.catalogue, kMapSets), 3);
        std::ranges::fill(session_.catalogue.selected, 0);
    }

    static bool Holds(Rgb colour, platform::Rect band = {0, 0, 480, 640}) { return BandHolds(band, colour); }

    // A colour that the map's skins never show, so that finding it means it was drawn.
    bool NotInTheSkins(Rgb colour) {
        for (const auto* skin : {&views_.Resources().skins.day, &views_.Resources().skins.night}) {
            for (const Rgb& pixel : (*skin)->Picture().pixels) {
                if (pixel == colour) {
                    return false;
                }
            }
        }
        return true;
    }
};

// The sun at declination +10 degrees lights the far north; at -10 degrees it leaves it dark. The
// right-hand columns hold only the skins (row 320 is the prime meridian; the exit mark sits at the bottom).
TEST_F(MapViewTest, BeyondTheTerminatorTheNorthIsDayOrNightByTheSunsDeclination) {
    StartWindow();
    ASSERT_TRUE(views_.Resources().skins.day && views_.Resources().skins.night);
    struct Case {
        JulianDate jd;
        double declination;
        const std::optional<platform::KeptBitmap>* expected;
    };
    for (const Case& c :
         {Case{JulianDateFromCalendar(2026, 4, 16, 12, 0, 0), 10.0, &views_.Resources().skins.day},
          Case{JulianDateFromCalendar(2026, 10, 19, 12, 0, 0), -10.0, &views_.Resources().skins.night}}) {
        GeodeticPoint sun;
        SubSolarPoint(c.jd, sun);
        ASSERT_NEAR(sun.latitude / kDegreesToRadians, c.declination, 0.5);
        ShowMap(c.jd);
        int differing = 0;
        int wrong = 0;
        for (int y = 0; y < 640; ++y) {
            for (int x = 470; x < 480; ++x) {
                const bool inExitMark = x >= kMapExitMark.left && x < kMapExitMark.right && y >= kMapExitMark.top &&
                                        y < kMapExitMark.bottom;
                if (y == 320 || inExitMark) {
                    continue;
                }
                differing += views_.Resources().skins.day->Picture().At(x, y) !=
                                     views_.Resources().skins.night->Picture().At(x, y)
                                 ? 1
                                 : 0;
                wrong += PixelAt(x, y) != (*c.expected)->Picture().At(x, y) ? 1 : 0;
            }
        }
        EXPECT_GT(differing, 1000) << "the two skins tell day from night there";
        EXPECT_EQ(wrong, 0) << c.declination;
    }
}

// The observer's cross-hair marks the projection: (0, 0) at the centre, +90 degrees latitude at x = W,
// longitude 270 degrees as -90 at y = H/4. The observer's own longitude stays as entered.
TEST_F(MapViewTest, TheCrossHairFollowsTheQuarterTurnedProjection) {
    StartWindow();
    ASSERT_TRUE(views_.Resources().skins.crossHair);
    const platform::Bitmap& crossHair = views_.Resources().skins.crossHair->Picture();
    // A pixel of the cross-hair off its middle row and column, which the equator and meridian cross.
    int ox = 0;
    int oy = 0;
    for (int y = 0; y < crossHair.height && ox == 0; ++y) {
        for (int x = 0; x < crossHair.width / 2 - 2; ++x) {
            if (y < crossHair.height / 2 - 2 && crossHair.At(x, y) != kColourKey) {
                ox = x;
                oy = y;
                break;
            }
        }
    }
    ASSERT_NE(ox, 0);
    struct Case {
        double latitude;   // degrees
        double longitude;  // degrees
        Pixel centre;
    };
    for (const Case& c : {Case{0.0, 0.0, {240, 320}}, Case{90.0, 30.0, {480, 373}}, Case{-20.0, 270.0, {186, 160}}}) {
        session_.observer.latitude = c.latitude * kDegreesToRadians;
        session_.observer.longitude = c.longitude * kDegreesToRadians;
        ShowMap(JulianDateFromCalendar(2026, 8, 28, 12, 0, 0));
        const platform::Point corner{c.centre.x - crossHair.width / 2, c.centre.y - crossHair.height / 2};
        EXPECT_EQ(PixelAt(corner.x + ox, corner.y + oy), crossHair.At(ox, oy)) << c.latitude << "," << c.longitude;
        EXPECT_EQ(session_.observer.longitude, c.longitude * kDegreesToRadians);
        platform::SendKeyDown(platform::Key::enter);
    }
}

// The first minute at which the ISS passes within four degrees of the date line, south of 40 degrees.
std::optional<JulianDate> IssNearTheDateLine(const SatelliteCatalogue& catalogue, JulianDate from) {
    const Propagator iss(catalogue.entries[kIss], ModelFamily::sgp4);
    for (int minute = 0; minute < 1440; ++minute) {
        const JulianDate jd = from + minute / 1440.0;
        GeodeticPoint point;
        Vector position;
        Vector velocity;
        Pixel pixel;
        if (PropagateToGround(iss, point, position, velocity, pixel, jd, 480, 640) &&
            std::fabs(point.longitude - kPi) < 4.0 * kDegreesToRadians && std::fabs(point.latitude) < 0.7) {
            return jd;
        }
    }
    return std::nullopt;
}

// The footprint and track of a satellite at the date line fall on both the top and the bottom edge of
// the map, with no line across the map between them.
TEST_F(MapViewTest, AFootprintAcrossTheDateLineHasNoLineAcrossTheMap) {
    StartWindow();
    LoadMapSets();
    session_.catalogue.selected[kIss] = 1;
    session_.tracking.currentSatellite = kIss;
    ASSERT_TRUE(NotInTheSkins(kFootprintColour));
    const std::optional<JulianDate> jd =
        IssNearTheDateLine(session_.catalogue, JulianDateFromCalendar(2026, 8, 28, 0, 0, 0));
    ASSERT_TRUE(jd);
    ShowMap(*jd);
    EXPECT_TRUE(Holds(kFootprintColour, {0, 0, 480, 80}));
    EXPECT_TRUE(Holds(kFootprintColour, {0, 560, 480, 640}));
    // The visibility circle of the ISS spans some 20 degrees of longitude: 36 rows each way.
    EXPECT_FALSE(Holds(kFootprintColour, {0, 100, 480, 540}));
}

TEST_F(MapViewTest, AGeostationarySatelliteHasAFootprintButNoTrack) {
    StartWindow();
    LoadMapSets();
    ASSERT_TRUE(NotInTheSkins(kFootprintColour) && NotInTheSkins(kLitTrackColour) &&
                NotInTheSkins(kEclipsedTrackColour) && NotInTheSkins(kLabelColour));
    struct Case {
        std::int32_t satellite;
        bool track;
    };
    for (const Case& c : {Case{kGeostationary, false}, Case{kIss, true}}) {
        std::ranges::fill(session_.catalogue.selected, 0);
        session_.catalogue.selected[static_cast<std::size_t>(c.satellite)] = 1;
        session_.tracking.currentSatellite = c.satellite;
        ShowMap(JulianDateFromCalendar(2026, 8, 28, 12, 0, 0));
        EXPECT_TRUE(Holds(kFootprintColour)) << c.satellite;
        EXPECT_TRUE(Holds(kLabelColour)) << c.satellite;
        EXPECT_EQ(Holds(kLitTrackColour) || Holds(kEclipsedTrackColour), c.track) << c.satellite;
        platform::SendKeyDown(platform::Key::enter);
    }
}

// A press near a selected satellite's icon makes it current at once, from the picture shown; the
// contact's repaints pick nothing more.
TEST_F(MapViewTest, ATapNearASatelliteMakesItCurrent) {
    StartWindow();
    LoadMapSets();
    session_.catalogue.selected[kIss] = 1;
    session_.catalogue.selected[kGeostationary] = 1;
    session_.tracking.currentSatellite = kIss;
    const JulianDate jd = JulianDateFromCalendar(2026, 8, 28, 12, 0, 0);
    const std::optional<Pixel> placed = MapPixelOf(session_.catalogue, kGeostationary, jd);
    ASSERT_TRUE(placed);
    const Pixel pixel = *placed;
    ShowMap(jd);
    const platform::Point near{pixel.x + 8, pixel.y - 8};
    platform::SendMouse(platform::StylusPhase::down, near);
    EXPECT_EQ(session_.tracking.currentSatellite, kGeostationary);
    platform::UpdateMainWindowNow();
    EXPECT_TRUE(Holds(kFootprintColour));
    session_.tracking.currentSatellite = kIss;
    platform::UpdateMainWindowNow();
    EXPECT_EQ(session_.tracking.currentSatellite, kIss);
    platform::SendMouse(platform::StylusPhase::up, near);

    const platform::Point tooFar{pixel.x + 9, pixel.y};
    platform::SendMouse(platform::StylusPhase::down, tooFar);
    platform::UpdateMainWindowNow();
    EXPECT_EQ(session_.tracking.currentSatellite, kIss);
    platform::SendMouse(platform::StylusPhase::up, tooFar);
}

// The empty entry and a set that has decayed have no place on the map: nothing of theirs is drawn,
// and the repaint never turns their state into pixels.
TEST_F(MapViewTest, SatellitesWithoutAPlaceOnTheMapAreLeftOut) {
    StartWindow();
    ASSERT_TRUE(NotInTheSkins(kFootprintColour) && NotInTheSkins(kLabelColour));
    session_.catalogue.selected[0] = 1;
    session_.tracking.currentSatellite = 0;
    ShowMap(JulianDateFromCalendar(2026, 8, 28, 12, 0, 0));
    EXPECT_FALSE(Holds(kFootprintColour));
    EXPECT_FALSE(Holds(kLabelColour));
    platform::SendKeyDown(platform::Key::enter);

    LoadMapSets();
    session_.catalogue.selected[kDecayed] = 1;
    session_.tracking.currentSatellite = kDecayed;
    ShowMap(JulianDateFromCalendar(2026, 8, 28, 12, 0, 0));
    EXPECT_FALSE(Holds(kFootprintColour));
    EXPECT_FALSE(Holds(kLabelColour));
}

}  // namespace
}  // namespace lumok::test
