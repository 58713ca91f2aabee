#include "elements/empty_entry.h"

#include "elements/element_parser.h"

namespace lumok {

void InstallEmptyEntry(SatelliteCatalogue& catalogue) {
    ParseElementSet(catalogue, "No satellite ", "1 00000U 00000A   00000.00000000  .00000000  00000-0  00000-3 0  0000",
                    "2 00000  00.0000  00.0000 0000000 000.0000 000.0000 00.00000000000000", 0);
}

}  // namespace lumok
