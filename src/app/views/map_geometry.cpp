#include "app/views/map_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

#include "sky/footprint.h"
#include "sky/illumination.h"
#include "sky/map_pixel.h"
#include "sky/view_propagation.h"

namespace lumok {
namespace {

constexpr double kTerminatorBearingStep = 0.5;  // degrees
constexpr int kTerminatorFirstStep = -1;
// Rows each strip reaches past the span between its two points.
constexpr int kStripOverlap = 3;

constexpr std::int32_t kMapJump = 150;  // pixels

constexpr double kTrackSteps = 400.0;  // per period
constexpr int kTrackFirstStep = 2;
constexpr int kTrackSecondStep = 3;
constexpr int kTrackLastStep = 399;
constexpr double kLongPeriod = 600.0;  // minutes: the track steps are doubled above it
constexpr double kMinutesPerDay = 1440.0;

constexpr std::int32_t kLabelOffset = 5;
constexpr std::int32_t kLabelLeftLimit = 10;
constexpr std::int32_t kLabelRightLimit = 230;
constexpr std::int32_t kLabelRightShift = 10;
constexpr std::int32_t kLabelBottomLimit = 290;
constexpr std::int32_t kLabelBottomShift = 25;

// The footprint's formulas take the bearing from 0 up to 360 degrees: -0.5 would fall on the side of
// +0.5 and 360 away from 0.
Pixel TerminatorPixel(const GeodeticPoint& subSolarPoint, double bearing) {
    GeodeticPoint point = FootprintPoint(subSolarPoint, std::fmod(bearing + 360.0, 360.0));
    Pixel pixel;
    MapPixel(point, pixel, kTerminatorFrame.width, kTerminatorFrame.height);
    return pixel;
}

void AddStrip(TerminatorPicture& picture, int left, int top, int right, int bottom) {
    if (picture.stripCount < static_cast<int>(picture.strips.size())) {
        picture.strips[static_cast<std::size_t>(picture.stripCount++)] = {left, top, right, bottom};
    }
}

// The strip of one terminator step covers the rows between the previous point and this one, and a few
// beyond, so that successive strips overlap. Where the terminator leaves the map through its top or
// bottom edge and comes back through the other, each of the two points gets a strip to its own edge.
void AddStep(TerminatorPicture& picture, Pixel previous, Pixel point, int clientWidth) {
    const int top = std::min(previous.y, point.y);
    const int bottom = std::max(previous.y, point.y) + kStripOverlap;
    if (bottom - top <= kTerminatorFrame.height / 2) {
        AddStrip(picture, point.x, top, clientWidth, bottom);
        return;
    }
    for (const Pixel p : {previous, point}) {
        if (p.y < kTerminatorFrame.height / 2) {
            AddStrip(picture, p.x, 0, clientWidth, p.y + kStripOverlap);
        } else {
            AddStrip(picture, p.x, p.y, clientWidth, kTerminatorFrame.height);
        }
    }
}

}  // namespace

void ComputeTerminator(const GeodeticPoint& subSolarPoint, int clientWidth, TerminatorPicture& picture) {
    picture.northernDay = subSolarPoint.latitude > 0.0;
    picture.stripCount = 0;
    Pixel previous = TerminatorPixel(subSolarPoint, 0.0);
    for (int i = 0; i < kTerminatorSteps; ++i) {
        const Pixel p = TerminatorPixel(subSolarPoint, kTerminatorBearingStep * (kTerminatorFirstStep + i));
        AddStep(picture, previous, p, clientWidth);
        previous = p;
    }
}

bool JoinedOnMap(Pixel previous, Pixel next) {
    return std::abs(std::int64_t{next.x} - previous.x) < kMapJump &&
           std::abs(std::int64_t{next.y} - previous.y) < kMapJump && previous.x != 0 && previous.y != 0;
}

void ComputeFootprint(const GeodeticPoint& subPoint, platform::Size client,
                      std::array<Pixel, kFootprintPoints>& pixels) {
    for (int bearing = 0; bearing < kFootprintPoints; ++bearing) {
        GeodeticPoint point = FootprintPoint(subPoint, bearing);
        MapPixel(point, pixels[static_cast<std::size_t>(bearing)], client.width, client.height);
    }
}

int ComputeGroundTrack(const Propagator& satellite, JulianDate now, const Vector& sun, platform::Size client,
                       std::array<TrackPoint, kGroundTrackPoints>& track) {
    Propagator running = satellite;
    running.Restart();
    const double period = satellite.WorkingSet().period;
    const double step = period / kTrackSteps / kMinutesPerDay;
    const double laterStep = period > kLongPeriod ? 2.0 * step : step;
    int count = 0;
    for (int i = kTrackSecondStep - 1; i <= kTrackLastStep; ++i) {
        const bool first = i < kTrackSecondStep;
        const JulianDate jd = now + (first ? kTrackFirstStep * step : i * laterStep);
        GeodeticPoint point;
        Vector velocity;
        Vector position;
        TrackPoint& next = track[static_cast<std::size_t>(count)];
        if (!GroundOf(running.ContinueTo(jd), point, position, velocity, next.pixel, jd, client.width, client.height)) {
            break;
        }
        double depth = 0.0;
        next.eclipsed = SatelliteEclipsed(position, sun, depth);
        ++count;
    }
    return count;
}

Pixel MapLabelCorner(Pixel satellite) {
    Pixel corner = satellite;
    corner.x = corner.x - kLabelOffset < kLabelLeftLimit ? corner.x + kLabelOffset : corner.x - kLabelOffset;
    if (corner.x > kLabelRightLimit) {
        corner.x -= kLabelRightShift;
    }
    if (corner.y > kLabelBottomLimit) {
        corner.y -= kLabelBottomShift;
    }
    return corner;
}

}  // namespace lumok
