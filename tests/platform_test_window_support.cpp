#include "platform_test_window_support.h"

#include "platform/window/application.h"
#include "platform/window/back_buffer.h"
#include "platform/window/window_driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lumok::platform::testing {
namespace {

// A child that probes the small-screen behaviour asks for a handheld's screen instead.
constexpr const char* kScreenVariable = "LUMOK_TEST_SCREEN";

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
    Size screen{1280, 1024};
    if (const char* asked = std::getenv(kScreenVariable)) {
        std::sscanf(asked, "%dx%d", &screen.width, &screen.height);
    }
    // Again each time: it resets what an earlier test left (a posted quit, the handlers).
    ASSERT_TRUE(StartHeadlessApplication(screen));
    started = true;
}

int RunProbeInChild(const std::string& test, const std::string& variable, const std::string& value) {
    std::vector<char> self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (length <= 0) {
        return -1;
    }
    std::string filter = "--gtest_filter=" + test;
    std::string disabled = "--gtest_also_run_disabled_tests";
    std::vector<char*> arguments{self.data(), filter.data(), disabled.data(), nullptr};
    std::string assignment = variable + "=" + value;
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry) {
        environment.push_back(*entry);
    }
    environment.push_back(assignment.data());
    environment.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, self.data(), nullptr, nullptr, arguments.data(), environment.data()) != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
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
