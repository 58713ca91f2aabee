#include "gps/fix_mode.h"

namespace lumok {

bool TakeFixModeWord(FixModeSource& strongest, FixModeSource source) {
    if (source < strongest) {
        return false;
    }
    strongest = source;
    return true;
}

std::int32_t FixModeOfGgaQuality(int quality, bool withAltitude) {
    if (quality == 0) {
        return kNoFix;
    }
    return withAltitude ? kThreeDimensionalFix : kTwoDimensionalFix;
}

std::optional<std::int32_t> FixModeOfRmcStatus(char status) {
    if (status == 'A') {
        return kTwoDimensionalFix;
    }
    if (status == 'V') {
        return kNoFix;
    }
    return std::nullopt;
}

}  // namespace lumok
