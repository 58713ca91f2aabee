#pragma once

#include "child_probe.h"
#include "platform/window/drawing_types.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace lumok::platform::testing {

// Qt's off-screen application, started once for the whole program and ended after the last test.
void EnsureHeadlessApplication();

using lumok::test::RunProbeInChild;

// The smallest rectangle (right and bottom outside) holding every pixel in the region that differs
// from the background; empty (right <= left) when there is none.
Rect InkBounds(Rect region, Rgb background);

}  // namespace lumok::platform::testing
