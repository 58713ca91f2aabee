#include "sky/star_catalogue.h"

namespace lumok {

int StarsExamined(std::int16_t starsMag) {
    // Enough entries for every star brighter than the setting, except at 4, which stops at entry
    // 504 (V 3.97) and so leaves out entries 505 to 511 (V 3.97 to 3.99). Sirius, last, is
    // examined only at 5.
    if (starsMag <= 1) return 16;
    if (starsMag == 2) return 50;
    if (starsMag == 3) return 174;
    if (starsMag == 4) return 505;
    return kStarCount;
}

}  // namespace lumok
