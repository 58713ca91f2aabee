// The program's own code runs with the AVX registers' upper halves cleared, whatever the window library
// left behind: in the window's events and after every drawing call. With them in use, each call into the
// C library's mathematics paid a state transition (one sine plus one cosine: 250 ns instead of 9 ns).

#include "platform/window/application.h"
#include "platform/window/back_buffer.h"
#include "platform/window/main_window.h"
#include "platform/window/shapes.h"
#include "platform/window/text.h"
#include "platform/window/window_driver.h"
#include "platform_test_window_support.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace lumok::platform {
namespace {

#if defined(__x86_64__)

constexpr unsigned kUpperHalvesInUse = 1u << 2;

// XGETBV with ECX = 1 reports which register states are in use; not every processor has it.
bool CanSeeUpperHalves() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || (c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0) {
        return false;
    }
    return __get_cpuid_count(0xD, 1, &a, &b, &c, &d) && (a & (1u << 2)) != 0;
}

bool UpperHalvesInUse() {
    unsigned low = 0, high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & kUpperHalvesInUse) != 0;
}

// As 256-bit code that ends without vzeroupper leaves them: the compiler does not see the register.
__attribute__((target("avx"))) void LeaveUpperHalvesInUse() {
    asm volatile("vpcmpeqd %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
}

class UpperVectorStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!CanSeeUpperHalves()) {
            GTEST_SKIP() << "this processor does not report its register state";
        }
        testing::EnsureHeadlessApplication();
        ASSERT_TRUE(CreateBackBuffer({480, 640}));
        LeaveUpperHalvesInUse();
        ASSERT_TRUE(UpperHalvesInUse()) << "a 256-bit instruction did not mark the upper halves in use";
    }
    void TearDown() override {
        DestroyMainWindow();
        ProcessEvents();
        ReleaseBackBuffer();
        ReleaseFonts();
    }
};

TEST_F(UpperVectorStateTest, TheApplicationsStartReturnsWithTheUpperHalvesCleared) {
    ASSERT_TRUE(StartHeadlessApplication());
    EXPECT_FALSE(UpperHalvesInUse());
}

TEST_F(UpperVectorStateTest, EveryWindowEventReachesTheProgramWithTheUpperHalvesCleared) {
    std::vector<std::string> inUse;
    std::vector<std::string> seen;
    const auto record = [&](const std::string& event) {
        seen.push_back(event);
        if (UpperHalvesInUse()) {
            inUse.push_back(event);
        }
    };
    WindowEvents events;
    events.timer = [&](int) { record("timer"); };
    events.paint = [&](Pane) { record("paint"); };
    events.keyDown = [&](Key) { record("key"); };
    events.stylusDown = [&](Pane, Point) { record("stylus"); };
    ASSERT_TRUE(CreateMainWindow(events, {}));
    ShowMainWindow();
    ProcessEvents();
    ASSERT_TRUE(StartTimer(1, 60000));
    const std::vector<std::pair<std::string, std::function<void()>>> deliveries = {
        {"timer", [] { FireTimer(1); }},
        {"paint",
         [] {
             InvalidateMainWindow();
             ProcessEvents();
         }},
        {"key", [] { SendKeyDown(Key::up); }},
        {"stylus",
         [] {
             SendMouse(StylusPhase::down, {10, 10});
         }},
    };
    for (const auto& [event, deliver] : deliveries) {
        LeaveUpperHalvesInUse();
        deliver();
        EXPECT_NE(std::find(seen.begin(), seen.end(), event), seen.end()) << event << " never arrived";
    }
    StopTimer(1);
    EXPECT_EQ(inUse, std::vector<std::string>{});
}

TEST_F(UpperVectorStateTest, EveryDrawingCallReturnsWithTheUpperHalvesCleared) {
    const Font font = CreateFont({});
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"rectangle",
         [] {
             FillRectangle({0, 0, 480, 640}, {{0, 0, 100}});
         }},
        {"ellipse",
         [] {
             DrawEllipse({10, 10, 60, 60}, {{0, 200, 0}}, {{255, 255, 0}, 2});
         }},
        {"text",
         [&] {
             DrawTextInRect("Lumok 12:34:56", {0, 0, 200, 30}, {font, {255, 255, 255}});
         }},
    };
    for (const auto& [name, draw] : calls) {
        LeaveUpperHalvesInUse();
        draw();
        EXPECT_FALSE(UpperHalvesInUse()) << name;
    }
}

#endif

}  // namespace
}  // namespace lumok::platform
