#include "platform/window/back_buffer.h"

#include "platform/window/qt_back_buffer.h"
#include "platform/window/qt_conversions.h"

#include <utility>

namespace lumok::platform {
namespace {

std::optional<QImage> backBuffer;

bool Inside(const QImage& image, Point point) {
    return point.x >= 0 && point.y >= 0 && point.x < image.width() && point.y < image.height();
}

}  // namespace

QImage* BackBufferImage() { return backBuffer ? &*backBuffer : nullptr; }

bool CreateBackBuffer(Size size) {
    if (size.width <= 0 || size.height <= 0) {
        return false;
    }
    QImage image(size.width, size.height, QImage::Format_RGB32);
    if (image.isNull()) {
        return false;
    }
    image.fill(Qt::black);
    backBuffer = std::move(image);
    return true;
}

void ReleaseBackBuffer() { backBuffer.reset(); }

Size BackBufferSize() { return backBuffer ? Size{backBuffer->width(), backBuffer->height()} : Size{}; }

void SetPixel(Point point, Rgb colour) {
    if (backBuffer && Inside(*backBuffer, point)) {
        backBuffer->setPixel(point.x, point.y, ToQRgb(colour));
    }
}

std::optional<Rgb> ReadPixel(Point point) {
    if (!backBuffer || !Inside(*backBuffer, point)) {
        return std::nullopt;
    }
    return FromQRgb(backBuffer->pixel(point.x, point.y));
}

}  // namespace lumok::platform
