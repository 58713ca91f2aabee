#pragma once

#include "app/views/view.h"

namespace lumok {

// The sky view (SkyView): the polar plot of the observer's sky at the clock's instant, drawn whole
// into the back buffer, layer over layer: the disc by the sun's height, the texts of the current
// satellite, the sun, the moon and Iridium flares, the stars at night, the sun, the planets, the moon
// with its phase, the selected satellites with the current one's track and flares, the GPS satellites,
// the elevation circles and the compass directions. A tap in the clock corner steps the clock's mode;
// a tap on a satellite makes it current.
void DrawSkyView();

class SkyView : public View {
public:
    void Enter(Session& session) override;
    void Tick(Session& session, const GpsReading& reading) override;
    void Draw(const Session& session) override;
    void KeyDown(Session& session, platform::Key key) override;
    bool InExitCorner(StylusPoint point) const override;
};

}  // namespace lumok
