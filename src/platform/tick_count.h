#pragma once

#include <cstdint>

namespace lumok::platform {

// Milliseconds of a monotonic clock; wraps like any 32-bit tick count.
std::uint32_t TickCountMs();

}  // namespace lumok::platform
