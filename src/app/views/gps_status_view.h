#pragma once

#include "app/views/view.h"

namespace lumok {

// The GPS status page (GpsStatusView), drawn whole into the back buffer from a copy of the GPS reading
// taken under its lock, the reader's state, the session's position average and the device clock.
void DrawGpsStatus(const Session& session, const DrawingResources& fonts);

class GpsStatusView : public View {
public:
    using View::View;

    void Draw(const Session& session) override;
    bool InExitCorner(StylusPoint point) const override;
};

}  // namespace lumok
