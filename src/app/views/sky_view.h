#pragma once

#include <array>

#include "app/views/stylus_pick.h"
#include "app/views/view.h"
#include "app/views/view_transformation.h"
#include "sky/star_catalogue.h"
#include "sky/star_look_angles.h"

namespace lumok {

// A tap near a satellite of the sky view's picture, less than this many pixels away horizontally and
// vertically, makes it current.
inline constexpr std::int32_t kSkyPickDistance = 7;

// The sky view (SkyView): the polar plot of the observer's sky at the clock's instant, drawn whole
// into the back buffer: the disc by the sun's height, the texts of the current satellite, the sun, the
// moon and Iridium flares, the stars at night, the sun, the planets, the moon with its phase, the
// selected satellites with the current one's track and flares, the GPS satellites, the elevation
// circles and the compass directions. A press in the clock corner steps the clock's mode; a press on a
// satellite makes it current; the left and right keys and the GPS compass turn the plot.
class SkyView : public View {
public:
    using View::View;

    void Enter(Session& session) override;
    void Tick(Session& session, const GpsReading& reading) override;
    void Draw(const Session& session) override;
    void KeyDown(Session& session, platform::Key key) override;
    void StylusDown(Session& session, StylusPoint point) override;
    void StylusUp(Session& session, StylusPoint point) override;
    bool InExitCorner(StylusPoint point) const override;

    const ViewTransformation& Turn() const { return turn_; }

private:
    ViewTransformation turn_;
    StylusPick pick_{kSkyPickDistance};
    std::array<ShownStar, kStarCount> shownStars_{};  // too large for the stack
};

}  // namespace lumok
