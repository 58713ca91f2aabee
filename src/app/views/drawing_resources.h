#pragma once

#include "platform/window/drawing_types.h"

namespace lumok {

// The views' two fonts, made once after the main window is shown and kept for the whole run.
struct DrawingResources {
    platform::Font normal{};  // font 1: 20 pixels high
    platform::Font large{};   // font 2: 25 pixels high, the thinnest weight
};

inline constexpr platform::FontDescription kNormalFont{20, 400};
inline constexpr platform::FontDescription kLargeFont{25, 1};

// Pixels of this colour in a skin are not copied.
inline constexpr platform::Rgb kColourKey{249, 57, 198};

// The drawing colours of every repaint. Brushes fill, pens outline; the window layer takes them by value,
// so a repaint holds nothing that it would have to give back.
inline constexpr platform::Brush kBlackBrush{{0, 0, 0}};  // the sky disc at night
inline constexpr platform::Brush kGreyBrush{{150, 150, 150}};
inline constexpr platform::Brush kRedBrush{{250, 0, 0}};            // Pluto; the test sun
inline constexpr platform::Brush kWhiteBrush{{255, 255, 255}};      // bright stars
inline constexpr platform::Brush kBlueBrush{{0, 0, 180}};           // Neptune; GPS signal bars
inline constexpr platform::Brush kLightBlueBrush{{100, 100, 250}};  // the clock label's box; Uranus
inline constexpr platform::Brush kOrangeBrush{{255, 100, 50}};      // Mars, Jupiter
inline constexpr platform::Brush kYellowBrush{{255, 255, 25}};      // Mercury, Saturn
inline constexpr platform::Brush kSilverBrush{{200, 200, 200}};     // Venus
inline constexpr platform::Brush kNavyBrush{{0, 0, 100}};           // the sky disc by day
inline constexpr platform::Brush kPurpleBrush{{50, 0, 50}};         // the background outside the disc

inline constexpr platform::Pen kWhitePen{{250, 250, 250}, 1};
inline constexpr platform::Pen kGreenPen{{0, 255, 0}, 1};
inline constexpr platform::Pen kStarOutlinePen{{160, 160, 255}, 2};  // outline of bright stars
inline constexpr platform::Pen kRedPen{{250, 0, 0}, 1};
inline constexpr platform::Pen kBluePen{{0, 0, 200}, 2};
inline constexpr platform::Pen kOrangePen{{255, 100, 0}, 1};
inline constexpr platform::Pen kYellowPen{{255, 255, 0}, 1};
inline constexpr platform::Pen kGreyPen{{150, 150, 150}, 1};  // the report's separators
inline constexpr platform::Pen kNavyPen{{0, 0, 100}, 1};      // outline of the day disc
inline constexpr platform::Pen kPurplePen{{50, 0, 50}, 2};    // outline of the night disc

void CreateViewFonts(DrawingResources& fonts);

}  // namespace lumok
