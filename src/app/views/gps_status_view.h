#pragma once

namespace lumok {

// The GPS status page (GpsStatusView), drawn whole into the back buffer from a copy of the GPS reading
// taken under its lock, the reader's state, the position average and the device clock.
void DrawGpsStatus();

}  // namespace lumok
