// One instance per user: a later start, in a child process, finds the first and brings it to the front.

#include "platform/window/back_buffer.h"
#include "platform/window/main_window.h"
#include "platform/window/single_instance.h"
#include "platform/window/window_driver.h"
#include "platform_test_window_support.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace lumok::platform {
namespace {

constexpr const char* kInstanceVariable = "LUMOK_TEST_INSTANCE";

// Full paths, so that no running Lumok and no other test run answers to them.
std::string TestInstanceName(const std::string& what) {
    return (std::filesystem::temp_directory_path() / ("lumok-test-" + what + "-" + std::to_string(getpid()))).string();
}

TEST(SingleInstance, TheNameLiesInAFolderOnlyTheUserMayEnter) {
    testing::EnsureHeadlessApplication();
    const std::filesystem::path name = SingleInstanceName();
    EXPECT_EQ(name.filename(), "Lumok");
    struct stat folder {};
    ASSERT_EQ(stat(name.parent_path().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_uid, getuid());
    EXPECT_EQ(folder.st_mode & 0077, 0u);
}

TEST(SingleInstance, ALaterStartEndsWithZeroAndBringsTheRunningWindowToTheFront) {
    testing::EnsureHeadlessApplication();
    const std::string name = TestInstanceName("second");
    ASSERT_TRUE(ClaimSingleInstance(name));
    ASSERT_TRUE(CreateBackBuffer({480, 640}));
    ASSERT_TRUE(CreateMainWindow({}, {}));
    ShowMainWindow();
    const int before = BringToFrontCount();

    EXPECT_EQ(testing::RunProbeInChild("SingleInstanceProbe.DISABLED_LaterStart", kInstanceVariable, name), 0);
    EXPECT_TRUE(ProcessEventsUntil([before] { return BringToFrontCount() == before + 1; }, 5000));
    EXPECT_TRUE(IsMainWindowVisible());

    DestroyMainWindow();
    ReleaseBackBuffer();
    ReleaseSingleInstance();
    // Released, the name is free for the next start.
    EXPECT_TRUE(ClaimSingleInstance(name));
    ReleaseSingleInstance();
}

TEST(SingleInstanceProbe, DISABLED_LaterStart) {
    const char* name = std::getenv(kInstanceVariable);
    ASSERT_NE(name, nullptr);
    testing::EnsureHeadlessApplication();
    EXPECT_FALSE(ClaimSingleInstance(name));
}

TEST(SingleInstance, ASocketLeftByACrashedInstanceIsTakenOver) {
    testing::EnsureHeadlessApplication();
    const std::string name = TestInstanceName("stale");
    // A socket file that nobody listens on any more.
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(stale, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(name.size(), sizeof(address.sun_path));
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    ASSERT_EQ(bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    close(stale);
    ASSERT_TRUE(std::filesystem::exists(name));

    EXPECT_TRUE(ClaimSingleInstance(name));
    ReleaseSingleInstance();
    std::filesystem::remove(name);
}

}  // namespace
}  // namespace lumok::platform
