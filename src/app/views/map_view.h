#pragma once

#include "app/views/map_geometry.h"
#include "app/views/stylus_pick.h"
#include "app/views/view.h"

namespace lumok {

// A press whose point lies less than this many pixels from a satellite's icon centre, horizontally and
// vertically, makes it current.
inline constexpr std::int32_t kMapPickDistance = 9;

// The sign of the map's exit corner, the bottom right.
inline constexpr platform::Rect kMapExitMark{466, 626, 476, 636};

// The world map at the tracking clock's instant: day and night along the terminator, the sun, the
// observer, the equator and the prime meridian, the moon, every selected satellite (a press near one
// makes it current) and the current satellite's footprint, ground track and name.
class MapView : public View {
public:
    using View::View;

    void Enter(Session& session) override;
    void Draw(const Session& session) override;
    void StylusDown(Session& session, StylusPoint point) override;
    void StylusUp(Session& session, StylusPoint point) override;
    bool InExitCorner(StylusPoint point) const override;

private:
    StylusPick pick_{kMapPickDistance};
    TerminatorPicture terminator_;  // too large for the stack
};

}  // namespace lumok
