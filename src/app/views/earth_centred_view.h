#pragma once

#include "app/views/earth_centred_scene.h"
#include "app/views/view.h"
#include "app/views/view_transformation.h"
#include "timecal/julian_date.h"

namespace lumok {

// Whether the repaint draws the text panel too; while the stylus or an arrow key drives the view it
// is left out.
enum class ScenePicture { quick, full };

// The speed and time of the last full repaint.
struct SpeedMemory {
    double speed = 0.0;     // km/s
    JulianDate time = 0.0;  // of every repaint, full or quick
};

// The change of speed (m/s per second) from the remembered speed to this one; 0 when no time has passed
// or the clock has jumped by 0.001 day or more. The speed is remembered.
double ChangeOfSpeed(double speed, JulianDate now, SpeedMemory& memory);

// The earth-centred view: the scene the tick computes, projected through the view's own turn and scale,
// and in the full picture the current satellite's position, speed and change of speed.
class EarthCentredView : public View {
public:
    explicit EarthCentredView(ViewResources& resources);

    // Turned back to the identity, released, and the scene computed for the first repaint.
    void Enter(Session& session) override;
    void Tick(Session& session, const GpsReading& reading) override;
    void Draw(const Session& session) override;
    // Left and right scale the view while they are held.
    void KeyDown(Session& session, platform::Key key) override;
    void KeyUp(Session& session, platform::Key key) override;
    // A press and a drag turn the view until the stylus is lifted.
    void StylusDown(Session& session, StylusPoint point) override;
    void StylusMove(Session& session, StylusPoint point) override;
    void StylusUp(Session& session, StylusPoint point) override;
    bool InExitCorner(StylusPoint point) const override;

    // What the next repaint draws.
    ScenePicture Picture() const;

    EarthCentredScene& Scene() { return scene_; }
    ViewTransformation& Transformation() { return transformation_; }

private:
    enum class Contact { released, pressed };

    EarthCentredScene scene_;
    ViewTransformation transformation_;
    SpeedMemory speedMemory_;
    Contact contact_ = Contact::released;
};

}  // namespace lumok
