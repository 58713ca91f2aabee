#include "app/views/map_view.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "app/views/drawing_resources.h"
#include "app/views/exit_mark.h"
#include "app/views/geostationary.h"
#include "app/views/plot_line.h"
#include "app/views/skin_set.h"
#include "app/views/started_satellites.h"
#include "app/views/view_text.h"
#include "elements/satellite_catalogue.h"
#include "platform/window/back_buffer.h"
#include "platform/window/bitmap.h"
#include "platform/window/main_window.h"
#include "platform/window/shapes.h"
#include "predict/report_lines.h"
#include "sky/map_pixel.h"
#include "sky/moon.h"
#include "sky/observer.h"
#include "sky/sun.h"
#include "sky/view_propagation.h"

namespace lumok {
namespace {

constexpr platform::Rgb kAxisColour{200, 0, 25};
constexpr platform::Rgb kFootprintColour{0, 250, 0};
constexpr platform::Rgb kEclipsedTrackColour{50, 50, 220};
constexpr platform::Rgb kLitTrackColour{250, 250, 0};
constexpr platform::Rgb kLabelColour{255, 100, 0};
constexpr int kLabelWidth = 150;
constexpr int kLabelHeight = 13;
constexpr std::int32_t kIssCatalogueNumber = 25544;

// Where a skin is missing, the map below it is black rather than the last picture.
void DrawDayAndNight(const SkinSet& skins, const GeodeticPoint& subSolarPoint, platform::Size client,
                     TerminatorPicture& picture) {
    ComputeTerminator(subSolarPoint, client.width, picture);
    const std::optional<platform::KeptBitmap>& base = picture.northernDay ? skins.night : skins.day;
    const std::optional<platform::KeptBitmap>& beyond = picture.northernDay ? skins.day : skins.night;
    if (base) {
        platform::CopyBitmap(*base, platform::BitmapBounds(*base), {0, 0});
    } else {
        platform::FillRectangle({0, 0, client.width, client.height}, kBlackBrush);
    }
    if (!beyond) {
        return;
    }
    for (int i = 0; i < picture.stripCount; ++i) {
        const platform::Rect& strip = picture.strips[static_cast<std::size_t>(i)];
        platform::CopyBitmap(*beyond, strip, {strip.left, strip.top});
    }
}

void DrawEquatorAndPrimeMeridian(platform::Size client) {
    for (int y = 0; y < client.height; ++y) {
        platform::SetPixel({client.width / 2, y}, kAxisColour);
    }
    for (int x = 0; x < client.width; ++x) {
        platform::SetPixel({x, client.height / 2}, kAxisColour);
    }
}

// A copy, as the map's projection reduces the longitude it is given.
void DrawOnMap(const std::optional<platform::KeptBitmap>& skin, GeodeticPoint point, platform::Size client) {
    Pixel pixel;
    if (MapPixel(point, pixel, client.width, client.height)) {
        DrawSkinCentred(skin, pixel);
    }
}

void DrawFootprint(const GeodeticPoint& subPoint, platform::Size client) {
    std::array<Pixel, kFootprintPoints> pixels;
    ComputeFootprint(subPoint, client, pixels);
    for (std::size_t bearing = 1; bearing < pixels.size(); ++bearing) {
        if (JoinedOnMap(pixels[bearing - 1], pixels[bearing])) {
            PlotLine(pixels[bearing - 1], pixels[bearing], kFootprintColour);
        }
    }
}

void DrawGroundTrack(const Propagator& satellite, JulianDate now, const Vector& sun, platform::Size client) {
    std::array<TrackPoint, kGroundTrackPoints> track;
    const int count = ComputeGroundTrack(satellite, now, sun, client, track);
    for (std::size_t i = 1; i < static_cast<std::size_t>(count); ++i) {
        if (JoinedOnMap(track[i - 1].pixel, track[i].pixel)) {
            PlotLine(track[i - 1].pixel, track[i].pixel, track[i].eclipsed ? kEclipsedTrackColour : kLitTrackColour);
        }
    }
}

void DrawLabel(const DrawingResources& fonts, const ElementSet& satellite, Pixel pixel) {
    const Pixel corner = MapLabelCorner(pixel);
    DrawViewText(SatelliteDisplayName(satellite.name),
                 {corner.x, corner.y, corner.x + kLabelWidth, corner.y + kLabelHeight}, kLabelColour, fonts.normal);
}

// A satellite whose propagation fails, or gives no place on the map, is left out; each one drawn is
// kept for the picks.
void DrawSatellites(const Session& session, ViewResources& resources, const Vector& sun, platform::Size client,
                    StylusPick& pick) {
    const TrackingState& tracking = session.tracking;
    const SatelliteCatalogue& catalogue = session.catalogue;
    const ModelFamily family = session.settings.modelFamily;
    pick.ForgetPicture();
    for (std::int32_t i = 0; i < catalogue.count; ++i) {
        if (!IsSatelliteSelected(catalogue, i)) {
            continue;
        }
        GeodeticPoint point;
        Vector position;
        Vector velocity;
        Pixel pixel;
        const Propagator& satellite =
            resources.satellites.Of(i, catalogue.entries[static_cast<std::size_t>(i)], family);
        if (!PropagateToGround(satellite, point, position, velocity, pixel, tracking.currentTime, client.width,
                               client.height)) {
            continue;
        }
        const ElementSet& working = satellite.WorkingSet();
        DrawSkinCentred(working.catnr == kIssCatalogueNumber ? resources.skins.iss : resources.skins.notSell, pixel);
        pick.Drawn(i, working.catnr, pixel);
        if (i != tracking.currentSatellite) {
            continue;
        }
        DrawSkinCentred(resources.skins.sat, pixel);
        DrawFootprint(point, client);
        if (!TurnsWithTheEarth(working, kMapGeostationaryTolerance)) {
            DrawGroundTrack(satellite, tracking.currentTime, sun, client);
        }
        DrawLabel(resources.fonts, working, pixel);
    }
}

}  // namespace

void MapView::Draw(const Session& session) {
    const platform::Size client = platform::MainWindowClientSize();
    const JulianDate now = session.tracking.currentTime;
    GeodeticPoint subSolarPoint;
    SubSolarPoint(now, subSolarPoint);
    Vector sun;
    SunPosition(now, sun);
    DrawDayAndNight(resources_.skins, subSolarPoint, client, terminator_);
    DrawOnMap(resources_.skins.sun, subSolarPoint, client);
    DrawOnMap(resources_.skins.crossHair, session.observer, client);
    DrawEquatorAndPrimeMeridian(client);
    GeodeticPoint subLunarPoint;
    SubLunarPoint(now, subLunarPoint);
    DrawOnMap(resources_.skins.moon, subLunarPoint, client);
    DrawSatellites(session, resources_, sun, client, pick_);
    DrawExitMark(kMapExitMark);
}

// A picture kept from an earlier visit no longer shows.
void MapView::Enter(Session&) { pick_.ForgetPicture(); }

// A press in the exit corner only leaves the view.
void MapView::StylusDown(Session& session, StylusPoint point) {
    if (!pick_.Press(session.tracking.pickResets) || InExitCorner(point)) {
        return;
    }
    if (const std::optional<std::int32_t> picked = pick_.SatelliteNear(session.catalogue, point)) {
        session.tracking.currentSatellite = *picked;
    }
}

void MapView::StylusUp(Session&, StylusPoint) { pick_.Release(); }

// The bottom right: the map fills the top corners.
bool MapView::InExitCorner(StylusPoint point) const { return point.x > 460 && point.y > 620; }

}  // namespace lumok
