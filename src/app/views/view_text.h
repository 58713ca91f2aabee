#pragma once

#include <string_view>

#include "platform/window/drawing_types.h"

namespace lumok {

// The views' texts: one line, vertically centred in the box, on a transparent background.
void DrawViewText(std::string_view text, platform::Rect box, platform::Rgb colour, platform::Font font,
                  platform::TextAlignment alignment = platform::TextAlignment::left);

}  // namespace lumok
