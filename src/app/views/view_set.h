#pragma once

#include "app/session/session.h"
#include "app/session/tracking_state.h"
#include "app/views/earth_centred_view.h"
#include "app/views/gps_status_view.h"
#include "app/views/map_view.h"
#include "app/views/report_view.h"
#include "app/views/sky_view.h"
#include "app/views/view.h"

namespace lumok {

// The window's views, each keeping its own state (turn, zoom, picks) for the whole run.
class ViewSet {
public:
    // Nothing for StartUpView, which draws nothing.
    View* Of(ViewKind kind);

    ReportView& Report() { return report_; }
    EarthCentredView& EarthCentred() { return earthCentred_; }
    SkyView& Sky() { return sky_; }
    MapView& Map() { return map_; }
    ViewResources& Resources() { return resources_; }

private:
    ViewResources resources_;  // first: the views hold it
    ReportView report_{resources_};
    MapView map_{resources_};
    SkyView sky_{resources_};
    EarthCentredView earthCentred_{resources_};
    GpsStatusView gpsStatus_{resources_};
};

}  // namespace lumok
