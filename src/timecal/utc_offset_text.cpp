#include "timecal/utc_offset_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lumok {

std::string UtcOffsetText(double localOffset) {
    const long minutes = std::lround(localOffset * 1440.0);
    const long magnitude = std::labs(minutes);
    char text[32];
    std::snprintf(text, sizeof text, "UTC%c%02ld:%02ld", minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return text;
}

}  // namespace lumok
