#include "sky/flare_exclusions.h"

#include <algorithm>
#include <array>

namespace lumok {
namespace {

constexpr std::array<std::int32_t, 16> kFlareExclusions{24836, 24841, 24842, 24870, 24871, 24873, 24925, 24926,
                                                        24967, 25043, 25078, 25105, 25319, 25320, 25344, 25527};

}  // namespace

bool FlareExcluded(std::int32_t catnr) {
    return std::find(kFlareExclusions.begin(), kFlareExclusions.end(), catnr) != kFlareExclusions.end();
}

}  // namespace lumok
