#include "platform/thread_priority.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace lumok::platform {
namespace {

int NiceOfThisThread() { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); }

TEST(ThreadPriority, LowersOnlyTheCallingThread) {
    const int before = NiceOfThisThread();
    int inside = before;
    std::thread([&] {
        LowerCurrentThreadPriority();
        inside = NiceOfThisThread();
    }).join();
    EXPECT_EQ(inside, std::min(before + 10, 19));
    EXPECT_EQ(NiceOfThisThread(), before);
}

}  // namespace
}  // namespace lumok::platform
