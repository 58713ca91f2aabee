// The earth-centred view drawn by the real window: the earth's disc, satellites in front of, behind and
// beside the earth, the far zoom with the planets, the quick picture and the change of speed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "app/session/settings.h"
#include "app/session/tracking_state.h"
#include "app/shell/commands.h"
#include "app/views/drawing_resources.h"
#include "app/views/earth_centred_scene.h"
#include "app/views/earth_centred_view.h"
#include "app/views/scene_projection.h"
#include "app/views/skin_set.h"
#include "app/views/view_transformation.h"
#include "app_test_main_window_support.h"
#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"
#include "elements_test_support.h"
#include "platform/window/back_buffer.h"
#include "timecal/julian_date.h"

namespace lumok::test {
namespace {

using platform::Rgb;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kEarthColour{100, 100, 250};
constexpr Rgb kGreenwichRed{255, 0, 0};
constexpr Rgb kDotWhite{255, 255, 255};
constexpr Rgb kDotYellow{255, 255, 0};
constexpr Rgb kSunColour{255, 255, 25};
constexpr Rgb kJupiterColour{255, 100, 50};

class EarthCentredViewTest : public MainWindowTest {
protected:
    void ShowEarth(JulianDate jd) { ShowViewAt(kEarthViewCommand, jd); }

    EarthCentredView& Earth() { return views_.EarthCentred(); }

    // One satellite, selected and not current, placed in the scene by hand.
    void PlaceSatellite(const Vector& point) {
        ASSERT_EQ(LoadElementText(session_.catalogue, Group("ISS (ZARYA)", kIssLine1, kIssLine2) +
                                                          Group("OTHER", WithCatalogueNumber(kIssLine1, 7),
                                                                WithCatalogueNumber(kIssLine2, 7))),
                  2);
        std::ranges::fill(session_.catalogue.selected, 0);
        session_.catalogue.selected[1] = 1;
        session_.tracking.currentSatellite = 0;
        ShowEarth(kNear);
        Earth().Scene().bodies[kFirstSatelliteSlot + 1] = point;
        platform::UpdateMainWindowNow();
    }

    static constexpr JulianDate kNear = 2461281.0;  // 2026 August 28, 12:00 UT
};

// At scale 1.0 the disc has a radius of 63 pixels: along four diagonals everything out to 60 pixels is
// the earth (its fill or its wire points) and from 66 pixels on it is the black of space.
TEST_F(EarthCentredViewTest, TheEarthsDiscHasARadiusOf63PixelsAtScaleOne) {
    StartWindow();
    ShowEarth(kNear);
    int earth = 0;
    int red = 0;
    for (const double angle : {0.5, 2.1, 3.7, 5.3}) {
        for (int r = 5; r <= 80; ++r) {
            const int x = 240 + static_cast<int>(r * std::cos(angle));
            const int y = 320 + static_cast<int>(r * std::sin(angle));
            const Rgb colour = PixelAt(x, y);
            if (r <= 60) {
                EXPECT_TRUE(colour == kEarthColour || colour == kBlack || colour == kGreenwichRed) << angle << " " << r;
                earth += colour == kEarthColour ? 1 : 0;
            } else if (r >= 67) {
                EXPECT_EQ(colour, kBlack) << angle << " " << r;
            }
        }
    }
    EXPECT_GT(earth, 150);
    for (int y = 257; y < 384; ++y) {
        for (int x = 177; x < 304; ++x) {
            red += PixelAt(x, y) == kGreenwichRed ? 1 : 0;
        }
    }
    EXPECT_GT(red, 10) << "the Greenwich meridian's points";
}

// A satellite 7000 km from the centre in front of the earth lies 70 pixels from the centre; behind the
// earth within its disc it is hidden, behind it but beside the disc it is a 2 by 2 dot.
TEST_F(EarthCentredViewTest, SatellitesInFrontOfBehindAndBesideTheEarth) {
    StartWindow();
    ASSERT_TRUE(views_.Resources().skins.notSell);
    const platform::Bitmap& icon = views_.Resources().skins.notSell->Picture();
    PlaceSatellite({70.0, 0.0, 1.0, 70.0});
    int matching = 0;
    int opaque = 0;
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            if (icon.At(x, y) != kColourKey) {
                ++opaque;
                matching += PixelAt(310 - icon.width / 2 + x, 320 - icon.height / 2 + y) == icon.At(x, y) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(matching, opaque);

    platform::SendKeyDown(platform::Key::enter);
    PlaceSatellite({40.0, -30.0, -20.0, 50.0});
    EXPECT_EQ(PixelAt(280, 350), kEarthColour);
    EXPECT_NE(PixelAt(281, 350), kDotWhite);

    platform::SendKeyDown(platform::Key::enter);
    PlaceSatellite({80.0, 30.0, -5.0, 85.0});
    EXPECT_EQ(PixelAt(320, 290), kDotWhite);
    EXPECT_EQ(PixelAt(321, 290), kDotWhite);
    EXPECT_EQ(PixelAt(320, 291), kDotWhite);
    EXPECT_EQ(PixelAt(321, 291), kDotYellow);
}

// Zoomed out below 0.001 with the planets on: the sun's disc and the planets appear, the satellites go.
// Each axis's letter stands at its positive end, the side where a satellite with a positive coordinate
// appears (the ISS at y = +6484 km beside "y"), and nothing of a letter at the negative end.
TEST_F(EarthCentredViewTest, EachAxisLetterStandsAtItsPositiveEnd) {
    StartWindow();
    ShowEarth(kNear);
    // Turned by a drag of twelve 3-degree steps each way, so that the z axis, seen end on at first, stands out
    // from the earth's disc.
    platform::SendMouse(platform::StylusPhase::down, {240, 320});
    for (int step = 1; step <= 12; ++step) {
        platform::SendMouse(platform::StylusPhase::move, {240 + 5 * step, 320 - 5 * step});
    }
    platform::SendMouse(platform::StylusPhase::up, {300, 260});
    platform::UpdateMainWindowNow();
    constexpr double kAxisLength = 210.0;  // scene units, drawn without the view's scale
    // The letters' orange, smoothed against the black of space; no other part of the picture has it.
    const auto letterPixels = [](Pixel end) {
        int count = 0;
        for (int y = end.y - 4; y < end.y + 20; ++y) {
            for (int x = end.x; x < end.x + 20; ++x) {
                const Rgb c = PixelAt(x, y);
                count += c.blue == 0 && c.green > 0 && c.red > c.green ? 1 : 0;
            }
        }
        return count;
    };
    const TransformationMatrix& m = Earth().Transformation().matrix;
    const auto end = [&m](const Vector& axis, double length) {
        Pixel pixel;
        EXPECT_TRUE(ScenePixel(
            ProjectScenePoint(m, {length * axis.x, length * axis.y, length * axis.z, 0.0}, SceneScaling::unscaled),
            {480, 640}, pixel));
        return pixel;
    };
    for (const Vector& axis : {Vector{1, 0, 0, 0}, Vector{0, 1, 0, 0}, Vector{0, 0, 1, 0}}) {
        const Pixel positive = end(axis, kAxisLength);
        const Pixel negative = end(axis, -kAxisLength);
        EXPECT_GT(letterPixels(positive), 5) << axis.x << axis.y << axis.z << " " << positive.x << "," << positive.y;
        EXPECT_EQ(letterPixels(negative), 0) << axis.x << axis.y << axis.z;
    }
}

TEST_F(EarthCentredViewTest, TheFarZoomShowsThePlanetsAndTheSunInsteadOfTheSatellites) {
    StartWindow();
    session_.settings.showPlanets = true;
    PlaceSatellite({70.0, 0.0, 1.0, 70.0});
    Earth().Transformation().matrix[kViewScaleElement] = 0.0001;
    platform::FireTimer(kTrackingTimerId);
    platform::UpdateMainWindowNow();
    const TransformationMatrix& m = Earth().Transformation().matrix;
    const EarthCentredScene& scene = Earth().Scene();
    Pixel sun;
    ASSERT_TRUE(ScenePixel(ProjectScenePoint(m, scene.bodies[kSunSlot]), {480, 640}, sun));
    EXPECT_EQ(PixelAt(sun.x, sun.y), kSunColour);
    ASSERT_TRUE(views_.Resources().skins.notSell);
    EXPECT_NE(PixelAt(240 + 2, 320 + 2), views_.Resources().skins.notSell->Picture().At(7 + 2, 7 + 2));
    // Some planet within the view: Mercury, Venus or Mars at this zoom.
    int planets = 0;
    for (int body = 1; body <= 3; ++body) {
        Pixel pixel;
        if (ScenePixel(ProjectScenePoint(m, scene.planets[static_cast<std::size_t>(body)]), {480, 640}, pixel) &&
            pixel.x >= 0 && pixel.x < 480 && pixel.y >= 0 && pixel.y < 640) {
            EXPECT_NE(PixelAt(pixel.x, pixel.y), kBlack) << body;
            ++planets;
        }
    }
    EXPECT_GT(planets, 0);
}

// While the stylus drives the view the text panel is left out; the tick, not the repaint, moves the scene.
TEST_F(EarthCentredViewTest, TheQuickPictureLeavesOutTheTextAndTheTickMovesTheScene) {
    StartWindow();
    ShowEarth(kNear);
    const platform::Rect panel{0, 0, 170, 260};
    bool text = false;
    for (int y = panel.top; y < panel.bottom && !text; ++y) {
        for (int x = panel.left; x < panel.right; ++x) {
            if (PixelAt(x, y) != kBlack && PixelAt(x, y) != Rgb{0, 255, 0}) {
                text = true;
                break;
            }
        }
    }
    EXPECT_TRUE(text);
    platform::SendTouch(platform::StylusPhase::down, {300, 400});
    platform::UpdateMainWindowNow();
    for (int y = panel.top; y < panel.bottom; ++y) {
        for (int x = panel.left; x < panel.right; ++x) {
            ASSERT_EQ(PixelAt(x, y), kBlack) << x << "," << y;
        }
    }

    const Vector moon = Earth().Scene().bodies[kMoonSlot];
    session_.tracking.pauseTime = kNear + 0.5;
    session_.tracking.currentTime = kNear + 0.5;
    platform::UpdateMainWindowNow();
    EXPECT_EQ(Earth().Scene().bodies[kMoonSlot].x, moon.x);
    platform::FireTimer(kTrackingTimerId);
    EXPECT_NE(Earth().Scene().bodies[kMoonSlot].x, moon.x);
}

// Dragging with the mouse turns the scene and draws the quick picture until the button is let go; the
// Left key zooms out the same way.
TEST_F(EarthCentredViewTest, AMouseDragTurnsTheSceneWithTheQuickPicture) {
    StartWindow();
    ShowEarth(kNear);
    const platform::Rect panel{0, 0, 170, 260};
    const auto panelIsBlack = [&panel] {
        for (int y = panel.top; y < panel.bottom; ++y) {
            for (int x = panel.left; x < panel.right; ++x) {
                if (PixelAt(x, y) != kBlack) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_FALSE(panelIsBlack());
    platform::SendMouse(platform::StylusPhase::down, {300, 400});
    platform::SendMouse(platform::StylusPhase::move, {300, 420});
    platform::UpdateMainWindowNow();
    EXPECT_NE(Earth().Transformation().matrix[6], 0.0) << "turned about the screen's horizontal axis";
    EXPECT_TRUE(panelIsBlack());
    platform::SendMouse(platform::StylusPhase::up, {300, 420});
    platform::UpdateMainWindowNow();
    EXPECT_FALSE(panelIsBlack());

    platform::SendKeyDown(platform::Key::left);
    platform::UpdateMainWindowNow();
    EXPECT_TRUE(panelIsBlack());
    EXPECT_EQ(PixelAt(240 + 60, 320 + 10), kBlack) << "the earth's disc is smaller";
    platform::SendKeyUp(platform::Key::left);
    platform::UpdateMainWindowNow();
    EXPECT_FALSE(panelIsBlack());
}

// A press alone, without a drag, gives the quick picture, and the release brings the full one back, for
// the stylus and for either arrow key; the view's own state, whatever the repaint.
TEST_F(EarthCentredViewTest, APressGivesTheQuickPictureAndTheReleaseTheFullOne) {
    StartWindow();
    ShowEarth(kNear);
    const auto panelHasText = [] {
        for (int y = 0; y < 260; ++y) {
            for (int x = 0; x < 170; ++x) {
                if (PixelAt(x, y) != kBlack && PixelAt(x, y) != Rgb{0, 255, 0}) {
                    return true;
                }
            }
        }
        return false;
    };
    struct Case {
        const char* what;
        void (*press)();
        void (*release)();
    };
    for (const Case& c : {Case{"a touch",
                               [] {
                                   platform::SendTouch(platform::StylusPhase::down, {300, 400});
                               },
                               [] {
                                   platform::SendTouch(platform::StylusPhase::up, {300, 400});
                               }},
                          Case{"the mouse",
                               [] {
                                   platform::SendMouse(platform::StylusPhase::down, {100, 500});
                               },
                               [] {
                                   platform::SendMouse(platform::StylusPhase::up, {100, 500});
                               }},
                          Case{"Left", [] { platform::SendKeyDown(platform::Key::left); },
                               [] { platform::SendKeyUp(platform::Key::left); }},
                          Case{"Right", [] { platform::SendKeyDown(platform::Key::right); },
                               [] { platform::SendKeyUp(platform::Key::right); }}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(panelHasText());
        c.press();
        EXPECT_EQ(Earth().Picture(), ScenePicture::quick);
        platform::UpdateMainWindowNow();
        EXPECT_FALSE(panelHasText());
        platform::UpdateMainWindowNow();
        EXPECT_FALSE(panelHasText()) << "still held at the next repaint";
        c.release();
        EXPECT_EQ(Earth().Picture(), ScenePicture::full);
        platform::UpdateMainWindowNow();
        EXPECT_TRUE(panelHasText());
    }
}

// The change of speed in m/s per second since the last full repaint; 0 when the clock stands (Paused)
// or has jumped by more than 0.001 day.
TEST(ChangeOfSpeed, IsZeroWhenTheClockStandsOrJumps) {
    struct Case {
        const char* what;
        double elapsed;  // days
        double change;   // km/s
        double expected;
    };
    for (const Case& c : {Case{"one second", 1.0 / 86400.0, 0.001, 1.0},
                          Case{"ten seconds", 10.0 / 86400.0, -0.02, -2.0}, Case{"paused", 0.0, 0.5, 0.0},
                          Case{"a jump", 0.0011, 0.001, 0.0}, Case{"a jump back", -0.0011, 0.001, 0.0}}) {
        SpeedMemory memory{7.5, 2461281.0};
        EXPECT_NEAR(ChangeOfSpeed(7.5 + c.change, memory.time + c.elapsed, memory), c.expected, 1e-4) << c.what;
        EXPECT_EQ(memory.speed, 7.5 + c.change) << c.what;
    }
}

}  // namespace
}  // namespace lumok::test
