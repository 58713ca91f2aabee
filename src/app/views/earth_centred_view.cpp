// Sections:
//   Colours and sizes
//   The parts of the scene
//   The text panel
//   Drawing the view
//   The view object

#include "app/views/earth_centred_view.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/session/simulation_clock.h"
#include "app/views/drawing_resources.h"
#include "app/views/exit_mark.h"
#include "app/views/planet_marks.h"
#include "app/views/plot_line.h"
#include "app/views/scene_projection.h"
#include "app/views/skin_set.h"
#include "app/views/started_satellites.h"
#include "app/views/view_text.h"
#include "elements/satellite_catalogue.h"
#include "orbit/propagator.h"
#include "orbit/vector.h"
#include "platform/window/back_buffer.h"
#include "platform/window/main_window.h"
#include "platform/window/shapes.h"
#include "predict/report_lines.h"
#include "timecal/julian_date.h"

namespace lumok {

namespace {

// Section: Colours and sizes

using platform::Rgb;

constexpr double kAxisLength = 210.0;  // scene units
constexpr Rgb kAxisLetterColour{200, 130, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kMarkYellow{250, 250, 0};
constexpr Rgb kMarkRed{250, 0, 0};
constexpr Rgb kSunCentre{255, 255, 0};
constexpr Rgb kDotWhite{255, 255, 255};
constexpr Rgb kSunwardColour{250, 250, 0};
constexpr Rgb kObserverwardColour{0, 250, 0};
constexpr Rgb kMoonOrbitColour{255, 255, 255};
constexpr Rgb kPlanetNameColour{220, 140, 0};
constexpr Rgb kClockColour{200, 200, 200};
constexpr Rgb kPositionColour{0, 200, 0};
constexpr Rgb kAccelerationColour{10, 250, 10};
constexpr Rgb kDateColour{255, 200, 0};

constexpr double kLargeEarthPoints = 2.0;   // above this scale the earth's points are 2 by 2
constexpr double kSunDiscRadius = 50000.0;  // scene units, before the depth's share
constexpr double kMoonDiscRadius = 50.0;
constexpr double kDepthShare = 0.01;
constexpr double kDirectionMark = 30.0;      // pixels
constexpr double kLargestClockStep = 0.001;  // days
constexpr double kSecondsPerDay = 86400.0;

constexpr platform::Brush kEarthBrush{{100, 100, 250}};
constexpr platform::Brush kSunBrush{{255, 255, 25}};
constexpr platform::Brush kMoonBrush{{200, 200, 200}};

// Section: The parts of the scene

// What the repaint projects, and what with.
struct SceneView {
    const EarthCentredScene& scene;
    ViewResources& resources;
    TransformationMatrix m{};
    double scale = 1.0;
    double disc = 0.0;  // the earth's radius on the screen
    platform::Size client{};
};

bool Inside(Pixel p, platform::Size client) {
    return p.x >= 0 && p.x < client.width && p.y >= 0 && p.y < client.height;
}

// A disc about a point of the screen that may lie far outside it: one that misses the client area draws
// nothing, one that covers it fills it.
void DrawDisc(const ProjectedPoint& p, double radius, platform::Brush brush, platform::Pen pen, platform::Size client) {
    const double cx = client.width / 2 + std::trunc(p.a);
    const double cy = client.height / 2 + std::trunc(p.b);
    if (!(radius > 0.0) || !std::isfinite(cx) || !std::isfinite(cy) || cx + radius < 0.0 || cy + radius < 0.0 ||
        cx - radius > client.width || cy - radius > client.height) {
        return;
    }
    const double farthestX = std::max(cx, client.width - cx);
    const double farthestY = std::max(cy, client.height - cy);
    if (std::hypot(farthestX, farthestY) + pen.width < radius) {
        platform::FillRectangle({0, 0, client.width, client.height}, brush);
        return;
    }
    const int r = static_cast<int>(radius);
    const int x = static_cast<int>(cx);
    const int y = static_cast<int>(cy);
    platform::DrawEllipse({x - r, y - r, x + r, y + r}, brush, pen);
}

void DrawAxes(const SceneView& view) {
    struct Axis {
        Vector end;
        Rgb colour;
        std::string_view letter;
    };
    const Rgb green = kGreenPen.colour;
    // Each letter at its axis's positive end, where the satellites with a positive coordinate lie.
    const std::array<Axis, 6> axes{{{{kAxisLength, 0, 0, 0}, green, "x"},
                                    {{0, kAxisLength, 0, 0}, green, "y"},
                                    {{0, 0, kAxisLength, 0}, kRedPen.colour, "z"},
                                    {{-kAxisLength, 0, 0, 0}, green, ""},
                                    {{0, -kAxisLength, 0, 0}, green, ""},
                                    {{0, 0, -kAxisLength, 0}, green, ""}}};
    const Pixel centre{view.client.width / 2, view.client.height / 2};
    for (const Axis& axis : axes) {
        Pixel end;
        if (!ScenePixel(ProjectScenePoint(view.m, axis.end, SceneScaling::unscaled), view.client, end)) {
            continue;
        }
        PlotLine(centre, end, axis.colour);
        if (!axis.letter.empty()) {
            DrawViewText(axis.letter, {end.x + 3, end.y, end.x + 15, end.y + 15}, kAxisLetterColour,
                         view.resources.fonts.normal, platform::TextAlignment::centre);
        }
    }
}

void DrawEarth(const SceneView& view) {
    DrawDisc({}, view.disc, kEarthBrush, kBluePen, view.client);
    const EarthCentredScene& scene = view.scene;
    const int size = view.scale > kLargeEarthPoints ? 2 : 1;
    for (int i = kObserverSlot + 1; i < scene.earthPointCount; ++i) {
        const Vector& point = scene.earthPoints[static_cast<std::size_t>(i)];
        const ProjectedPoint p = ProjectScenePoint(view.m, point);
        Pixel pixel;
        if (!(p.depth > 0.0) || !ScenePixel(p, view.client, pixel)) {
            continue;
        }
        const Rgb colour = point.w == kGreenwichFlag ? kRed : kBlack;
        for (int dy = 0; dy < size; ++dy) {
            for (int dx = 0; dx < size; ++dx) {
                platform::SetPixel({pixel.x + dx, pixel.y + dy}, colour);
            }
        }
    }
}

void DrawPlanets(const SceneView& view) {
    for (int body = 1; body < kPlanetCount; ++body) {
        Pixel pixel;
        if (!ScenePixel(ProjectScenePoint(view.m, view.scene.planets[static_cast<std::size_t>(body)]), view.client,
                        pixel)) {
            continue;
        }
        DrawPlanetMark(pixel, body, kOrangePen);
        DrawViewText(PlanetMarkOf(body).name, {pixel.x + 10, pixel.y + 3, pixel.x + 70, pixel.y + 16},
                     kPlanetNameColour, view.resources.fonts.normal);
    }
}

void DrawObserver(const SceneView& view) {
    const ProjectedPoint p = ProjectScenePoint(view.m, view.scene.earthPoints[kObserverSlot]);
    Pixel pixel;
    if (!(p.depth > 0.0) || !ScenePixel(p, view.client, pixel) || !Inside(pixel, view.client)) {
        return;
    }
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            platform::SetPixel({pixel.x + dx, pixel.y + dy}, dx == 0 && dy == 0 ? kMarkRed : kMarkYellow);
        }
    }
}

void DrawSunAndMoon(const SceneView& view) {
    const bool zoomedOut = view.scale < kPlanetScale;
    const bool zoomedIn = view.scale > kPlanetScale;
    for (const int slot : {kSunSlot, kMoonSlot}) {
        const bool sun = slot == kSunSlot;
        const ProjectedPoint p = ProjectScenePoint(view.m, view.scene.bodies[static_cast<std::size_t>(slot)]);
        if (!InsideEarthDisc(p, view.disc)) {
            if (sun && zoomedOut) {
                DrawDisc(p, kSunDiscRadius * view.scale + kDepthShare * p.depth, kSunBrush, kYellowPen, view.client);
            } else if (!sun && zoomedIn) {
                DrawDisc(p, kMoonDiscRadius * view.scale + kDepthShare * p.depth, kMoonBrush, kGreyPen, view.client);
            }
            continue;
        }
        Pixel pixel;
        if (!(p.depth > 0.0) || !ScenePixel(p, view.client, pixel)) {
            continue;
        }
        if (sun) {
            DrawSkinCentred(view.resources.skins.sun, pixel);
            platform::SetPixel({pixel.x, pixel.y}, kSunCentre);
        } else if (zoomedIn) {
            DrawSkinCentred(view.resources.skins.moon, pixel);
        } else {
            platform::SetPixel({pixel.x, pixel.y}, kSunCentre);
        }
    }
}

// A 30-pixel mark from the satellite towards another point of the scene.
void DrawDirectionMark(Pixel from, const ProjectedPoint& satellite, const ProjectedPoint& towards, Rgb colour,
                       platform::Size client) {
    const double da = satellite.a - towards.a;
    const double db = satellite.b - towards.b;
    const double dd = satellite.depth - towards.depth;
    const double length = std::sqrt(da * da + db * db + dd * dd);
    if (!(length > 0.0) || !std::isfinite(length)) {
        return;
    }
    // Offsets from the centre, so that the mark starts exactly at the satellite's pixel.
    const ProjectedPoint end{from.x - client.width / 2 - kDirectionMark * da / length,
                             from.y - client.height / 2 - kDirectionMark * db / length, 0.0};
    Pixel to;
    if (ScenePixel(end, client, to)) {
        PlotLine(from, to, colour);
    }
}

void DrawSatellites(const SceneView& view, const SatelliteCatalogue& catalogue, std::int32_t currentSatellite) {
    const EarthCentredScene& scene = view.scene;
    const ProjectedPoint sun = ProjectScenePoint(view.m, scene.bodies[kSunSlot]);
    const ProjectedPoint observerPoint = ProjectScenePoint(view.m, scene.earthPoints[kObserverSlot]);
    // A load since the last scene update has no slots yet.
    const auto sceneSatellites = static_cast<std::int32_t>(scene.bodies.size()) - kFirstSatelliteSlot;
    for (std::int32_t i = 0; i < std::min(catalogue.count, sceneSatellites); ++i) {
        if (!IsSatelliteSelected(catalogue, i)) {
            continue;
        }
        const ProjectedPoint p =
            ProjectScenePoint(view.m, scene.bodies[static_cast<std::size_t>(kFirstSatelliteSlot + i)]);
        Pixel pixel;
        if (!ScenePixel(p, view.client, pixel)) {
            continue;
        }
        const bool inside = InsideEarthDisc(p, view.disc);
        const bool near = p.depth > 0.0;
        if (near) {
            DrawSkinCentred(view.resources.skins.notSell, pixel);
        } else if (!inside) {
            platform::SetPixel({pixel.x, pixel.y}, kDotWhite);
            platform::SetPixel({pixel.x + 1, pixel.y}, kDotWhite);
            platform::SetPixel({pixel.x, pixel.y + 1}, kDotWhite);
            platform::SetPixel({pixel.x + 1, pixel.y + 1}, kSunCentre);
        }
        if (i == currentSatellite && (!inside || near)) {
            DrawSkinCentred(view.resources.skins.sat, pixel);
            DrawDirectionMark(pixel, p, sun, kSunwardColour, view.client);
            DrawDirectionMark(pixel, p, observerPoint, kObserverwardColour, view.client);
        }
    }
}

void DrawSatelliteOrbit(const SceneView& view) {
    const OrbitPoints& orbit = view.scene.satelliteOrbit;
    for (int j = 0; j < kOrbitPoints; ++j) {
        const ProjectedPoint p = ProjectScenePoint(view.m, orbit[static_cast<std::size_t>(j)]);
        Pixel pixel;
        if (HiddenByEarth(p, view.disc) || !ScenePixel(p, view.client, pixel)) {
            continue;
        }
        const auto c = static_cast<std::uint8_t>(255 * j / kOrbitPoints);
        const std::uint8_t green = InsideEarthDisc(p, view.disc) ? 0 : 100;
        platform::SetPixel({pixel.x, pixel.y}, {static_cast<std::uint8_t>(255 - c), green, c});
    }
}

void DrawPoints(const SceneView& view, const OrbitPoints& points, Rgb colour) {
    for (const Vector& point : points) {
        Pixel pixel;
        if (ScenePixel(ProjectScenePoint(view.m, point), view.client, pixel) && Inside(pixel, view.client)) {
            platform::SetPixel({pixel.x, pixel.y}, colour);
        }
    }
}

void DrawPlanetOrbits(const SceneView& view) {
    for (int body = 0; body < kPlanetCount; ++body) {
        const auto shade = static_cast<std::uint8_t>(30 * body);
        DrawPoints(view, view.scene.planetOrbits[static_cast<std::size_t>(body)],
                   {static_cast<std::uint8_t>(255 - shade), shade, 0});
    }
}

// Section: The text panel

void DrawTextPanel(const SceneView& view, const Session& session, SpeedMemory& speedMemory) {
    const TrackingState& tracking = session.tracking;
    const platform::Font font = view.resources.fonts.normal;
    const int right = view.client.width;
    std::string label = tracking.timeMode == TimeMode::RealTime ? " " : "";
    label += ClockLabel(tracking.timeMode);
    DrawViewText(label, {1, 1, 151, 16}, kClockColour, font);

    const ModelFamily family = session.settings.modelFamily;
    const ElementSet* current = CatalogueEntry(session.catalogue, tracking.currentSatellite);
    Propagation propagation;
    if (current != nullptr) {
        propagation =
            view.resources.satellites.Of(tracking.currentSatellite, *current, family).At(tracking.currentTime);
    }
    const Vector& position = propagation.position;
    const Vector& velocity = propagation.velocity;
    const bool propagated = current != nullptr && propagation.Succeeded() && IsFinite(position) && IsFinite(velocity);
    // With no current entry, the name of the satellite last made current.
    const ElementSet& named = current != nullptr ? *current : session.trackingWorkingSet;
    DrawViewText(fmt::format("{}nr.{}", SatelliteDisplayName(named.name), named.catnr), {1, 41, 301, 56}, kClockColour,
                 font);
    if (propagated) {
        const auto line = [&](const std::string& text, int top, Rgb colour) {
            DrawViewText(text, {1, top, right, top + 15}, colour, font);
        };
        line("Position in ECI", 81, kPositionColour);
        line(fmt::format("x: {:>7.4f}km", position.x), 101, kPositionColour);
        line(fmt::format("y: {:>7.4f}km", position.y), 121, kPositionColour);
        line(fmt::format("z: {:>7.4f}km", position.z), 141, kPositionColour);
        line(fmt::format("r: {:>6.2f} km", position.w), 161, kPositionColour);
        line("Velocity:", 181, kPositionColour);
        line(fmt::format("{:>4.3f} km/s", velocity.w), 201, kPositionColour);
        line("Acceleration:", 221, kAccelerationColour);
        line(fmt::format("{:>4.4f} m/s²", ChangeOfSpeed(velocity.w, tracking.currentTime, speedMemory)), 241,
             kAccelerationColour);
    }

    const JulianDate local = tracking.currentTime + tracking.localOffset;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    if (TimeOfDayFromJulianDate(local, hour, minute, second) && CalendarFromJulianDate(local, year, month, day)) {
        // Both end left of the exit mark, the date at the screen's right edge; the boxes are the font's height.
        constexpr int kDateLeft = 330;
        DrawViewText(fmt::format("{:02d}:{:02d}:{:02d},{:02d}", hour, minute, second, 0), {100, 1, kDateLeft, 26},
                     kDateColour, view.resources.fonts.large, platform::TextAlignment::right);
        DrawViewText(fmt::format("{:02d}.{:02d}.{:4d}", day, month, year),
                     {kDateLeft, 1, kFullScreenExitMark.left - 2, 26}, kDateColour, view.resources.fonts.large,
                     platform::TextAlignment::right);
    }
}

}  // namespace

// Section: Drawing the view

double ChangeOfSpeed(double speed, JulianDate now, SpeedMemory& memory) {
    const double elapsed = now - memory.time;
    const double change = elapsed != 0.0 && std::fabs(elapsed) < kLargestClockStep
                              ? 1000.0 * (speed - memory.speed) / elapsed / kSecondsPerDay
                              : 0.0;
    memory.speed = speed;
    return change;
}

// Section: The view object

EarthCentredView::EarthCentredView(ViewResources& resources) : View(resources) { BuildEarthModel(scene_); }

void EarthCentredView::Enter(Session& session) {
    ResetViewTransformation(transformation_);
    contact_ = Contact::released;
    UpdateEarthCentredScene(scene_, transformation_.matrix[kViewScaleElement], session, resources_.satellites);
}

void EarthCentredView::Tick(Session& session, const GpsReading&) {
    UpdateEarthCentredScene(scene_, transformation_.matrix[kViewScaleElement], session, resources_.satellites);
}

void EarthCentredView::Draw(const Session& session) {
    const TransformationMatrix& m = transformation_.matrix;
    const SceneView view{
        scene_, resources_, m, m[kViewScaleElement], EarthDiscRadius(m), platform::MainWindowClientSize()};
    const bool planets = session.settings.showPlanets && view.scale < kPlanetScale;

    platform::FillRectangle({0, 0, view.client.width, view.client.height}, kBlackBrush);
    DrawAxes(view);
    DrawEarth(view);
    if (planets) {
        DrawPlanets(view);
    }
    DrawObserver(view);
    DrawSunAndMoon(view);
    // Zoomed out the satellites would all sit on the earth's centre.
    if (view.scale > kPlanetScale) {
        DrawSatellites(view, session.catalogue, session.tracking.currentSatellite);
    }
    DrawSatelliteOrbit(view);
    if (planets) {
        DrawPlanetOrbits(view);
    }
    DrawPoints(view, scene_.moonOrbit, kMoonOrbitColour);
    if (Picture() == ScenePicture::full) {
        DrawTextPanel(view, session, speedMemory_);
    }
    DrawExitMark(kFullScreenExitMark);
    speedMemory_.time = session.tracking.currentTime;
}

void EarthCentredView::KeyDown(Session& session, platform::Key key) {
    const StylusPoint point = session.tracking.stylusPoint;
    if (key == platform::Key::left || key == platform::Key::right) {
        NavigateView(transformation_, point.x, point.y,
                     key == platform::Key::left ? NavigationAction::scaleDown : NavigationAction::scaleUp);
        contact_ = Contact::pressed;
    }
}

void EarthCentredView::KeyUp(Session&, platform::Key key) {
    if (key == platform::Key::left || key == platform::Key::right) {
        contact_ = Contact::released;
    }
}

void EarthCentredView::StylusDown(Session&, StylusPoint point) {
    NavigateView(transformation_, point.x, point.y, NavigationAction::press);
    contact_ = Contact::pressed;
}

void EarthCentredView::StylusMove(Session&, StylusPoint point) {
    NavigateView(transformation_, point.x, point.y, NavigationAction::drag);
    contact_ = Contact::pressed;
}

void EarthCentredView::StylusUp(Session&, StylusPoint) { contact_ = Contact::released; }

bool EarthCentredView::InExitCorner(StylusPoint point) const { return InFullScreenExitCorner(point); }

ScenePicture EarthCentredView::Picture() const {
    return contact_ == Contact::pressed ? ScenePicture::quick : ScenePicture::full;
}

}  // namespace lumok
