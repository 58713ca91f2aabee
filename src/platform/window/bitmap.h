#pragma once

#include "platform/window/drawing_types.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace lumok::platform {

// A picture kept apart from the back buffer (skins, icons): rows from the top, left to right.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels{};

    Rgb At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// Reads a Windows BMP file; nothing when the file is missing or is no BMP.
std::optional<Bitmap> LoadBitmapFile(std::string_view path);

Rect BitmapBounds(const Bitmap& bitmap);

// Copies the source rectangle of the bitmap to the back buffer with its top-left corner at the destination.
// Parts outside the bitmap or the back buffer are left out.
void CopyBitmap(const Bitmap& bitmap, Rect source, Point destination);

// The same, except that pixels of the key colour are not copied.
void CopyBitmapTransparent(const Bitmap& bitmap, Rect source, Point destination, Rgb colourKey);

struct DisplayCopies;

// A bitmap that is drawn again and again (the skins) and never changes: its enlargements for the display
// picture are made once for each display scale and kept until the scale changes, rather than worked out
// again at every copy. Copies of it share them.
class KeptBitmap {
public:
    explicit KeptBitmap(Bitmap picture);

    const Bitmap& Picture() const { return picture_; }

private:
    friend void CopyBitmap(const KeptBitmap& bitmap, Rect source, Point destination);
    friend void CopyBitmapTransparent(const KeptBitmap& bitmap, Rect source, Point destination, Rgb colourKey);

    Bitmap picture_;
    std::shared_ptr<DisplayCopies> copies_;
};

Rect BitmapBounds(const KeptBitmap& bitmap);

// As for a Bitmap, and the same pixels on the screen.
void CopyBitmap(const KeptBitmap& bitmap, Rect source, Point destination);
void CopyBitmapTransparent(const KeptBitmap& bitmap, Rect source, Point destination, Rgb colourKey);

}  // namespace lumok::platform
