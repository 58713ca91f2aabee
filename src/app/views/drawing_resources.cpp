/*
 * Creates the views' two fonts from their constant descriptions into the caller's struct.
 */
#include "app/views/drawing_resources.h"

#include "platform/window/text.h"

namespace lumok {

void CreateViewFonts(DrawingResources& fonts) {
    fonts.normal = platform::CreateFont(kNormalFont);
    fonts.large = platform::CreateFont(kLargeFont);
}

}  // namespace lumok
