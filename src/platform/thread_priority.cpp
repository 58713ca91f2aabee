#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace lumok::platform {
namespace {

// Linux gives every thread its own nice value; 10 steps down is the usual background level.
constexpr int kBackgroundNiceSteps = 10;
constexpr int kLowestNice = 19;

}  // namespace

void LowerCurrentThreadPriority() {
    const auto thread = static_cast<id_t>(gettid());
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, thread);
    if (errno != 0) {
        return;
    }
    setpriority(PRIO_PROCESS, thread, std::min(current + kBackgroundNiceSteps, kLowestNice));
}

}  // namespace lumok::platform
