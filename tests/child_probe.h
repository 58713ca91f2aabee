#pragma once

// Running one DISABLED_ test of this program in a child with one more environment variable: a probe
// that needs a process of its own (another screen, another locale, a second instance).

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/window/drawing_types.h"

extern char** environ;

namespace lumok::test {

// A child that probes another screen asks for it here ("WIDTHxHEIGHT").
inline constexpr const char* kTestScreenVariable = "LUMOK_TEST_SCREEN";

// The headless screen: the one the child was asked for, else 1280 by 1024.
inline platform::Size HeadlessTestScreen() {
    platform::Size screen{1280, 1024};
    if (const char* asked = std::getenv(kTestScreenVariable)) {
        std::sscanf(asked, "%dx%d", &screen.width, &screen.height);
    }
    return screen;
}

// The child's exit status, or -1 when it could not be run.
inline int RunProbeInChild(const std::string& test, const std::string& variable, const std::string& value) {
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

}  // namespace lumok::test
