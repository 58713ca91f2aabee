#pragma once

#include <cstddef>

#include "platform/window/bitmap.h"

namespace lumok::test {

// How many pixels two pictures differ in; more than either holds when their sizes differ.
inline int DifferingPixels(const platform::Bitmap& a, const platform::Bitmap& b) {
    if (a.width != b.width || a.height != b.height) {
        return a.width * a.height + 1;
    }
    int differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        differing += a.pixels[i] != b.pixels[i] ? 1 : 0;
    }
    return differing;
}

}  // namespace lumok::test
