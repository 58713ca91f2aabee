#include "sky/map_pixel.h"

#include "orbit/angles.h"
#include "timecal/integer_helpers.h"

namespace lumok {

void MapPixel(GeodeticPoint& point, Pixel& pixel, int width, int height) {
    if (point.longitude > kPi) {
        point.longitude -= kTwoPi;
    }
    pixel.x = IntegerPart(width * 0.5 + point.latitude * width / kPi);
    pixel.y = IntegerPart(height * 0.5 + point.longitude * height / kTwoPi);
}

}  // namespace lumok
