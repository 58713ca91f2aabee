#pragma once

#include "platform/window/drawing_types.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lumok::platform::testing {

// Qt's off-screen application, started once for the whole program and ended after the last test.
void EnsureHeadlessApplication();

// Runs the DISABLED_ test `test` of this program in a child process with one more environment variable;
// the child's exit status, or -1 when it could not be run.
int RunProbeInChild(const std::string& test, const std::string& variable, const std::string& value);

// The smallest rectangle (right and bottom outside) holding every pixel in the region that differs
// from the background; empty (right <= left) when there is none.
Rect InkBounds(Rect region, Rgb background);

}  // namespace lumok::platform::testing
