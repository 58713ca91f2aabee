#pragma once

#include "elements/element_set.h"

namespace lumok {

// The block that a deep-space model shares with the deep-space routine; each calling
// model keeps its own. Fields eqsq to xnodp are filled before initialisation,
// xll to t before every secular and periodic call.
struct DeepSpaceArguments {
    double eqsq = 0.0;
    double siniq = 0.0;
    double cosiq = 0.0;
    double rteqsq = 0.0;
    double ao = 0.0;
    double cosq2 = 0.0;
    double sinomo = 0.0;
    double cosomo = 0.0;
    double bsq = 0.0;
    double xlldot = 0.0;
    double omgdt = 0.0;
    double xnodot = 0.0;
    double xnodp = 0.0;
    double xll = 0.0;
    double omgasm = 0.0;
    double xnodes = 0.0;
    double em = 0.0;
    double xinc = 0.0;
    double xn = 0.0;
    double t = 0.0;
    double ds50 = 0.0;  // written by the initialisation
};

enum class DeepSpaceEntry { initialise = 1, secular = 2, periodics = 3 };

// Lunar-solar perturbations and geopotential resonance (the report's DPINIT, DPSEC, DPPER).
void DeepSpace(DeepSpaceEntry entry, const ElementSet& working, DeepSpaceArguments& block);

// Clears the five deep-space flags; called by ResetModelState.
void ResetDeepSpaceFlags();

}  // namespace lumok
