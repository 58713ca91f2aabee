#pragma once

#include <array>
#include <cstdint>

#include "elements/element_set.h"
#include "orbit/propagator.h"
#include "orbit/vector.h"
#include "platform/window/drawing_types.h"
#include "sky/observer.h"
#include "sky/pixel.h"
#include "timecal/julian_date.h"

// Where the world map's pieces fall, in client pixels: the terminator's strips, the current
// satellite's footprint and ground track, and its label.
namespace lumok {

// The skins are maps of this size, so the terminator is always worked out for it.
inline constexpr platform::Size kTerminatorFrame{480, 640};

// Bearings -0.5 to 360 degrees in half-degree steps.
inline constexpr int kTerminatorSteps = 722;

// Day and night: the map starts as one skin, and beyond the terminator, from each step between two of
// its points towards the northern (right) edge, a strip is copied from the other.
struct TerminatorPicture {
    // The sun north of the equator: the map starts as night and the strips are day.
    bool northernDay = false;
    // One for each step, and one more for each crossing of the map's top and bottom edges.
    std::array<platform::Rect, kTerminatorSteps + 4> strips{};
    int stripCount = 0;
};

// The sun's footprint (its terminator) around the sub-solar point, for a client area of that width.
void ComputeTerminator(const GeodeticPoint& subSolarPoint, int clientWidth, TerminatorPicture& picture);

// Whether the map joins two successive points of a footprint or track: not across the map's edges
// (a jump of 150 pixels or more either way) and not from a point on the map's first row or column.
bool JoinedOnMap(Pixel previous, Pixel next);

inline constexpr int kFootprintPoints = 360;

// The footprint's pixels for the whole bearings 0 to 359 degrees around the sub-satellite point.
void ComputeFootprint(const GeodeticPoint& subPoint, platform::Size client,
                      std::array<Pixel, kFootprintPoints>& pixels);

// One point of the ground track.
struct TrackPoint {
    Pixel pixel{};
    bool eclipsed = false;
};

inline constexpr int kGroundTrackPoints = 398;

// The ground track ahead of now: the first point 2/400 of the period (minutes) on, from a fresh
// start, then i/400 periods for i from 3 to 399 (doubled for periods above 600 minutes), running on. Each
// point is eclipsed or not against the sun's position (km). The track ends at the first point that
// cannot be propagated or is no place on the map; the number of points is returned.
int ComputeGroundTrack(const Propagator& satellite, JulianDate now, const Vector& sun, platform::Size client,
                       std::array<TrackPoint, kGroundTrackPoints>& track);

// The top-left corner of the current satellite's name, from its pixel: beside it, kept off the left
// edge, and moved in from the right and from the bottom.
Pixel MapLabelCorner(Pixel satellite);

}  // namespace lumok
