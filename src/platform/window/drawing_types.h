#pragma once

#include <cstdint>
#include <optional>

namespace lumok::platform {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Pixels of the back buffer: x to the right, y downwards, origin at the top-left corner.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The right column and the bottom row lie outside the rectangle.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Brush {
    Rgb colour{};
};

// Solid lines only; a width of 2 draws the outline one pixel thicker around the same path.
struct Pen {
    Rgb colour{};
    int width = 1;
};

// One of the fonts made by CreateFont.
struct Font {
    int index = -1;
};

// Height is the font's cell (ascent plus descent) in pixels; weight runs from 1 (thinnest) to 1000, 400 normal.
struct FontDescription {
    int height = 20;
    int weight = 400;
};

enum class TextAlignment { left, centre, right };

struct TextStyle {
    Font font{};
    Rgb colour{};
    TextAlignment alignment = TextAlignment::left;
    // The colour behind the text's cells; none leaves the picture beneath as it was.
    std::optional<Rgb> background = std::nullopt;
    // Cut the text off at the rectangle's edges instead of letting it overflow.
    bool clip = false;
};

}  // namespace lumok::platform
