#include "elements/satellite_catalogue.h"

namespace lumok {

SatelliteCatalogue catalogue;

}  // namespace lumok
