#pragma once

#include "platform/window/drawing_types.h"

#include <optional>

namespace lumok::platform {

// The off-screen picture that every view draws into and the window's repaint copies to the screen.
// Creating it again replaces the old one; it starts black.
bool CreateBackBuffer(Size size);
void ReleaseBackBuffer();

// {0, 0} while there is none.
Size BackBufferSize();

// Points outside the back buffer are ignored.
void SetPixel(Point point, Rgb colour);

// Nothing outside the back buffer or while there is none.
std::optional<Rgb> ReadPixel(Point point);

}  // namespace lumok::platform
