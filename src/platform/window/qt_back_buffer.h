#pragma once

#include <QImage>

namespace lumok::platform {

// nullptr while there is no back buffer.
QImage* BackBufferImage();

}  // namespace lumok::platform
