#include "app/views/drawing_resources.h"

#include "platform/window/text.h"

namespace lumok {

DrawingResources drawingResources;

void CreateViewFonts() {
    drawingResources.normal = platform::CreateFont(kNormalFont);
    drawingResources.large = platform::CreateFont(kLargeFont);
}

}  // namespace lumok
