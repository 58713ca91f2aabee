#pragma once

#include <cstdint>

namespace lumok {

// A point on the screen in client-area pixels.
struct Pixel {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

}  // namespace lumok
