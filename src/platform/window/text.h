#pragma once

#include "platform/window/drawing_types.h"

#include <string_view>

namespace lumok::platform {

// The fonts live until ReleaseFonts (or the end of the application); the face is the desktop's
// proportional sans-serif face.
Font CreateFont(FontDescription description);
void ReleaseFonts();

// UTF-8 text as one line, vertically centred in the box and placed at its left edge, its centre or its
// right edge. Nothing is drawn with a font that CreateFont did not make.
void DrawTextInRect(std::string_view text, Rect box, const TextStyle& style);

}  // namespace lumok::platform
