#include "platform/tick_count.h"

#include <chrono>

namespace lumok::platform {

std::uint32_t TickCountMs() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

}  // namespace lumok::platform
