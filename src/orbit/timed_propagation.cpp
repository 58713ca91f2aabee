#include "orbit/timed_propagation.h"

#include "platform/tick_count.h"

namespace lumok {

TimedPropagation TimedAt(const Propagator& satellite, JulianDate jd) {
    const std::uint32_t before = platform::TickCountMs();
    TimedPropagation timed{satellite.At(jd)};
    timed.milliseconds = platform::TickCountMs() - before;
    return timed;
}

}  // namespace lumok
