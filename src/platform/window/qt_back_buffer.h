#pragma once

#include <QImage>
#include <QPainter>

#include <functional>

namespace lumok::platform {

// nullptr while there is no back buffer.
QImage* BackBufferImage();

// The picture the screen shows: every drawing on the back buffer is repeated on it at the display scale
// (device pixels per back-buffer pixel), so that text and lines are drawn at the screen's resolution
// rather than enlarged from the back buffer. At scale 1 the back buffer itself is shown.
// A new scale starts from the back buffer enlarged smoothly, until the next repaint draws it afresh.
void SetBackBufferDisplayScale(double scale);

// nullptr while there is no back buffer.
const QImage* BackBufferDisplayImage();

// The enlarged display picture itself, for drawings that write its pixels; nullptr at scale 1 (the back
// buffer is shown then) and without a back buffer.
QImage* DisplayPicture();

// How a drawing meets the painter: on the back buffer itself, or on the display picture, scaled.
enum class PaintTarget { backBuffer, display };

// Runs the drawing on a painter of the back buffer and again on one of the display picture (while its
// scale is not 1), whose transformation takes back-buffer pixels to display pixels.
void PaintOnBackBuffer(const std::function<void(QPainter& painter, PaintTarget target)>& draw);

}  // namespace lumok::platform
