#include "platform_test_window_support.h"

#include "child_probe.h"
#include "platform/window/application.h"
#include "platform/window/back_buffer.h"
#include "platform/window/window_driver.h"

#include <algorithm>

namespace lumok::platform::testing {
namespace {

bool started = false;

class HeadlessApplication final : public ::testing::Environment {
public:
    void TearDown() override {
        if (started) {
            EndApplication();
            started = false;
        }
    }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new HeadlessApplication);

}  // namespace

void EnsureHeadlessApplication() {
    // Again each time: it resets what an earlier test left (a posted quit, the handlers).
    ASSERT_TRUE(StartHeadlessApplication(lumok::test::HeadlessTestScreen()));
    started = true;
}

Rect InkBounds(Rect region, Rgb background) {
    Rect ink{region.right, region.bottom, region.left, region.top};
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            const std::optional<Rgb> pixel = ReadPixel({x, y});
            if (pixel && *pixel != background) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
        }
    }
    return ink;
}

}  // namespace lumok::platform::testing
