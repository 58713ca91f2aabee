#include "platform/window/bitmap.h"

#include "platform/window/qt_back_buffer.h"
#include "platform/window/qt_conversions.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>

namespace lumok::platform {
namespace {

void CopyPixels(const Bitmap& bitmap, Rect source, Point destination, const std::optional<Rgb>& colourKey) {
    QImage* image = BackBufferImage();
    if (!image || bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height)) {
        return;
    }
    // Source pixel (x, y) lands on (x + dx, y + dy).
    const int dx = destination.x - source.left;
    const int dy = destination.y - source.top;
    const int left = std::max({source.left, 0, -dx});
    const int top = std::max({source.top, 0, -dy});
    const int right = std::min({source.right, bitmap.width, image->width() - dx});
    const int bottom = std::min({source.bottom, bitmap.height, image->height() - dy});
    // The back buffer holds 32-bit pixels: whole rows are written through their scan lines, which
    // costs a fraction of a pixel-by-pixel write (the map copies hundreds of strips per repaint).
    for (int y = top; y < bottom; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image->scanLine(y + dy));
        for (int x = left; x < right; ++x) {
            const Rgb colour = bitmap.At(x, y);
            if (!colourKey || colour != *colourKey) {
                row[x + dx] = ToQRgb(colour);
            }
        }
    }
}

}  // namespace

std::optional<Bitmap> LoadBitmapFile(std::string_view path) {
    QFile file(ToQString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    const QImage read = reader.read();
    if (read.isNull()) {
        return std::nullopt;
    }
    const QImage image = read.convertToFormat(QImage::Format_RGB32);
    Bitmap bitmap{image.width(), image.height(), {}};
    bitmap.pixels.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            bitmap.pixels.push_back(FromQRgb(image.pixel(x, y)));
        }
    }
    return bitmap;
}

Rect BitmapBounds(const Bitmap& bitmap) { return {0, 0, bitmap.width, bitmap.height}; }

void CopyBitmap(const Bitmap& bitmap, Rect source, Point destination) {
    CopyPixels(bitmap, source, destination, std::nullopt);
}

void CopyBitmapTransparent(const Bitmap& bitmap, Rect source, Point destination, Rgb colourKey) {
    CopyPixels(bitmap, source, destination, colourKey);
}

}  // namespace lumok::platform
