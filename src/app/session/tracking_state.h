#pragma once

#include <cstdint>

#include "elements/element_set.h"
#include "timecal/julian_date.h"

namespace lumok {

// How the simulation clock runs from tick to tick; the speeds count seconds per tick, not a ratio to
// real time.
enum class TimeMode : std::int16_t { RealTime = 0, Paused = 1, Speed1 = 2, Speed10 = 3, Speed30 = 4, Speed60 = 5 };

// The view that the repaint draws. StartUpView lasts from the window's creation to the first tick.
enum class ViewKind : std::int16_t {
    ReportView = 0,
    MapView = 1,
    SkyView = 2,
    EarthCentredView = 3,
    StartUpView = 4,
    GpsStatusView = 5,
};

// Client-area pixels.
struct StylusPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const StylusPoint&, const StylusPoint&) = default;
};

// What the views share from tick to tick; one instance, owned by the main window's thread. As the
// window's creation leaves it.
struct TrackingState {
    JulianDate currentTime = 0.0;  // UT; every view computes at this instant
    JulianDate pauseTime = 0.0;    // UT; held in Paused
    double localOffset = 0.0;      // days, local minus universal time, measured once at creation
    TimeMode timeMode = TimeMode::RealTime;
    ViewKind view = ViewKind::StartUpView;
    std::int32_t currentSatellite = 0;  // index into the catalogue; stored as "Sat_Display"
    StylusPoint stylusPoint{};          // the last stylus contact
    // One more after each load, Open and satellite step: a contact held across one may pick again.
    std::uint32_t pickResets = 0;
    // On while the loaded file holds Iridium satellites (set by the file-name rule): the views and the report
    // then look for flares (when the setting "flares" is on as well).
    bool iridiumMode = false;

    friend bool operator==(const TrackingState&, const TrackingState&) = default;
};

// The working set of the current satellite, as made current.

struct Session;

// The tracking state and its working set as the program's start leaves them.
void ResetTrackingState(Session& session);

}  // namespace lumok
