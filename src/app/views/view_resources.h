#pragma once

#include "app/views/drawing_resources.h"
#include "app/views/skin_set.h"
#include "app/views/started_satellites.h"

namespace lumok {

// What every view draws with: the fonts and the skins, loaded once after the window is shown, and the
// satellites started for the repaints, kept from one to the next.
struct ViewResources {
    DrawingResources fonts;
    SkinSet skins;
    StartedSatellites satellites;
};

// Creates the two fonts, then loads the skins.
void LoadViewResources(ViewResources& resources);

}  // namespace lumok
