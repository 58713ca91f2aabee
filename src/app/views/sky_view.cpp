#include "app/views/sky_view.h"

#include <fmt/core.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "app/session/file_name_rule.h"
#include "app/session/simulation_clock.h"
#include "app/session/tracking_state.h"
#include "app/views/drawing_resources.h"
#include "app/views/exit_mark.h"
#include "app/views/geostationary.h"
#include "app/views/planet_marks.h"
#include "app/views/plot_line.h"
#include "app/views/skin_set.h"
#include "app/views/sky_flare_search.h"
#include "app/views/sky_plot.h"
#include "app/views/started_satellites.h"
#include "app/views/stylus_pick.h"
#include "app/views/view_text.h"
#include "app/views/view_transformation.h"
#include "elements/satellite_catalogue.h"
#include "gps/gps_reader.h"
#include "gps/gps_reading.h"
#include "orbit/angles.h"
#include "platform/window/back_buffer.h"
#include "platform/window/bitmap.h"
#include "platform/window/main_window.h"
#include "platform/window/shapes.h"
#include "predict/report_lines.h"
#include "sky/catalogue_sky.h"
#include "sky/geodetic.h"
#include "sky/illumination.h"
#include "sky/iridium_flare.h"
#include "sky/magnitude_marker.h"
#include "sky/moon.h"
#include "sky/refraction.h"
#include "sky/star_catalogue.h"
#include "sky/star_look_angles.h"
#include "timecal/integer_helpers.h"
#include "timecal/julian_date.h"

// The sky view's picture, section by section, each drawn over the ones before:
//   Scene            what the sections hand on: the plot, the sun, night or day
//   Disc             the sky's disc coloured by the sun's height
//   Header           the clock's mode, the local time and date
//   Panels           the current satellite, the sun and the moon, the Iridium flare panel
//   Stars            the night sky with its constellation lines
//   Sun and planets  the sun's mark, the planetary theory's bodies
//   Moon             its disc with the phase
//   Satellites       the selected satellites, the current one's track and flare search
//   GPS satellites   the receiver's satellites in view
//   Grid             the elevation circles and the compass directions
//   Picture          the sections in order
//   Handlers         the turn, the clock corner and the picks

namespace lumok {
namespace {

using platform::Rect;
using platform::Rgb;
using platform::TextAlignment;

// ---- Scene ----

// What the sections hand on to the later ones.
struct SkyScene {
    const Session& session;
    ViewResources& resources;
    SkyPlot plot;
    Pixel sunPixel{};
    bool sunPlotted = false;
    LookAngles sunLook{};
    Vector sunPosition{};
    bool night = false;
    ModelFamily family = ModelFamily::sgp4;
};

platform::Pen OutlineOf(platform::Brush brush) { return {brush.colour, 1}; }

bool Above(const LookAngles& look) { return look.elevation > 0.0; }

// ---- Disc ----

void DrawSkyDisc(SkyScene& scene) {
    constexpr double kDayElevation = 0.06;  // rad; between 0 and this the sky is neither
    scene.sunPlotted =
        ProjectSun(scene.plot, scene.sunPixel, scene.sunLook, scene.session.tracking.currentTime, scene.sunPosition);
    const Rect disc{0, kSkyPlotTop, scene.plot.size, scene.plot.size + kSkyPlotTop};
    if (scene.sunLook.elevation >= kDayElevation) {
        platform::DrawEllipse(disc, kNavyBrush, kNavyPen);
    } else if (scene.sunLook.elevation <= 0.0) {
        platform::DrawEllipse(disc, kBlackBrush, kPurplePen);
        scene.night = true;
    }
}

// ---- Header ----

void DrawHeader(const TrackingState& tracking, const DrawingResources& fonts) {
    constexpr Rgb kHeaderColour{255, 200, 0};
    platform::FillRectangle({1, 1, 100, 26}, kLightBlueBrush);
    DrawViewText(ClockLabel(tracking.timeMode), {1, 1, 301, 26}, kHeaderColour, fonts.normal);
    const JulianDate local = tracking.currentTime + tracking.localOffset;
    int hour = 0;
    int minute = 0;
    int second = 0;
    TimeOfDayFromJulianDate(local, hour, minute, second);
    DrawViewText(fmt::format("{:2d}:{:02d}:{:02d},{:02d}", hour, minute, second, 0), {150, 1, 400, 31}, kHeaderColour,
                 fonts.large);
    int year = 0;
    int month = 0;
    int day = 0;
    CalendarFromJulianDate(local, year, month, day);
    DrawViewText(fmt::format("{:02d}.{:02d}.{:04d}", day, month, year), {300, 1, kFullScreenExitMark.left - 2, 31},
                 kHeaderColour, fonts.large, TextAlignment::right);
}

// ---- Panels ----

// What the panels show of the current satellite and the moon.
struct CurrentQuantities {
    SatelliteVisibilityState state{};
    double magnitude = kNoMagnitude;
    MoonPhaseValues moon{};
};

CurrentQuantities ComputeCurrentQuantities(const SkyScene& scene) {
    const TrackingState& tracking = scene.session.tracking;
    CurrentQuantities quantities;
    if (const ElementSet* entry = CatalogueEntry(scene.session.catalogue, tracking.currentSatellite)) {
        Observer site = scene.plot.observer;  // the visibility's parameter is not const
        quantities.magnitude = SatelliteVisibility(
            tracking.currentTime, scene.resources.satellites.Of(tracking.currentSatellite, *entry, scene.family), site,
            quantities.state);
    }
    quantities.moon = MoonPhase(tracking.currentTime);
    return quantities;
}

void DrawPanels(const SkyScene& scene, const CurrentQuantities& quantities) {
    const std::int32_t current = scene.session.tracking.currentSatellite;
    const SatelliteVisibilityState& state = quantities.state;
    const double magnitude = quantities.magnitude;
    const MoonPhaseValues& moon = quantities.moon;
    const platform::Font font = scene.resources.fonts.normal;

    const ElementSet& entry = scene.session.catalogue.entries[static_cast<std::size_t>(current)];
    DrawViewText(fmt::format("{} nr.{}", SatelliteDisplayName(entry.name), entry.catnr), {1, 29, 401, 49},
                 {255, 250, 0}, font);
    constexpr Rgb kLookColour{100, 189, 0};
    const LookAngles& look = state.look;
    DrawViewText(fmt::format("Azm. {:3.3f}° Elv. {:3.3f}° Range {:>6.1f}km", look.azimuth * kRadiansToDegrees,
                             look.elevation * kRadiansToDegrees, look.range),
                 {1, 48, 401, 68}, kLookColour, font);
    LookAngles apparent = look;
    ApparentElevation(apparent);
    DrawViewText(
        fmt::format("A. ref. {:1.3f}° Apar. Elv. {:2.3f}°", (apparent.elevation - look.elevation) * kRadiansToDegrees,
                    apparent.elevation * kRadiansToDegrees),
        {1, 67, 401, 87}, kLookColour, font);
    DrawViewText(fmt::format("Vel. {:3.3f}km/s", state.velocity.w), {1, 86, 401, 103}, kLookColour, font);
    GeodeticPoint point;
    PositionToGeodetic(scene.session.tracking.currentTime, state.position, point);
    DrawViewText(fmt::format("alt. {:>5.1f}km", point.altitude), {1, 105, 401, 122}, kLookColour, font);

    const Rect first{1, 525, 251, 540};
    const Rect second{1, 544, 251, 564};
    if (state.eclipsed) {
        DrawViewText("Sat eclipsed", first, kLookColour, font);
        DrawViewText(fmt::format("Depth {:3.2f}%", state.depth * 100.0), second, kLookColour, font);
    } else {
        DrawViewText(fmt::format("Ill. {:3.2f}%", state.illuminated), first, kLookColour, font);
        constexpr Rgb kMagnitudeColour{250, 200, 80};
        DrawViewText(magnitude < 90.0 ? fmt::format("Mag. {:2.1f}", magnitude) : std::string("Mag. not known."), second,
                     kMagnitudeColour, font);
    }

    constexpr Rgb kSunColour{250, 250, 0};
    DrawViewText("Sun", {1, 580, 251, 600}, kSunColour, font);
    DrawViewText(fmt::format("Azm: {:3.3f}", scene.sunLook.azimuth * kRadiansToDegrees), {1, 599, 251, 619}, kSunColour,
                 font);
    DrawViewText(fmt::format("Ele: {:3.3f}", scene.sunLook.elevation * kRadiansToDegrees), {1, 618, 251, 638},
                 kSunColour, font);

    constexpr Rgb kMoonColour{200, 200, 200};
    DrawViewText("Moon", {350, 560, 480, 580}, kMoonColour, font, TextAlignment::right);
    DrawViewText(fmt::format("Diameter {:2.3f}°", moon.moonDiameter), {350, 579, 480, 599}, kMoonColour, font,
                 TextAlignment::right);
    DrawViewText(fmt::format("Phase {:3.1f}%", moon.illuminatedFraction * 100.0), {350, 598, 480, 618}, kMoonColour,
                 font, TextAlignment::right);
    DrawViewText(fmt::format("Dist. {:>7.1f}km", moon.moonDistance), {350, 617, 480, 637}, kMoonColour, font,
                 TextAlignment::right);
}

void DrawIridiumPanel(const SkyScene& scene, const SatelliteVisibilityState& state) {
    if (!scene.session.tracking.iridiumMode) {
        return;
    }
    constexpr Rgb kColour{200, 200, 250};
    const platform::Font font = scene.resources.fonts.normal;
    auto line = [&](const std::string& text, int top) {
        DrawViewText(text, {320, top, 479, top + 20}, kColour, font, TextAlignment::right);
    };
    int top = 60;
    line("Iridium flares", top);
    double phaseAngle = 0.0;
    double flareAngle = 0.0;
    int antenna = 0;
    const double magnitude = IridiumFlare(scene.sunPosition, state.position, state.velocity, state.observerPosition,
                                          phaseAngle, flareAngle, antenna);
    if (magnitude == kNoFlare) {
        line("Min. flare", top += 20);
        line(fmt::format("angle {:2.3f}°", flareAngle * kRadiansToDegrees), top += 19);
    } else {
        line("Flare", top += 29);
        line(magnitude <= 0.0 ? fmt::format("{:3.1f} ({:2.3f}°)", magnitude, flareAngle * kRadiansToDegrees)
                              : fmt::format("+{:3.1f} ({:2.3f}°)", magnitude, flareAngle * kRadiansToDegrees),
             top += 19);
    }
    constexpr std::array<const char*, 3> kAntennas{"Front M.M.A.", "Left M.M.A.", "Right M.M.A."};
    if (antenna >= 1 && antenna <= 3) {
        line(kAntennas[static_cast<std::size_t>(antenna - 1)], top + 19);
    }
}

// ---- Stars ----

void DrawStars(const SkyScene& scene, std::array<ShownStar, kStarCount>& shown) {
    if (!scene.night) {
        return;
    }
    const Settings& settings = scene.session.settings;
    // The catalogue's stars of date, where the planets and the satellites are drawn.
    const CatalogueSky sky = CatalogueSkyAt(scene.session.tracking.currentTime, scene.session.observer);
    const int count = SelectShownStars(sky, settings.starsMag,
                                       settings.applyRefraction ? Refraction::applied : Refraction::none, shown);
    constexpr Rgb kLineColour{40, 120, 20};
    constexpr Rgb kFaintStarColour{250, 250, 250};
    constexpr double kBrightStar = 4.0;
    for (int i = 0; i < count; ++i) {
        const ShownStar& star = shown[static_cast<std::size_t>(i)];
        Pixel pixel;
        if (!ProjectOnSkyPlot(scene.plot, star.look, pixel)) {
            continue;
        }
        Pixel partner;
        if (star.hasLine && ProjectOnSkyPlot(scene.plot, star.partnerLook, partner)) {
            PlotLine(pixel, partner, kLineColour);
        }
        const double magnitude = starCatalogue[static_cast<std::size_t>(star.index)].magnitude;
        if (magnitude < kBrightStar) {
            FillCircle(pixel, IntegerPart(5.5 - magnitude), kWhiteBrush, kStarOutlinePen);
        } else {
            platform::SetPixel({pixel.x, pixel.y}, kFaintStarColour);
        }
    }
}

// ---- Sun and planets ----

void DrawSunMarker(const SkyScene& scene) {
    if (!scene.sunPlotted) {
        return;
    }
    if (Above(scene.sunLook)) {
        DrawSkinCentred(scene.resources.skins.sun, scene.sunPixel);
        return;
    }
    constexpr Rgb kBelowColour{255, 255, 0};
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            platform::SetPixel({scene.sunPixel.x + dx, scene.sunPixel.y + dy}, kBelowColour);
        }
    }
}

// The model comparison's red disc on the theory's sun, then the planets with their names.
void DrawPlanets(const SkyScene& scene) {
    const Settings& settings = scene.session.settings;
    const JulianDate time = scene.session.tracking.currentTime;
    Pixel pixel;
    LookAngles look;
    if (settings.modelComparison && ProjectPlanet(scene.plot, pixel, look, time, 0) && Above(look)) {
        FillCircle(pixel, 11, kRedBrush, kRedPen);
    }
    if (!settings.showPlanets) {
        return;
    }
    // The planetary theory's earth at this instant, for the bodies that follow.
    ProjectPlanet(scene.plot, pixel, look, time, 0);
    constexpr Rgb kNameColour{220, 140, 0};
    for (int body = 1; body <= 8; ++body) {
        const PlanetMark& planet = PlanetMarkOf(body);
        if (!ProjectPlanet(scene.plot, pixel, look, time, body) || !Above(look)) {
            continue;
        }
        DrawPlanetMark(pixel, body, OutlineOf(planet.brush));
        Rect label{pixel.x + 10, pixel.y + 3, pixel.x + 70, pixel.y + 16};
        if (label.right > 2 * scene.plot.radius) {
            label.left = pixel.x - 40;
            label.right = pixel.x + 20;
        }
        DrawViewText(planet.name, label, kNameColour, scene.resources.fonts.normal);
    }
}

// ---- Moon ----

// The dark disc, then of each row of the lit disc the part that the phase lights, from the left limb.
void DrawMoon(const SkyScene& scene) {
    const JulianDate time = scene.session.tracking.currentTime;
    LookAngles look;
    GeodeticPoint subLunar;
    MoonPosition(time - kMoonEpoch, scene.session.observer, look, subLunar);
    Pixel pixel;
    if (!Above(look) || !ProjectOnSkyPlot(scene.plot, look, pixel)) {
        return;
    }
    DrawSkinCentred(scene.resources.skins.moonDark, pixel);
    if (!scene.resources.skins.moon) {
        return;
    }
    // Each row is enlarged from itself alone, which the kept enlargement of the whole disc is not.
    const platform::Bitmap& lit = scene.resources.skins.moon->Picture();
    const double phase = MoonPhase(time).illuminatedFraction;
    const double k = 1.0 - std::cos(kPi * phase);
    const Pixel corner{pixel.x - lit.width / 2, pixel.y - lit.height / 2};
    for (int i = 0; i <= 14; ++i) {
        const double h = 14.0 * std::cos(std::asin(i / 14.0));
        const int left = IntegerPart(14.0 - h);
        const int width = IntegerPart(h * k);
        if (width <= 0) {
            continue;
        }
        for (const int row : {15 - i, 15 + i}) {
            platform::CopyBitmapTransparent(lit, {left, row, left + width, row + 1}, {corner.x + left, corner.y + row},
                                            kColourKey);
            if (i == 0) {
                break;
            }
        }
    }
}

// ---- Satellites ----

// The current satellite's track, one way from the clock's instant while the satellite stays up.
void DrawTrackHalf(const SkyScene& scene, const Propagator& satellite, Pixel start, double stepDays, Rgb eclipsedColour,
                   Rgb litColour) {
    constexpr int kTrackSteps = 150;
    Propagator running = satellite;
    running.Restart();
    Pixel previous = start;
    for (int step = 1; step <= kTrackSteps; ++step) {
        LookAngles look;
        Vector position;
        Pixel plotted;
        const JulianDate jd = scene.session.tracking.currentTime + step * stepDays;
        const bool propagated =
            SkyOf(running.ContinueTo(jd), scene.plot.observer, look, position, plotted, jd, scene.plot.settings);
        Pixel pixel;
        if (!propagated || !Above(look) || !ProjectOnSkyPlot(scene.plot, look, pixel)) {
            return;
        }
        double depth = 0.0;
        PlotLine(previous, pixel, SatelliteEclipsed(position, scene.sunPosition, depth) ? eclipsedColour : litColour);
        previous = pixel;
    }
}

// Each one drawn is kept for the picks.
void DrawSatellites(const SkyScene& scene, StylusPick& pick) {
    const TrackingState& tracking = scene.session.tracking;
    const SatelliteCatalogue& catalogue = scene.session.catalogue;
    const JulianDate time = tracking.currentTime;
    pick.ForgetPicture();
    for (std::int32_t index = 0; index < catalogue.count; ++index) {
        if (!IsSatelliteSelected(catalogue, index)) {
            continue;
        }
        LookAngles look;
        Vector position;
        Pixel plotted;
        const Propagator& satellite =
            scene.resources.satellites.Of(index, catalogue.entries[static_cast<std::size_t>(index)], scene.family);
        const ElementSet& working = satellite.WorkingSet();
        // A satellite whose propagation gives no orbit (decayed) is not drawn, whatever its look angles.
        const bool propagated =
            PropagateToSky(satellite, scene.plot.observer, look, position, plotted, time, scene.plot.settings);
        Pixel pixel;
        const bool drawn = propagated && Above(look) && ProjectOnSkyPlot(scene.plot, look, pixel);
        if (drawn) {
            pick.Drawn(index, working.catnr, pixel);
        }
        if (index != tracking.currentSatellite) {
            if (drawn) {
                DrawSkinCentred(working.catnr == 25544 ? scene.resources.skins.iss : scene.resources.skins.notSell,
                                pixel);
            }
            continue;
        }
        if (drawn) {
            DrawSkinCentred(scene.resources.skins.sat, pixel);
        }
        if (TurnsWithTheEarth(working, kSkyGeostationaryTolerance) || !std::isfinite(working.period)) {
            continue;
        }
        if (drawn) {
            constexpr double kLongPeriod = 500.0;  // minutes
            const double stepDays = 1.25e-6 * working.period * (working.period > kLongPeriod ? 2.0 : 1.0);
            DrawTrackHalf(scene, satellite, pixel, -stepDays, {0, 0, 150}, {100, 100, 80});
            DrawTrackHalf(scene, satellite, pixel, stepDays, {0, 0, 250}, {240, 240, 1});
        }
        if (tracking.iridiumMode && scene.session.settings.iridiumFlares) {
            DrawFlareSearch(scene.plot, satellite, time);
        }
    }
}

// ---- GPS satellites ----

// A mark of four bars and four inner pixels, the identifier and a signal bar.
void DrawGpsSatellites(const SkyScene& scene) {
    const GpsReaderControl& gps = scene.session.gps;
    if (gps.enabled != 1) {
        return;
    }
    const GpsReading reading = CopyGpsReading(gps.reading);
    for (std::size_t slot = 0; slot < kGpsSlotCount; ++slot) {
        LookAngles look;
        look.azimuth = reading.azimuth[slot];
        look.elevation = reading.elevation[slot];
        Pixel p;
        if (!Above(look) || !ProjectOnSkyPlot(scene.plot, look, p)) {
            continue;
        }
        const std::int16_t prn = reading.prn[slot];
        const bool used = SlotIsUsed(reading, slot);
        const Rgb beside = used ? Rgb{255, 0, 0} : Rgb{100, 250, 160};
        const Rgb aboveBelow = used ? Rgb{255, 0, 0} : Rgb{100, 250, 100};
        const Rgb inner = used ? Rgb{255, 255, 0} : Rgb{100, 250, 200};
        for (int d = -1; d <= 1; ++d) {
            platform::SetPixel({p.x - 7, p.y + d}, beside);
            platform::SetPixel({p.x + 7, p.y + d}, beside);
            platform::SetPixel({p.x + d, p.y - 7}, aboveBelow);
            platform::SetPixel({p.x + d, p.y + 7}, aboveBelow);
        }
        platform::SetPixel({p.x - 6, p.y}, inner);
        platform::SetPixel({p.x + 6, p.y}, inner);
        platform::SetPixel({p.x, p.y - 6}, inner);
        platform::SetPixel({p.x, p.y + 6}, inner);
        if (prn > 0) {
            DrawViewText(fmt::format("{}", prn), {p.x + 4, p.y + 7, p.x + 34, p.y + 22},
                         used ? Rgb{255, 250, 0} : Rgb{150, 150, 100}, scene.resources.fonts.normal);
        }
        const int snr = reading.snr[slot];
        if (snr > 1) {
            platform::FillRectangle({p.x - 11, p.y - snr / 2, p.x - 8, p.y}, kBlueBrush);
        }
    }
}

// ---- Grid ----

// 67.5, 45, 22.5 and 0 degrees of elevation.
void DrawElevationCircles(const SkyScene& scene) {
    constexpr Rgb kColour{150, 100, 255};
    const int r = scene.plot.radius;
    for (int degree = 0; degree < 360; ++degree) {
        const double a = degree * kDegreesToRadians;
        for (const double f : {0.25, 0.5, 0.75, 1.0}) {
            platform::SetPixel(
                {r + IntegerPart(std::cos(a) * r * f), r + kSkyPlotTop + IntegerPart(std::sin(a) * r * f)}, kColour);
        }
    }
}

void DrawDirections(const SkyScene& scene) {
    const Pixel centre{scene.plot.radius, scene.plot.radius + kSkyPlotTop};
    struct Direction {
        double azimuth;  // rad
        Rgb colour;
    };
    constexpr std::array<Direction, 4> kLines{{{0.0, {250, 30, 35}},
                                               {1.570796326794897, {160, 160, 255}},
                                               {3.1398473243378, {160, 160, 255}},
                                               {4.7106436511327, {160, 160, 255}}}};
    for (const Direction& line : kLines) {
        Pixel end;
        if (ProjectOnSkyPlot(scene.plot, {line.azimuth, 0.01, 0.0, 0.0}, end)) {
            PlotLine(centre, end, line.colour);
        }
    }
    struct Letter {
        const char* text;
        double azimuth;  // rad
        Rgb colour;
    };
    constexpr std::array<Letter, 4> kLetters{{{"N", 0.08, {200, 0, 0}},
                                              {"S", 3.2215926535898, {0, 200, 0}},
                                              {"E", 1.6507963267949, {0, 200, 0}},
                                              {"W", 4.7923889803847, {0, 200, 0}}}};
    for (const Letter& letter : kLetters) {
        Pixel corner;
        if (ProjectOnSkyPlot(scene.plot, {letter.azimuth, 0.1, 0.0, 0.0}, corner)) {
            DrawViewText(letter.text, {corner.x, corner.y, corner.x + 15, corner.y + 15}, letter.colour,
                         scene.resources.fonts.normal, TextAlignment::centre);
        }
    }
}

}  // namespace

// ---- Picture ----

void SkyView::Draw(const Session& session) {
    const platform::Size client = platform::MainWindowClientSize();
    SkyScene scene{.session = session,
                   .resources = resources_,
                   .plot = CurrentSkyPlot(turn_, session.settings, session.observer, client)};
    scene.family = session.settings.modelFamily;
    platform::FillRectangle({0, 0, client.width, client.height}, kPurpleBrush);
    DrawSkyDisc(scene);
    const CurrentQuantities current = ComputeCurrentQuantities(scene);
    DrawHeader(session.tracking, resources_.fonts);
    DrawPanels(scene, current);
    DrawIridiumPanel(scene, current.state);
    DrawStars(scene, shownStars_);
    DrawSunMarker(scene);
    DrawPlanets(scene);
    DrawMoon(scene);
    DrawSatellites(scene, pick_);
    DrawGpsSatellites(scene);
    DrawElevationCircles(scene);
    DrawDirections(scene);
    DrawExitMark(kFullScreenExitMark);
}

// ---- Handlers ----

namespace {

// The clock corner: the header's clock label.
bool InClockCorner(StylusPoint point) { return point.x > 1 && point.x < 100 && point.y > 1 && point.y < 50; }

// km/h: slower than this the course is no direction of travel.
constexpr double kCompassMinimumSpeed = 1.0;

}  // namespace

// A picture kept from an earlier visit no longer shows.
void SkyView::Enter(Session&) {
    ResetViewTransformation(turn_);
    pick_.ForgetPicture();
}

void SkyView::Tick(Session& session, const GpsReading& reading) {
    // The direction of travel points up.
    if (session.settings.autoCompass && session.gps.gpsTracking == 1 && reading.speed > kCompassMinimumSpeed) {
        SetCompassRotation(turn_, -reading.course * kDegreesToRadians);
    }
}

void SkyView::KeyDown(Session& session, platform::Key key) {
    const StylusPoint point = session.tracking.stylusPoint;
    if (key == platform::Key::left || key == platform::Key::right) {
        NavigateView(turn_, point.x, point.y,
                     key == platform::Key::left ? NavigationAction::turnLeft : NavigationAction::turnRight);
    }
}

void SkyView::StylusDown(Session& session, StylusPoint point) {
    if (!pick_.Press(session.tracking.pickResets)) {
        return;
    }
    if (InClockCorner(point)) {
        CycleTimeMode(session.tracking.timeMode);
    } else if (const std::optional<std::int32_t> picked = pick_.SatelliteNear(session.catalogue, point)) {
        session.tracking.currentSatellite = *picked;
    }
}

void SkyView::StylusUp(Session&, StylusPoint) { pick_.Release(); }

bool SkyView::InExitCorner(StylusPoint point) const { return InFullScreenExitCorner(point); }

}  // namespace lumok
