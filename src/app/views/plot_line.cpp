#include "app/views/plot_line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/window/back_buffer.h"

namespace lumok {
namespace {

struct StepRange {
    std::int64_t first = 0;
    std::int64_t last = -1;  // inclusive
};

// The steps i whose coordinate start + delta i / n can lie in [0, size): the exact coordinate then lies
// in (-1, size + 1), as truncation moves it by less than one pixel.
StepRange StepsInside(std::int64_t start, std::int64_t delta, std::int64_t n, int size, StepRange range) {
    if (delta == 0) {
        if (start < 0 || start >= size) {
            range.last = range.first - 1;
        }
        return range;
    }
    const double a = static_cast<double>(-1 - start) * static_cast<double>(n) / static_cast<double>(delta);
    const double b = static_cast<double>(size + 1 - start) * static_cast<double>(n) / static_cast<double>(delta);
    const double low = std::floor(std::min(a, b));
    const double high = std::ceil(std::max(a, b));
    range.first = std::max(range.first, static_cast<std::int64_t>(std::max(low, 0.0)));
    range.last = std::min(range.last, static_cast<std::int64_t>(std::min(high, static_cast<double>(n))));
    return range;
}

// delta i / n truncated toward zero; |delta| and i stay below 2^32, so the product fits unsigned.
std::int64_t Offset(std::int64_t delta, std::int64_t i, std::int64_t n) {
    const std::uint64_t magnitude =
        static_cast<std::uint64_t>(std::abs(delta)) * static_cast<std::uint64_t>(i) / static_cast<std::uint64_t>(n);
    return delta < 0 ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

}  // namespace

void PlotLine(Pixel from, Pixel to, platform::Rgb colour) {
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0) {
        return;
    }
    const platform::Size size = platform::BackBufferSize();
    StepRange steps{0, n - 1};
    steps = StepsInside(from.x, dx, n, size.width, steps);
    steps = StepsInside(from.y, dy, n, size.height, steps);
    for (std::int64_t i = steps.first; i <= steps.last; ++i) {
        const std::int64_t x = from.x + Offset(dx, i, n);
        const std::int64_t y = from.y + Offset(dy, i, n);
        platform::SetPixel({static_cast<int>(x), static_cast<int>(y)}, colour);
    }
}

}  // namespace lumok
