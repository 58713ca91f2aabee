// The program's one session and the names its parts were known by before the session held them. Each goes
// as its last user takes the session by reference.
#include "app/devices/radio_tracking.h"
#include "app/session/observer_in_use.h"
#include "app/session/session.h"

namespace lumok {

Session programSession;

Settings& settings = programSession.settings;
TrackingState& trackingState = programSession.tracking;
ElementSet& trackingWorkingSet = programSession.trackingWorkingSet;
Observer& observer = programSession.observer;
PredictionResults& predictionResults = programSession.prediction;
PositionAverage& positionAverage = programSession.positionAverage;
RadioControl& radioControl = programSession.radio;
PassPlanner& rotatorPlanner = programSession.rotatorPlanner;
SatelliteCatalogue& catalogue = programSession.catalogue;
GpsReaderControl& gpsReaderControl = programSession.gps;
SharedGpsReading& gpsReading = programSession.gps.reading;

}  // namespace lumok
