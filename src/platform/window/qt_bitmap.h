#pragma once

#include "platform/window/bitmap.h"

#include <QImage>

namespace lumok::platform {

// The image's pixels as our bitmap, without its alpha.
Bitmap BitmapFromImage(const QImage& image);

}  // namespace lumok::platform
