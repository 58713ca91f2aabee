#include "app/views/view_text.h"

#include "platform/window/text.h"

namespace lumok {

void DrawViewText(std::string_view text, platform::Rect box, platform::Rgb colour, platform::Font font,
                  platform::TextAlignment alignment) {
    platform::DrawTextInRect(text, box, {.font = font, .colour = colour, .alignment = alignment});
}

}  // namespace lumok
