#include "platform/window/bitmap.h"

#include "platform/window/qt_back_buffer.h"
#include "platform/window/qt_bitmap.h"
#include "platform/window/qt_conversions.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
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
    friend bool operator==(const Sample&, const Sample&) = default;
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

// Every drawn pixel is opaque.
constexpr QRgb kNotDrawn = 0;

// One display pixel of the enlarged bitmap. Key-coloured pixels stay out; next to them the nearest pixel is
// taken, so that the key never mixes into the picture.
QRgb DisplayPixel(const Bitmap& bitmap, const Sample& column, const Sample& row, const std::optional<Rgb>& colourKey) {
    const Rgb a = bitmap.At(column.low, row.low);
    const Rgb b = bitmap.At(column.high, row.low);
    const Rgb c = bitmap.At(column.low, row.high);
    const Rgb d = bitmap.At(column.high, row.high);
    if (colourKey) {
        const Rgb nearest = bitmap.At(column.nearest, row.nearest);
        if (nearest == *colourKey) {
            return kNotDrawn;
        }
        if (a == *colourKey || b == *colourKey || c == *colourKey || d == *colourKey) {
            return ToQRgb(nearest);
        }
    }
    return Blend(a, b, c, d, column.weight, row.weight);
}

// One axis of the display picture against the back buffer.
struct DisplayAxis {
    int shown = 0;    // display pixels
    int logical = 0;  // back-buffer pixels

    double Scale() const { return static_cast<double>(shown) / logical; }
    // The display pixel in which back-buffer coordinate `offset` falls, and how far into it (of `logical`).
    std::int64_t Base(int offset) const {
        const std::int64_t scaled = std::int64_t{offset} * shown;
        return scaled >= 0 ? scaled / logical : -((-scaled + logical - 1) / logical);
    }
    std::int64_t Phase(int offset) const { return std::int64_t{offset} * shown - Base(offset) * logical; }
};

}  // namespace

// The whole bitmap enlarged onto one display picture size with its edge at one place within a display
// pixel: wherever it is copied with its edge at that place, each display pixel whose samples are the same
// as the copy's (all but those next to a part's edges) is the copy's. Rows of the bitmap are also kept
// enlarged across only: the first and last display rows of a strip of the map show one bitmap row alone.
struct DisplayCopy {
    Size display{};
    Size backBuffer{};
    std::int64_t phaseX = 0;
    std::int64_t phaseY = 0;
    std::optional<Rgb> colourKey{};
    std::vector<Sample> columns{};
    std::vector<Sample> rows{};
    std::vector<QRgb> pixels{};      // rows by columns
    std::vector<QRgb> acrossOnly{};  // each bitmap row by columns

    // The copy's column for a display column of a part that lies `offset` back-buffer pixels from its
    // source, when that column's sample is the copy's; -1 otherwise.
    std::int64_t ColumnOf(const DisplayAxis& across, int offset, int displayPixel, const Sample& sample) const {
        return IndexOf(columns, across, offset, displayPixel, sample);
    }

    // The kept display pixels of a display row, from its first column on; nothing when they are not kept.
    const QRgb* RowOf(const DisplayAxis& down, int offset, int displayPixel, const Sample& sample) const {
        const std::int64_t index = IndexOf(rows, down, offset, displayPixel, sample);
        if (index >= 0) {
            return pixels.data() + static_cast<std::size_t>(index) * columns.size();
        }
        // Without the second row's weight the pixel is the first row's alone, unless the key's tests
        // look at more than that row.
        const bool oneRow =
            sample.weight == 0 && (!colourKey || (sample.high == sample.low && sample.nearest == sample.low));
        return oneRow ? acrossOnly.data() + static_cast<std::size_t>(sample.low) * columns.size() : nullptr;
    }

private:
    static std::int64_t IndexOf(const std::vector<Sample>& samples, const DisplayAxis& axis, int offset,
                                int displayPixel, const Sample& sample) {
        const std::int64_t index = displayPixel - axis.Base(offset);
        const bool same = index >= 0 && index < static_cast<std::int64_t>(samples.size()) &&
                          samples[static_cast<std::size_t>(index)] == sample;
        return same ? index : -1;
    }
};

// The bitmap's own pixels as the back buffer holds them, kNotDrawn for the key's.
struct PixelsAsShown {
    std::optional<Rgb> colourKey{};
    std::vector<QRgb> pixels{};
};

// Display columns [first, end) of a copied part, taken from the kept copy's columns from `kept` on, or
// worked out pixel by pixel (kept is -1).
struct ColumnRun {
    int first = 0;
    int end = 0;
    std::int64_t kept = -1;
};

// One copy's columns, kept from copy to copy of a bitmap: a repaint copies an icon for each of thousands of
// satellites.
struct CopyScratch {
    std::vector<Sample> columns;
    std::vector<ColumnRun> runs;
};

struct DisplayCopies {
    std::vector<PixelsAsShown> asShown;  // one for each key the bitmap is copied with
    std::vector<DisplayCopy> copies;
    CopyScratch scratch;  // drawing is the user-interface thread's alone
};

namespace {

// Icons are copied to every place of a display pixel at scales such as 1.5625; beyond this many places
// the copy is worked out pixel by pixel.
constexpr std::size_t kMostKeptPlaces = 64;

std::vector<Sample> WholeAxisSamples(const DisplayAxis& axis, int offset, int size) {
    const std::int64_t count = (axis.Phase(offset) + std::int64_t{size} * axis.shown + axis.logical - 1) / axis.logical;
    std::vector<Sample> samples;
    samples.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        samples.push_back(SampleAt(static_cast<int>(axis.Base(offset) + i), axis.Scale(), offset, 0, size));
    }
    return samples;
}

void AppendRow(std::vector<QRgb>& pixels, const Bitmap& bitmap, const std::vector<Sample>& columns, const Sample& row,
               const std::optional<Rgb>& colourKey) {
    for (const Sample& column : columns) {
        pixels.push_back(DisplayPixel(bitmap, column, row, colourKey));
    }
}

// The kept copy for the part's place, made when it is first asked for; the copies for another display
// size are given up first. Nothing once too many places are kept.
const DisplayCopy* KeptCopyFor(DisplayCopies& kept, const Bitmap& bitmap, const CopiedPart& part,
                               const DisplayAxis& across, const DisplayAxis& down,
                               const std::optional<Rgb>& colourKey) {
    const Size display{across.shown, down.shown};
    const Size backBuffer{across.logical, down.logical};
    std::erase_if(kept.copies,
                  [&](const DisplayCopy& copy) { return copy.display != display || copy.backBuffer != backBuffer; });
    const std::int64_t phaseX = across.Phase(part.dx);
    const std::int64_t phaseY = down.Phase(part.dy);
    for (const DisplayCopy& copy : kept.copies) {
        if (copy.phaseX == phaseX && copy.phaseY == phaseY && copy.colourKey == colourKey) {
            return &copy;
        }
    }
    if (kept.copies.size() >= kMostKeptPlaces) {
        return nullptr;
    }
    DisplayCopy copy{display,
                     backBuffer,
                     phaseX,
                     phaseY,
                     colourKey,
                     WholeAxisSamples(across, part.dx, bitmap.width),
                     WholeAxisSamples(down, part.dy, bitmap.height),
                     {},
                     {}};
    copy.pixels.reserve(copy.columns.size() * copy.rows.size());
    for (const Sample& row : copy.rows) {
        AppendRow(copy.pixels, bitmap, copy.columns, row, colourKey);
    }
    copy.acrossOnly.reserve(copy.columns.size() * static_cast<std::size_t>(bitmap.height));
    for (int y = 0; y < bitmap.height; ++y) {
        AppendRow(copy.acrossOnly, bitmap, copy.columns, Sample{y, y, y, 0}, colourKey);
    }
    kept.copies.push_back(std::move(copy));
    return &kept.copies.back();
}

void CopyKeptRun(QRgb* out, const QRgb* kept, int count, bool keyed) {
    if (!keyed) {
        std::copy(kept, kept + count, out);
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (kept[i] != kNotDrawn) {
            out[i] = kept[i];
        }
    }
}

// The part enlarged smoothly onto the display picture by our own loop (Qt's scaled drawing hands large
// pictures to worker threads of its own), from the kept copy where there is one.
void CopyToDisplay(const Bitmap& bitmap, const CopiedPart& part, const std::optional<Rgb>& colourKey,
                   DisplayCopies* kept) {
    QImage* display = DisplayPicture();
    const QImage* backBuffer = BackBufferImage();
    if (!display || !backBuffer) {
        return;
    }
    const DisplayAxis across{display->width(), backBuffer->width()};
    const DisplayAxis down{display->height(), backBuffer->height()};
    const double scaleX = across.Scale();
    const double scaleY = down.Scale();
    const int left = std::max(0, static_cast<int>((part.left + part.dx) * scaleX));
    const int right = std::min(display->width(), static_cast<int>((part.right + part.dx) * scaleX));
    const int top = std::max(0, static_cast<int>((part.top + part.dy) * scaleY));
    const int bottom = std::min(display->height(), static_cast<int>((part.bottom + part.dy) * scaleY));
    if (left >= right || top >= bottom) {
        return;
    }
    const DisplayCopy* copy = kept ? KeptCopyFor(*kept, bitmap, part, across, down, colourKey) : nullptr;
    CopyScratch once;
    CopyScratch& scratch = kept ? kept->scratch : once;
    std::vector<Sample>& columns = scratch.columns;
    std::vector<ColumnRun>& runs = scratch.runs;
    columns.clear();
    runs.clear();
    for (int x = left; x < right; ++x) {
        const Sample column = SampleAt(x, scaleX, part.dx, part.left, part.right);
        columns.push_back(column);
        const std::int64_t keptColumn = copy ? copy->ColumnOf(across, part.dx, x, column) : -1;
        const bool continues =
            !runs.empty() &&
            (runs.back().kept < 0 ? keptColumn < 0 : keptColumn == runs.back().kept + (x - runs.back().first));
        if (continues) {
            runs.back().end = x + 1;
        } else {
            runs.push_back({x, x + 1, keptColumn});
        }
    }
    for (int y = top; y < bottom; ++y) {
        const Sample row = SampleAt(y, scaleY, part.dy, part.top, part.bottom);
        const QRgb* keptRow = copy ? copy->RowOf(down, part.dy, y, row) : nullptr;
        QRgb* out = reinterpret_cast<QRgb*>(display->scanLine(y));
        for (const ColumnRun& run : runs) {
            if (keptRow && run.kept >= 0) {
                CopyKeptRun(out + run.first, keptRow + run.kept, run.end - run.first, colourKey.has_value());
                continue;
            }
            for (int x = run.first; x < run.end; ++x) {
                const QRgb value = DisplayPixel(bitmap, columns[static_cast<std::size_t>(x - left)], row, colourKey);
                if (value != kNotDrawn) {
                    out[x] = value;
                }
            }
        }
    }
}

const QRgb* KeptPixelsAsShown(DisplayCopies& kept, const Bitmap& bitmap, const std::optional<Rgb>& colourKey) {
    for (const PixelsAsShown& shown : kept.asShown) {
        if (shown.colourKey == colourKey) {
            return shown.pixels.data();
        }
    }
    PixelsAsShown shown{colourKey, {}};
    shown.pixels.reserve(bitmap.pixels.size());
    for (const Rgb colour : bitmap.pixels) {
        shown.pixels.push_back(colourKey && colour == *colourKey ? kNotDrawn : ToQRgb(colour));
    }
    kept.asShown.push_back(std::move(shown));
    return kept.asShown.back().pixels.data();
}

void CopyPixels(const Bitmap& bitmap, Rect source, Point destination, const std::optional<Rgb>& colourKey,
                DisplayCopies* kept) {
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
    // costs a fraction of a pixel-by-pixel write (the map copies hundreds of strips per repaint, and
    // an icon for each of thousands of satellites).
    const QRgb* shown = kept ? KeptPixelsAsShown(*kept, bitmap, colourKey) : nullptr;
    uchar* bits = image->bits();
    const auto stride = static_cast<std::size_t>(image->bytesPerLine());
    for (int y = part.top; y < part.bottom; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(bits + static_cast<std::size_t>(y + part.dy) * stride);
        if (shown) {
            CopyKeptRun(row + part.left + part.dx,
                        shown + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) + part.left,
                        part.right - part.left, colourKey.has_value());
            continue;
        }
        for (int x = part.left; x < part.right; ++x) {
            const Rgb colour = bitmap.At(x, y);
            if (!colourKey || colour != *colourKey) {
                row[x + part.dx] = ToQRgb(colour);
            }
        }
    }
    CopyToDisplay(bitmap, part, colourKey, kept);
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
    CopyPixels(bitmap, source, destination, std::nullopt, nullptr);
}

void CopyBitmapTransparent(const Bitmap& bitmap, Rect source, Point destination, Rgb colourKey) {
    CopyPixels(bitmap, source, destination, colourKey, nullptr);
}

KeptBitmap::KeptBitmap(Bitmap picture) : picture_(std::move(picture)), copies_(std::make_shared<DisplayCopies>()) {}

Rect BitmapBounds(const KeptBitmap& bitmap) { return BitmapBounds(bitmap.Picture()); }

void CopyBitmap(const KeptBitmap& bitmap, Rect source, Point destination) {
    CopyPixels(bitmap.picture_, source, destination, std::nullopt, bitmap.copies_.get());
}

void CopyBitmapTransparent(const KeptBitmap& bitmap, Rect source, Point destination, Rgb colourKey) {
    CopyPixels(bitmap.picture_, source, destination, colourKey, bitmap.copies_.get());
}

}  // namespace lumok::platform
