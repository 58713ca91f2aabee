#pragma once

#include "platform/window/drawing_types.h"

namespace lumok {

// The views' two fonts, made once after the main window is shown and kept for the whole run.
struct DrawingResources {
    platform::Font normal{};  // font 1: 20 pixels high
    platform::Font large{};   // font 2: 25 pixels high, the thinnest weight
};

extern DrawingResources drawingResources;

inline constexpr platform::FontDescription kNormalFont{20, 400};
inline constexpr platform::FontDescription kLargeFont{25, 1};

// Pixels of this colour in a skin are not copied.
inline constexpr platform::Rgb kColourKey{249, 57, 198};

// A pen of the repaint's drawing colours; the report draws its separators with it.
inline constexpr platform::Pen kGreyPen{{150, 150, 150}, 1};

void CreateViewFonts();

}  // namespace lumok
