// The views with a catalogue of thousands of generated sets, as today's groups hold: every view draws
// them, a satellite far past the first 400 is drawn where it is, and a tap picks it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "app/views/earth_centred_scene.h"
#include "app/views/earth_centred_view.h"
#include "app/views/map_view.h"
#include "app/views/scene_projection.h"
#include "app/views/sky_plot.h"
#include "app/views/sky_view.h"
#include "app_test_main_window_support.h"
#include "elements/element_loader.h"
#include "elements/satellite_catalogue.h"
#include "generated_catalogue.h"

namespace lumok::test {
namespace {

constexpr int kSets = 3000;
constexpr std::int32_t kPastTheFirst400 = 400;
constexpr JulianDate kNoon = 2461281.0;  // 2026 August 29, 12:00 UT: a day after the base sets' epochs

// Copies of the station and of a geostationary satellite, in turn, all selected.
class ManySatellitesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        StartWindow();
        ASSERT_EQ(LoadElementText(session_.catalogue,
                                  GeneratedCatalogueText(kIssAndGeostationarySets, kSets, GeneratedFormat::twoLine)),
                  kSets);
        std::ranges::fill(session_.catalogue.selected, 1);
    }

    // Only the satellites up to the entry stay selected and the entry is current, so that it is the last
    // one drawn: nothing drawn after it hides its mark.
    void MakeLastDrawn(std::int32_t entry) {
        for (std::int32_t i = entry + 1; i < kSets; ++i) {
            session_.catalogue.selected[static_cast<std::size_t>(i)] = 0;
        }
        session_.tracking.currentSatellite = entry;
    }

    // Where the sky plot shows each entry at the instant; nothing for those below the horizon.
    std::vector<std::optional<Pixel>> SkyPixels(JulianDate jd) {
        const SkyPlot plot =
            CurrentSkyPlot(views_.Sky().Turn(), session_.settings, session_.observer, platform::MainWindowClientSize());
        std::vector<std::optional<Pixel>> pixels;
        for (std::int32_t i = 0; i < kSets; ++i) {
            LookAngles look;
            Vector position;
            Pixel unused;
            Pixel plotted;
            const Propagator satellite(session_.catalogue.entries[static_cast<std::size_t>(i)], ModelFamily::sgp4);
            const bool up = PropagateToSky(satellite, session_.observer, look, position, unused, jd, plot.settings) &&
                            look.elevation > 0.0 && ProjectOnSkyPlot(plot, look, plotted);
            pixels.push_back(up ? std::optional<Pixel>(plotted) : std::nullopt);
        }
        return pixels;
    }

    std::vector<std::optional<Pixel>> MapPixels(JulianDate jd) const {
        std::vector<std::optional<Pixel>> pixels;
        for (std::int32_t i = 0; i < kSets; ++i) {
            pixels.push_back(MapPixelOf(session_.catalogue, i, jd));
        }
        return pixels;
    }

    const platform::Bitmap& CurrentMark() { return views_.Resources().skins.sat->Picture(); }
};

// The first drawn satellite past the first 400 that no satellite before it lies near (a tap takes the
// first one near it).
std::optional<std::int32_t> FirstPickable(const std::vector<std::optional<Pixel>>& pixels, std::int32_t nearDistance) {
    for (std::size_t entry = kPastTheFirst400; entry < pixels.size(); ++entry) {
        if (!pixels[entry]) {
            continue;
        }
        bool alone = true;
        for (std::size_t before = 0; before < entry && alone; ++before) {
            alone = !pixels[before] || std::abs(pixels[before]->x - pixels[entry]->x) >= nearDistance ||
                    std::abs(pixels[before]->y - pixels[entry]->y) >= nearDistance;
        }
        if (alone) {
            return static_cast<std::int32_t>(entry);
        }
    }
    return std::nullopt;
}

TEST_F(ManySatellitesTest, TheMapDrawsASatelliteFarPastTheFirst400WhereItIs) {
    const std::int32_t entry = kSets - 2;  // a copy of the station
    MakeLastDrawn(entry);
    const std::optional<Pixel> pixel = MapPixelOf(session_.catalogue, entry, kNoon);
    ASSERT_TRUE(pixel);
    ShowViewAt(kMapViewCommand, kNoon);
    // Its name and ground track start at the mark and cover some of it.
    EXPECT_GT(SkinMatches(CurrentMark(), *pixel), SkinPixels(CurrentMark()) * 6 / 10);
}

TEST_F(ManySatellitesTest, TheSkyDrawsASatelliteFarPastTheFirst400WhereItIs) {
    const std::vector<std::optional<Pixel>> pixels = SkyPixels(kNoon);
    std::optional<std::int32_t> highestUp;
    for (std::int32_t i = kPastTheFirst400; i < kSets; ++i) {
        if (pixels[static_cast<std::size_t>(i)]) {
            highestUp = i;
        }
    }
    ASSERT_TRUE(highestUp);
    MakeLastDrawn(*highestUp);
    ShowViewAt(kSkyViewCommand, kNoon);
    // Its track starts at the mark and covers some of it.
    EXPECT_GT(SkinMatches(CurrentMark(), *pixels[static_cast<std::size_t>(*highestUp)]),
              SkinPixels(CurrentMark()) * 6 / 10);
}

TEST_F(ManySatellitesTest, TheEarthCentredViewDrawsASatelliteFarPastTheFirst400WhereItIs) {
    ShowViewAt(kEarthViewCommand, kNoon);
    EarthCentredView& earth = views_.EarthCentred();
    const EarthCentredScene& scene = earth.Scene();
    ASSERT_EQ(scene.bodies.size(), static_cast<std::size_t>(kFirstSatelliteSlot + kSets));
    const TransformationMatrix& m = earth.Transformation().matrix;
    std::optional<std::int32_t> highestInFront;
    Pixel pixel;
    for (std::int32_t i = kPastTheFirst400; i < kSets; ++i) {
        const ProjectedPoint p = ProjectScenePoint(m, scene.bodies[static_cast<std::size_t>(kFirstSatelliteSlot + i)]);
        Pixel candidate;
        if (p.depth > 0.0 && ScenePixel(p, {480, 640}, candidate) && candidate.x >= 20 && candidate.x < 460 &&
            candidate.y >= 20 && candidate.y < 620) {
            highestInFront = i;
            pixel = candidate;
        }
    }
    ASSERT_TRUE(highestInFront);
    MakeLastDrawn(*highestInFront);
    platform::UpdateMainWindowNow();
    // Its orbit, drawn after it, passes through the mark.
    EXPECT_GT(SkinMatches(CurrentMark(), pixel), SkinPixels(CurrentMark()) * 8 / 10);
}

TEST_F(ManySatellitesTest, ATapOnTheMapPicksASatelliteFarPastTheFirst400) {
    const std::optional<std::int32_t> entry = FirstPickable(MapPixels(kNoon), kMapPickDistance);
    ASSERT_TRUE(entry);
    session_.tracking.currentSatellite = 0;
    ShowViewAt(kMapViewCommand, kNoon);
    const Pixel pixel = *MapPixelOf(session_.catalogue, *entry, kNoon);
    platform::SendMouse(platform::StylusPhase::down, {pixel.x, pixel.y});
    EXPECT_EQ(session_.tracking.currentSatellite, *entry);
    platform::SendMouse(platform::StylusPhase::up, {pixel.x, pixel.y});
}

TEST_F(ManySatellitesTest, ATapOnTheSkyPicksASatelliteFarPastTheFirst400) {
    const std::vector<std::optional<Pixel>> pixels = SkyPixels(kNoon);
    const std::optional<std::int32_t> entry = FirstPickable(pixels, kSkyPickDistance);
    ASSERT_TRUE(entry);
    session_.tracking.currentSatellite = 0;
    ShowViewAt(kSkyViewCommand, kNoon);
    const Pixel pixel = *pixels[static_cast<std::size_t>(*entry)];
    platform::SendMouse(platform::StylusPhase::down, {pixel.x, pixel.y});
    EXPECT_EQ(session_.tracking.currentSatellite, *entry);
    platform::SendMouse(platform::StylusPhase::up, {pixel.x, pixel.y});
}

}  // namespace
}  // namespace lumok::test
