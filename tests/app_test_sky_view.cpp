// The sky view drawn into the real window's back buffer on Qt's off-screen platform.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/session/current_satellite.h"
#include "app/session/file_name_rule.h"
#include "app/shell/commands.h"
#include "app/views/drawing_resources.h"
#include "app/views/skin_set.h"
#include "app/views/sky_flare_search.h"
#include "app/views/sky_plot.h"
#include "app/views/sky_view.h"
#include "app_test_main_window_support.h"
#include "decayed_orbit_fixture.h"
#include "elements/element_file.h"
#include "orbit/angles.h"
#include "platform/window/bitmap.h"
#include "sky/catalogue_sky.h"
#include "sky/star_catalogue.h"
#include "sky/star_look_angles.h"
#include "sky/view_propagation.h"
#include "test_case_names.h"

namespace lumok::test {
namespace {

using platform::Rgb;

constexpr Rgb kBackground{50, 0, 50};
constexpr Rgb kNightDisc{0, 0, 0};
constexpr Rgb kDayDisc{0, 0, 100};
constexpr JulianDate kMorning = 2461281.0;  // 2026 August 29, 12:00 UT: near the sample's epochs

class SkyViewTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        StartWindow();
        ASSERT_TRUE(ReadElementFile(session_.catalogue, SampleElementFile()));
        session_.tracking.view = ViewKind::SkyView;
        session_.tracking.timeMode = TimeMode::Paused;
        plot_ = CurrentSkyPlot(Sky().Turn(), session_.settings, session_.observer, platform::MainWindowClientSize());
        ASSERT_EQ(plot_.radius, 195);
    }

    void DrawAt(JulianDate jd) {
        session_.tracking.currentTime = jd;
        session_.tracking.pauseTime = jd;
        Sky().Draw(session_);
    }

    SkyView& Sky() { return views_.Sky(); }

    static Rgb Pixel(int x, int y) { return platform::ReadPixel({x, y}).value_or(Rgb{1, 2, 3}); }

    // The instant within a day of the start when the sun stands at the elevation, found by halving the
    // interval around its rising.
    JulianDate SunAt(double elevation) {
        auto sunElevation = [this](JulianDate jd) {
            lumok::Pixel pixel;
            LookAngles look;
            Vector position;
            ProjectSun(plot_, pixel, look, jd, position);
            return look.elevation;
        };
        JulianDate low = kMorning - 0.5;
        while (sunElevation(low) > elevation - 0.2) {
            low += 0.01;
        }
        JulianDate high = low;
        while (sunElevation(high) < elevation) {
            high += 0.002;
        }
        for (int i = 0; i < 60; ++i) {
            const JulianDate middle = (low + high) / 2;
            (sunElevation(middle) < elevation ? low : high) = middle;
        }
        return high;
    }

    Propagator SatelliteOf(std::int32_t index) const {
        return {session_.catalogue.entries[static_cast<std::size_t>(index)], ModelFamily::sgp4};
    }

    // The first instant from the start, in steps of 20 s, when the entry stands at least so high.
    std::optional<JulianDate> UpAt(std::int32_t index, double elevation) {
        const Propagator satellite = SatelliteOf(index);
        for (int step = 0; step < 4 * 24 * 180; ++step) {
            const JulianDate jd = kMorning + step * 20.0 / 86400.0;
            LookAngles look;
            Vector position;
            lumok::Pixel pixel;
            PropagateToSky(satellite, session_.observer, look, position, pixel, jd, plot_.settings);
            if (look.elevation > elevation) {
                return jd;
            }
        }
        return std::nullopt;
    }

    // Where the plot draws the entry now.
    lumok::Pixel PlottedAt(std::int32_t index, JulianDate jd) {
        LookAngles look;
        Vector position;
        lumok::Pixel pixel;
        PropagateToSky(SatelliteOf(index), session_.observer, look, position, pixel, jd, plot_.settings);
        lumok::Pixel plotted{-1000, -1000};
        ProjectOnSkyPlot(plot_, look, plotted);
        return plotted;
    }

    static int CountColour(Rgb colour) {
        int count = 0;
        for (int y = 0; y < 640; ++y) {
            for (int x = 0; x < 480; ++x) {
                count += Pixel(x, y) == colour ? 1 : 0;
            }
        }
        return count;
    }

    std::int32_t IndexOf(std::int32_t catnr) const {
        for (std::int32_t i = 0; i < session_.catalogue.count; ++i) {
            if (session_.catalogue.entries[static_cast<std::size_t>(i)].catnr == catnr) {
                return i;
            }
        }
        return -1;
    }

    SkyPlot plot_;
};

struct DiscCase {
    const char* what;
    double sunElevation;  // rad
    Rgb disc;
    bool stars;
};

void PrintTo(const DiscCase& disc, std::ostream* out) { *out << disc.what; }

class SkyDisc : public SkyViewTest, public testing::WithParamInterface<DiscCase> {};

// The disc's colour, and the stars' white.
TEST_P(SkyDisc, FollowsTheSunsElevation) {
    const DiscCase& disc = GetParam();
    session_.settings.starsMag = 5;
    DrawAt(SunAt(disc.sunElevation));
    // Most of the disc's 119000 pixels, or none.
    EXPECT_EQ(CountColour(kNightDisc) > 80000, disc.disc == kNightDisc);
    EXPECT_EQ(CountColour(kDayDisc) > 80000, disc.disc == kDayDisc);
    EXPECT_EQ(Pixel(470, 300), kBackground);  // outside the disc
    EXPECT_EQ(CountColour({250, 250, 250}) > 50, disc.stars);
}

INSTANTIATE_TEST_SUITE_P(SkyView, SkyDisc,
                         testing::Values(DiscCase{"SunJustUpNoDisc", 0.03, kBackground, false},
                                         DiscCase{"SunJustDownNight", -0.01, kNightDisc, true},
                                         DiscCase{"SunUpDay", 0.06, kDayDisc, false}),
                         CaseNameFromWhat());

struct ProjectionCase {
    const char* what;
    double azimuth;
    double elevation;
    std::int32_t swap;
    std::optional<lumok::Pixel> expected;  // nothing: not projected
};

void PrintTo(const ProjectionCase& projection, std::ostream* out) { *out << projection.what; }

class SkyProjection : public SkyViewTest, public testing::WithParamInterface<ProjectionCase> {};

TEST_P(SkyProjection, PlacesThePointByElevationAndTheSwapFlag) {
    const ProjectionCase& c = GetParam();
    plot_.settings.swap = c.swap;
    lumok::Pixel pixel{-7, -7};
    const bool projected = ProjectOnSkyPlot(plot_, {c.azimuth, c.elevation, 0.0, 0.0}, pixel);
    ASSERT_EQ(projected, c.expected.has_value());
    if (c.expected) {
        EXPECT_EQ(pixel.x, c.expected->x);
        EXPECT_EQ(pixel.y, c.expected->y);
    } else {
        EXPECT_EQ(pixel.x, -7);
    }
}

// R = 195, the centre at (195, 285).
INSTANTIATE_TEST_SUITE_P(
    SkyView, SkyProjection,
    testing::Values(ProjectionCase{"North45BelowTheCentre", 0.0, kPi / 4, 0, lumok::Pixel{195, 285 + 97}},
                    ProjectionCase{"North45SwappedAbove", 0.0, kPi / 4, 1, lumok::Pixel{195, 285 - 97}},
                    ProjectionCase{"EastOnTheRimAtTheLeft", kHalfPi, 0.0, 0, lumok::Pixel{0, 285}},
                    ProjectionCase{"Zenith", 0.0, kHalfPi, 0, std::nullopt},
                    ProjectionCase{"BelowTheHorizon", 1.0, -0.001, 0, std::nullopt},
                    ProjectionCase{"AzimuthNotANumber", std::nan(""), 0.5, 0, std::nullopt},
                    ProjectionCase{"ElevationNotANumber", 1.0, std::nan(""), 0, std::nullopt}),
    CaseNameFromWhat());

// The satellites are projected with the plot's own radius and centre, like the sun, the planets and the
// stars: the propagation's pixel is the look angles' pixel on the plot.
TEST_F(SkyViewTest, SatellitesShareThePlotsGeometryWithTheOtherBodies) {
    const std::optional<JulianDate> up = UpAt(0, 0.05);
    ASSERT_TRUE(up);
    LookAngles look;
    Vector position;
    lumok::Pixel fromPropagation;
    PropagateToSky(SatelliteOf(0), session_.observer, look, position, fromPropagation, *up, plot_.settings);
    lumok::Pixel fromLook;
    ASSERT_TRUE(ProjectOnSkyPlot(plot_, look, fromLook));
    EXPECT_EQ(fromPropagation.x, fromLook.x);
    EXPECT_EQ(fromPropagation.y + kSkyPlotTop, fromLook.y);
    // Low in the sky, so near the rim but inside the disc.
    const double distance = std::hypot(fromLook.x - 195.0, fromLook.y - 285.0);
    EXPECT_LE(distance, 195.0);
    EXPECT_GT(distance, 150.0);
}

// The station is drawn with its own icon while another satellite is current, with the current mark when
// it is current; the current one gets its track.
TEST_F(SkyViewTest, TheStationHasItsIconUnlessItIsCurrentAndTheCurrentOneItsTrack) {
    const std::optional<JulianDate> up = UpAt(0, 0.5);
    ASSERT_TRUE(up);
    ASSERT_EQ(session_.catalogue.entries[0].catnr, 25544);
    const lumok::Pixel station = PlottedAt(0, *up);
    MakeSatelliteCurrent(session_, 1);
    DrawAt(*up);
    EXPECT_GT(SkinMatches(views_.Resources().skins.iss->Picture(), station),
              SkinPixels(views_.Resources().skins.iss->Picture()) * 8 / 10);
    MakeSatelliteCurrent(session_, 0);
    DrawAt(*up);
    EXPECT_GT(SkinMatches(views_.Resources().skins.sat->Picture(), station),
              SkinPixels(views_.Resources().skins.sat->Picture()) * 8 / 10);
    EXPECT_LT(SkinMatches(views_.Resources().skins.iss->Picture(), station),
              SkinPixels(views_.Resources().skins.iss->Picture()) / 2);
    EXPECT_GT(CountColour({240, 240, 1}) + CountColour({0, 0, 250}), 20);  // the track ahead
}

TEST_F(SkyViewTest, AGeostationaryCurrentSatelliteHasItsMarkButNoTrack) {
    const std::int32_t index = IndexOf(28358);
    ASSERT_GE(index, 0);
    const lumok::Pixel geo = PlottedAt(index, kMorning);
    ASSERT_GT(geo.x, 0);  // up from the default observer
    MakeSatelliteCurrent(session_, index);
    DrawAt(kMorning);
    EXPECT_GT(SkinMatches(views_.Resources().skins.sat->Picture(), geo),
              SkinPixels(views_.Resources().skins.sat->Picture()) * 8 / 10);
    for (const Rgb track : {Rgb{100, 100, 80}, Rgb{240, 240, 1}, Rgb{0, 0, 150}, Rgb{0, 0, 250}}) {
        EXPECT_EQ(CountColour(track), 0);
    }
}

// Nothing is drawn for a polar orbit that dips below the earth's equatorial radius over the pole, though it
// would stand high in the pole's sky.
TEST_F(SkyViewTest, ADecayedSatelliteIsNotDrawn) {
    ElementSet& decayed = session_.catalogue.entries[1];
    test::MakePolarOrbitBelowTheEquatorialRadius(decayed);
    session_.observer.latitude = 89.9 * kDegreesToRadians;
    session_.observer.longitude = 0.0;
    session_.observer.altitude = 0.0;
    session_.observer.sinLatitude = std::sin(session_.observer.latitude);
    session_.observer.cosLatitude = std::cos(session_.observer.latitude);
    std::optional<JulianDate> overhead;
    for (int step = 0; step < 3 * 24 * 180 && !overhead; ++step) {
        const JulianDate jd = kMorning + step * 20.0 / 86400.0;
        LookAngles look;
        Vector position;
        lumok::Pixel pixel;
        const bool propagated =
            PropagateToSky(SatelliteOf(1), session_.observer, look, position, pixel, jd, plot_.settings);
        if (!propagated && look.elevation > 0.5 && position.w > 6357.0) {
            overhead = jd;
        }
    }
    ASSERT_TRUE(overhead) << "the decayed set high over the pole";
    const lumok::Pixel plotted = PlottedAt(1, *overhead);
    MakeSatelliteCurrent(session_, 0);
    DrawAt(*overhead);
    EXPECT_LT(SkinMatches(views_.Resources().skins.notSell->Picture(), plotted),
              SkinPixels(views_.Resources().skins.notSell->Picture()) / 2);
}

TEST(FlareColour, BrighterFlaresAreYellower) {
    struct Case {
        double magnitude;
        Rgb colour;
    };
    for (const Case& c :
         {Case{-2.0, {180, 180, 0}}, Case{2.0, {180, 20, 0}}, Case{-5.0, {180, 255, 0}}, Case{3.0, {180, 1, 0}}}) {
        EXPECT_EQ(FlareColour(c.magnitude), c.colour) << c.magnitude;
    }
}

// A satellite that never sets would keep the search going past the 500 s after the clock: it stops at
// its bound.
TEST_F(SkyViewTest, TheFlareSearchEndsForASatelliteThatNeverSets) {
    const std::int32_t index = IndexOf(28358);
    ASSERT_GE(index, 0);
    ASSERT_GT(PlottedAt(index, kMorning).x, 0);
    DrawFlareSearch(plot_, SatelliteOf(index), kMorning);
    SUCCEED();
}

// The search runs in the repaint only for an Iridium file with "flares" on.
TEST_F(SkyViewTest, AnIridiumFileWithFlaresOnShowsTheIridiumPanel) {
    ASSERT_TRUE(ReadElementFile(session_.catalogue, std::filesystem::absolute("elements/iridium.tle")));
    ApplyFileNameRule(session_, "elements/iridium.tle", false);
    ASSERT_TRUE(session_.tracking.iridiumMode);
    MakeSatelliteCurrent(session_, 0);
    session_.settings.iridiumFlares = true;
    DrawAt(kMorning);
    int panel = 0;
    for (int y = 60; y < 80; ++y) {
        for (int x = 320; x < 480; ++x) {
            panel += Pixel(x, y) == Rgb{200, 200, 250} ? 1 : 0;
        }
    }
    EXPECT_GT(panel, 20);  // "Iridium flares"
}

TEST_F(SkyViewTest, ATapInTheClockCornerStepsTheClocksMode) {
    struct Case {
        TimeMode before;
        TimeMode after;
    };
    for (const Case& c : {Case{TimeMode::RealTime, TimeMode::Paused}, Case{TimeMode::Speed10, TimeMode::RealTime},
                          Case{TimeMode::Paused, TimeMode::Speed1}}) {
        session_.tracking.timeMode = c.before;
        session_.tracking.currentTime = kMorning;
        Sky().StylusDown(session_, {50, 20});
        EXPECT_EQ(session_.tracking.timeMode, c.after);
        // The same contact's repaints do not step again.
        Sky().Draw(session_);
        Sky().Draw(session_);
        EXPECT_EQ(session_.tracking.timeMode, c.after);
        Sky().StylusUp(session_, {50, 20});
    }
}

// A tap on a satellite makes it current, once per contact: neither the contact's repaints nor a second
// press before the release pick again.
TEST_F(SkyViewTest, ATapOnASatelliteMakesItCurrent) {
    const std::optional<JulianDate> up = UpAt(0, 0.5);
    ASSERT_TRUE(up);
    MakeSatelliteCurrent(session_, 1);
    const std::int32_t workingCatnr = session_.trackingWorkingSet.catnr;
    const lumok::Pixel station = PlottedAt(0, *up);
    const StylusPoint tap{station.x + 3, station.y - 3};
    DrawAt(*up);
    Sky().StylusDown(session_, tap);
    EXPECT_EQ(session_.tracking.currentSatellite, 0);
    EXPECT_EQ(session_.trackingWorkingSet.catnr, workingCatnr) << "a pick sets the index alone";
    session_.tracking.currentSatellite = 1;
    DrawAt(*up);
    Sky().StylusDown(session_, tap);
    EXPECT_EQ(session_.tracking.currentSatellite, 1);
    Sky().StylusUp(session_, tap);
    Sky().StylusDown(session_, tap);
    EXPECT_EQ(session_.tracking.currentSatellite, 0);
}

// Through the real window: the press acts at once, and the repaints while the stylus is held change
// nothing in the session.
TEST_F(SkyViewTest, ThePressActsAndTheRepaintsChangeNothing) {
    const std::optional<JulianDate> up = UpAt(0, 0.5);
    ASSERT_TRUE(up);
    MakeSatelliteCurrent(session_, 1);
    ShowViewAt(kSkyViewCommand, *up);
    ASSERT_EQ(session_.tracking.view, ViewKind::SkyView);
    struct Case {
        const char* what;
        platform::Point press;
        TimeMode mode;  // after the press, from Paused
        std::int32_t current;
    };
    const lumok::Pixel station = PlottedAt(0, *up);
    for (const Case& c : {Case{"clock corner", {50, 20}, TimeMode::Speed1, 1},
                          Case{"station", {station.x + 3, station.y - 3}, TimeMode::Paused, 0}}) {
        SCOPED_TRACE(c.what);
        session_.tracking.timeMode = TimeMode::Paused;
        session_.tracking.currentSatellite = 1;
        platform::SendMouse(platform::StylusPhase::down, c.press);
        EXPECT_EQ(session_.tracking.timeMode, c.mode);
        EXPECT_EQ(session_.tracking.currentSatellite, c.current);
        const TrackingState tracking = session_.tracking;
        const Settings kept = session_.settings;
        const Observer observed = session_.observer;
        platform::UpdateMainWindowNow();
        platform::UpdateMainWindowNow();
        EXPECT_EQ(session_.tracking, tracking);
        EXPECT_EQ(session_.settings, kept);
        EXPECT_EQ(session_.observer.latitude, observed.latitude);
        EXPECT_EQ(session_.observer.longitude, observed.longitude);
        EXPECT_EQ(session_.observer.altitude, observed.altitude);
        EXPECT_EQ(session_.observer.sinLatitude, observed.sinLatitude);
        EXPECT_EQ(session_.observer.cosLatitude, observed.cosLatitude);
        platform::SendMouse(platform::StylusPhase::up, c.press);
    }
}

// Without skins the rest is drawn all the same.
TEST_F(SkyViewTest, MissingSkinsLeaveTheirPlacesEmpty) {
    const std::optional<JulianDate> up = UpAt(0, 0.5);
    ASSERT_TRUE(up);
    const Rgb stationRed = views_.Resources().skins.iss->Picture().At(7, 7);
    views_.Resources().skins = SkinSet{};
    MakeSatelliteCurrent(session_, 1);
    DrawAt(*up);
    EXPECT_EQ(CountColour(stationRed), 0);
    EXPECT_GT(CountColour({150, 100, 255}), 500);  // the elevation circles
}

// "Stars_Mag" 3 draws only the stars brighter than magnitude 3, a star below magnitude 4 as a circle of
// radius trunc(5.5 - magnitude): 1.2 gives 4, 3.5 gives 2. Judged on the stars standing apart from the
// others, where nothing else is drawn across them.
TEST_F(SkyViewTest, StarsAreDrawnByMagnitudeUpToTheSetting) {
    session_.settings.starsMag = 3;
    const JulianDate night = SunAt(-0.3);
    DrawAt(night);
    static std::array<ShownStar, kStarCount> shown;
    const int count = SelectShownStars(CatalogueSkyAt(night, session_.observer), 3, Refraction::none, shown);
    ASSERT_GT(count, 20);
    auto isStar = [](Rgb c) { return c == Rgb{255, 255, 255} || c == Rgb{160, 160, 255}; };
    int judged = 0;
    int right = 0;
    for (int i = 0; i < count; ++i) {
        const double magnitude =
            starCatalogue[static_cast<std::size_t>(shown[static_cast<std::size_t>(i)].index)].magnitude;
        EXPECT_LT(magnitude, 3.0);
        lumok::Pixel p;
        if (!ProjectOnSkyPlot(plot_, shown[static_cast<std::size_t>(i)].look, p) ||
            std::hypot(p.x - 195.0, p.y - 285.0) > 170.0) {
            continue;
        }
        const int radius = static_cast<int>(5.5 - magnitude);
        ++judged;
        right += isStar(Pixel(p.x + radius - 1, p.y)) && isStar(Pixel(p.x - radius + 1, p.y)) &&
                         !isStar(Pixel(p.x + radius + 2, p.y)) && !isStar(Pixel(p.x - radius - 2, p.y))
                     ? 1
                     : 0;
    }
    ASSERT_GT(judged, 10);
    EXPECT_GE(right, judged * 8 / 10);
    EXPECT_EQ(StarsExamined(3), 174);
}

// A GPS satellite in use has red bars and yellow inner pixels, one not in use green ones; its signal is a
// bar at its left, half the signal high.
TEST_F(SkyViewTest, TheGpsSatellitesInViewAreMarkedByUse) {
    GpsReading reading;
    reading.prn[0] = 12;
    reading.azimuth[0] = 1.0;
    reading.elevation[0] = 0.5;
    reading.snr[0] = 40;
    reading.prn[1] = 14;
    reading.azimuth[1] = 4.0;
    reading.elevation[1] = 0.8;
    reading.satellitesUsed[2] = 12;
    SetGpsReading(reading);
    session_.gps.enabled = 1;
    DrawAt(SunAt(0.3));
    lumok::Pixel used;
    lumok::Pixel unused;
    ASSERT_TRUE(ProjectOnSkyPlot(plot_, {1.0, 0.5, 0.0, 0.0}, used));
    ASSERT_TRUE(ProjectOnSkyPlot(plot_, {4.0, 0.8, 0.0, 0.0}, unused));
    EXPECT_EQ(Pixel(used.x + 7, used.y), (Rgb{255, 0, 0}));
    EXPECT_EQ(Pixel(used.x, used.y - 7), (Rgb{255, 0, 0}));
    EXPECT_EQ(Pixel(used.x + 6, used.y), (Rgb{255, 255, 0}));
    EXPECT_EQ(Pixel(used.x - 10, used.y - 19), (Rgb{0, 0, 180}));  // the signal bar, 20 high
    EXPECT_NE(Pixel(used.x - 10, used.y - 22), (Rgb{0, 0, 180}));
    EXPECT_EQ(Pixel(unused.x - 7, unused.y + 1), (Rgb{100, 250, 160}));
    EXPECT_EQ(Pixel(unused.x + 1, unused.y + 7), (Rgb{100, 250, 100}));
    EXPECT_EQ(Pixel(unused.x, unused.y + 6), (Rgb{100, 250, 200}));
    session_.gps.enabled = 0;
    SetGpsReading(GpsReading{});
}

}  // namespace
}  // namespace lumok::test
