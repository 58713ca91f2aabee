#include "platform/window/bitmap.h"

#include "platform/window/qt_back_buffer.h"
#include "platform/window/qt_bitmap.h"
#include "platform/window/qt_conversions.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <vector>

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

// Where one display pixel's centre falls on the bitmap along one axis: the two source pixels around it
// (inside the part) and the weight of the second.
struct Sample {
    int low = 0;
    int high = 0;
    int nearest = 0;
    int weight = 0;  // of 256
};

constexpr int kWeightOne = 256;

Sample SampleAt(int displayPixel, double scale, int shift, int first, int end) {
    const double centre = (displayPixel + 0.5) / scale - shift;
    const double position = std::clamp(centre - 0.5, static_cast<double>(first), static_cast<double>(end - 1));
    Sample sample;
    sample.low = static_cast<int>(position);
    sample.high = std::min(sample.low + 1, end - 1);
    sample.weight = static_cast<int>((position - sample.low) * kWeightOne + 0.5);
    sample.nearest = std::clamp(static_cast<int>(centre), first, end - 1);
    return sample;
}

// Whole-number weights: the map's skins cover most of a repaint's display pixels.
QRgb Blend(Rgb a, Rgb b, Rgb c, Rgb d, int across, int down) {
    const auto channel = [&](std::uint8_t Rgb::*part) {
        const int upper = a.*part * (kWeightOne - across) + b.*part * across;
        const int lower = c.*part * (kWeightOne - across) + d.*part * across;
        return (upper * (kWeightOne - down) + lower * down + kWeightOne * kWeightOne / 2) / (kWeightOne * kWeightOne);
    };
    return qRgb(channel(&Rgb::red), channel(&Rgb::green), channel(&Rgb::blue));
}

// The part enlarged smoothly onto the display picture by our own loop (Qt's scaled drawing hands large
// pictures to worker threads of its own). Key-coloured pixels stay out; next to them the nearest pixel is
// taken, so that the key never mixes into the picture.
void CopyToDisplay(const Bitmap& bitmap, const CopiedPart& part, const std::optional<Rgb>& colourKey) {
    QImage* display = DisplayPicture();
    const QImage* backBuffer = BackBufferImage();
    if (!display || !backBuffer) {
        return;
    }
    const double scaleX = static_cast<double>(display->width()) / backBuffer->width();
    const double scaleY = static_cast<double>(display->height()) / backBuffer->height();
    const int left = std::max(0, static_cast<int>((part.left + part.dx) * scaleX));
    const int right = std::min(display->width(), static_cast<int>((part.right + part.dx) * scaleX));
    const int top = std::max(0, static_cast<int>((part.top + part.dy) * scaleY));
    const int bottom = std::min(display->height(), static_cast<int>((part.bottom + part.dy) * scaleY));
    std::vector<Sample> columns;
    columns.reserve(static_cast<std::size_t>(std::max(0, right - left)));
    for (int x = left; x < right; ++x) {
        columns.push_back(SampleAt(x, scaleX, part.dx, part.left, part.right));
    }
    const auto isKey = [&](Rgb colour) { return colourKey && colour == *colourKey; };
    const auto rowOf = [&](int y) {
        return bitmap.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width);
    };
    for (int y = top; y < bottom; ++y) {
        const Sample row = SampleAt(y, scaleY, part.dy, part.top, part.bottom);
        const Rgb* upper = rowOf(row.low);
        const Rgb* lower = rowOf(row.high);
        const Rgb* nearestRow = rowOf(row.nearest);
        QRgb* out = reinterpret_cast<QRgb*>(display->scanLine(y));
        for (int x = left; x < right; ++x) {
            const Sample& column = columns[static_cast<std::size_t>(x - left)];
            const Rgb a = upper[column.low];
            const Rgb b = upper[column.high];
            const Rgb c = lower[column.low];
            const Rgb d = lower[column.high];
            if (colourKey) {
                const Rgb nearest = nearestRow[column.nearest];
                if (isKey(nearest)) {
                    continue;
                }
                if (isKey(a) || isKey(b) || isKey(c) || isKey(d)) {
                    out[x] = ToQRgb(nearest);
                    continue;
                }
            }
            out[x] = Blend(a, b, c, d, column.weight, row.weight);
        }
    }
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
    CopyToDisplay(bitmap, part, colourKey);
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
