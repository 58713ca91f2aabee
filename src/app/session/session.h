#pragma once

#include <string>

#include "app/session/catalogue_file.h"
#include "app/session/frequency_lookup.h"
#include "app/session/pane_views.h"
#include "app/session/position_average.h"
#include "app/session/prediction_results.h"
#include "app/session/settings.h"
#include "app/session/tracking_state.h"
#include "elements/element_loader.h"
#include "elements/element_set.h"
#include "elements/satellite_catalogue.h"
#include "gps/gps_reader.h"
#include "gps/gps_reading.h"
#include "radio/pass_plan.h"
#include "radio/radio_control.h"
#include "sky/observer.h"

namespace lumok {

// Everything the window's program holds from start to end: what the user set, what the clock and the
// views share, the observer, the prediction's last results and the controls of the devices. The program's
// start owns one and hands it on by reference; a test builds a fresh one.
struct Session {
    Settings settings;
    SatelliteCatalogue catalogue;
    // Told after every load of the catalogue: a pick in progress ends.
    ElementLoadListener catalogueLoaded;
    CatalogueFile catalogueFile;  // where the catalogue's satellites came from, for keeping their selection
    TrackingState tracking;
    PaneViews panes;                // stored as "Pane_Views"
    ElementSet trackingWorkingSet;  // the current satellite's, as made current
    Observer observer = DefaultObserver();
    PredictionResults prediction;
    PositionAverage positionAverage;
    RadioControl radio;           // the radio and the rotator that follow the current satellite
    PassPlanner rotatorPlanner;   // the rotator's plan of the current satellite's next pass
    GpsReaderControl gps;         // the GPS reader and the reading it keeps current
    FrequencyLookup frequencies;  // the current satellite's radio frequencies as last looked up
    // A refused save was said: every later one of the run fails for the same reason.
    bool refusedSaveReported = false;
    // The folder of the prediction's last export, where the next export's dialog opens; for the run only.
    std::string predictionExportFolder;
};

}  // namespace lumok
