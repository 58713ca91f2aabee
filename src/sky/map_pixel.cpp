#include "sky/map_pixel.h"

#include "orbit/angles.h"
#include "timecal/integer_helpers.h"

namespace lumok {

bool MapPixel(GeodeticPoint& point, Pixel& pixel, int width, int height) {
    if (point.longitude > kPi) {
        point.longitude -= kTwoPi;
    }
    const double x = width * 0.5 + point.latitude * width / kPi;
    const double y = height * 0.5 + point.longitude * height / kTwoPi;
    if (!TruncatesToInteger(x) || !TruncatesToInteger(y)) {
        return false;
    }
    pixel.x = IntegerPart(x);
    pixel.y = IntegerPart(y);
    return true;
}

}  // namespace lumok
