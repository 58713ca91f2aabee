#include "platform/window/back_buffer.h"

#include "platform/window/qt_back_buffer.h"
#include "platform/window/qt_conversions.h"
#include "platform/window/upper_vector_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumok::platform {
namespace {

std::optional<QImage> backBuffer;

// The enlarged copy of the back buffer that the screen shows, while its scale is not 1.
std::optional<QImage> display;
double displayScale = 1.0;

bool Inside(const QImage& image, Point point) {
    return point.x >= 0 && point.y >= 0 && point.x < image.width() && point.y < image.height();
}

// The display pixels that cover one back-buffer pixel along one axis: [first, end).
int DisplayEdge(int pixel, int logical, int shown) {
    return static_cast<int>(static_cast<long long>(pixel) * shown / logical);
}

void PaintOnDisplay(const std::function<void(QPainter& painter)>& draw) {
    if (!backBuffer || !display) {
        return;
    }
    QPainter painter(&*display);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(static_cast<double>(display->width()) / backBuffer->width(),
                  static_cast<double>(display->height()) / backBuffer->height());
    draw(painter);
    painter.end();
    ClearUpperVectorState();
}

}  // namespace

QImage* BackBufferImage() { return backBuffer ? &*backBuffer : nullptr; }

const QImage* BackBufferDisplayImage() {
    if (display) {
        return &*display;
    }
    return BackBufferImage();
}

QImage* DisplayPicture() { return backBuffer && display ? &*display : nullptr; }

void SetBackBufferDisplayScale(double scale) {
    if (!backBuffer || !std::isfinite(scale) || scale <= 0.0 || scale == displayScale) {
        return;
    }
    displayScale = scale;
    if (scale == 1.0) {
        display.reset();
        return;
    }
    const QSize shown(std::max(1, static_cast<int>(std::lround(backBuffer->width() * scale))),
                      std::max(1, static_cast<int>(std::lround(backBuffer->height() * scale))));
    display = backBuffer->scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_RGB32);
}

void PaintOnBackBuffer(const std::function<void(QPainter& painter, PaintTarget target)>& draw) {
    if (!backBuffer) {
        return;
    }
    {
        QPainter painter(&*backBuffer);
        draw(painter, PaintTarget::backBuffer);
    }
    PaintOnDisplay([&](QPainter& painter) { draw(painter, PaintTarget::display); });
    // Qt's fills (its AVX2 memory fill returns without vzeroupper) leave the AVX upper state in use (see
    // upper_vector_state.h); the view's mathematics comes next.
    ClearUpperVectorState();
}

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
    display.reset();
    displayScale = 1.0;
    return true;
}

void ReleaseBackBuffer() {
    backBuffer.reset();
    display.reset();
    displayScale = 1.0;
}

Size BackBufferSize() { return backBuffer ? Size{backBuffer->width(), backBuffer->height()} : Size{}; }

void SetPixel(Point point, Rgb colour) {
    if (!backBuffer || !Inside(*backBuffer, point)) {
        return;
    }
    const QRgb value = ToQRgb(colour);
    backBuffer->setPixel(point.x, point.y, value);
    if (display) {
        // The block of display pixels under this one, written directly: views set thousands of pixels.
        const int left = DisplayEdge(point.x, backBuffer->width(), display->width());
        const int right = DisplayEdge(point.x + 1, backBuffer->width(), display->width());
        const int top = DisplayEdge(point.y, backBuffer->height(), display->height());
        const int bottom = DisplayEdge(point.y + 1, backBuffer->height(), display->height());
        for (int y = top; y < bottom; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(display->scanLine(y));
            std::fill(row + left, row + right, value);
        }
    }
}

std::optional<Rgb> ReadPixel(Point point) {
    if (!backBuffer || !Inside(*backBuffer, point)) {
        return std::nullopt;
    }
    return FromQRgb(backBuffer->pixel(point.x, point.y));
}

}  // namespace lumok::platform
