#pragma once

#include "platform/window/drawing_types.h"

namespace lumok {

inline constexpr platform::Rgb kExitMarkSquareColour{90, 90, 90};
inline constexpr platform::Rgb kExitMarkCrossColour{255, 255, 255};

// The sign of a full-screen view's way out: a white "×" on a grey square, drawn inside the view's exit
// corner so that a tap on it leaves the view.
void DrawExitMark(platform::Rect square);

}  // namespace lumok
