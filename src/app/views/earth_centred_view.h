#pragma once

#include "app/views/view.h"

#include "timecal/julian_date.h"

namespace lumok {

// Whether the repaint draws the text panel too; while the stylus or an arrow key drives the view it
// is left out.
enum class ScenePicture { quick, full };

// The earth-centred view's repaint: the scene the tick computed last, projected through the view
// transformation, and in the full picture the current satellite's position, speed and change of speed.
void DrawEarthCentredView(ScenePicture picture);

class EarthCentredView : public View {
public:
    void Enter(Session& session) override;
    void Tick(Session& session, const GpsReading& reading) override;
    void Draw(const Session& session) override;
    void KeyDown(Session& session, platform::Key key) override;
    void StylusDown(Session& session, StylusPoint point) override;
    void StylusMove(Session& session, StylusPoint point) override;
    bool InExitCorner(StylusPoint point) const override;
};

// The speed and time of the last full repaint, kept for the whole run.
struct SpeedMemory {
    double speed = 0.0;       // km/s
    JulianDate time = 0.0;    // of every repaint, full or quick
};

extern SpeedMemory speedMemory;

// The change of speed (m/s per second) from the remembered speed to this one; 0 when no time has passed
// or the clock has jumped by 0.001 day or more. The speed is remembered.
double ChangeOfSpeed(double speed, JulianDate now, SpeedMemory& memory);

}  // namespace lumok
