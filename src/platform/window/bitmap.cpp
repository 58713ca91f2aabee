#include "platform/window/bitmap.h"

#include "platform/window/qt_back_buffer.h"
#include "platform/window/qt_bitmap.h"
#include "platform/window/qt_conversions.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace lumok::platform {
namespace {

// The visible part of the source rectangle: source pixel (x, y) lands on (x + dx, y + dy).
struct CopiedPart {
    int left, top, right, bottom, dx, dy;
    bool Empty() const { return left >= right || top >= bottom; }
};

CopiedPart VisiblePart(const Bitmap& bitmap, Rect source, Point destination, const QImage& image) {
    const int dx = destination.x - source.left;
    const int dy = destination.y - source.top;
    return {std::max({source.left, 0, -dx}),
            std::max({source.top, 0, -dy}),
            std::min({source.right, bitmap.width, image.width() - dx}),
            std::min({source.bottom, bitmap.height, image.height() - dy}),
            dx,
            dy};
}

// The part as its own picture, for the display picture to scale smoothly; key-coloured pixels are clear.
QImage PartImage(const Bitmap& bitmap, const CopiedPart& part, const std::optional<Rgb>& colourKey) {
    QImage image(part.right - part.left, part.bottom - part.top,
                 colourKey ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    for (int y = part.top; y < part.bottom; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y - part.top));
        for (int x = part.left; x < part.right; ++x) {
            const Rgb colour = bitmap.At(x, y);
            row[x - part.left] = colourKey && colour == *colourKey ? qRgba(0, 0, 0, 0) : ToQRgb(colour);
        }
    }
    return image;
}

void CopyPixels(const Bitmap& bitmap, Rect source, Point destination, const std::optional<Rgb>& colourKey) {
    QImage* image = BackBufferImage();
    if (!image || bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height)) {
        return;
    }
    const CopiedPart part = VisiblePart(bitmap, source, destination, *image);
    if (part.Empty()) {
        return;
    }
    // The back buffer holds 32-bit pixels: whole rows are written through their scan lines, which
    // costs a fraction of a pixel-by-pixel write (the map copies hundreds of strips per repaint).
    for (int y = part.top; y < part.bottom; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image->scanLine(y + part.dy));
        for (int x = part.left; x < part.right; ++x) {
            const Rgb colour = bitmap.At(x, y);
            if (!colourKey || colour != *colourKey) {
                row[x + part.dx] = ToQRgb(colour);
            }
        }
    }
    PaintOnDisplay([&](QPainter& painter) {
        const QRect placed(part.left + part.dx, part.top + part.dy, part.right - part.left, part.bottom - part.top);
        painter.drawImage(placed, PartImage(bitmap, part, colourKey));
    });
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
    return BitmapFromImage(read);
}

Bitmap BitmapFromImage(const QImage& read) {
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
