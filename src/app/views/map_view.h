#pragma once

#include "app/views/view.h"

namespace lumok {

// The world map's repaint at the tracking clock's instant: day and night along the terminator, the sun,
// the observer, the equator and the prime meridian, the moon, every selected satellite (a stylus tap
// near one makes it current) and the current satellite's footprint, ground track and name.
void DrawMapView();

class MapView : public View {
public:
    void Draw(const Session& session) override;
    bool InExitCorner(StylusPoint point) const override;
};

}  // namespace lumok
