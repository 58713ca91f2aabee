#pragma once

#include <cstdint>

namespace lumok {

// True for the Iridium satellites that flare prediction leaves out.
bool FlareExcluded(std::int32_t catnr);

}  // namespace lumok
