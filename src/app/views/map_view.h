#pragma once

namespace lumok {

// The world map's repaint at the tracking clock's instant: day and night along the terminator, the sun,
// the observer, the equator and the prime meridian, the moon, every selected satellite (a stylus tap
// near one makes it current) and the current satellite's footprint, ground track and name.
void DrawMapView();

}  // namespace lumok
