/*
 * Builds a bitmap from rows of letters, row by row, turning each letter into a colour through a
 * palette.
 */
#include "app/views/cross_hair_bitmap.h"

#include "app/views/drawing_resources.h"

namespace lumok {
namespace {

platform::Rgb LetterColour(char letter) {
    for (const CrossHairColour& entry : kCrossHairPalette) {
        if (entry.letter == letter) {
            return entry.colour;
        }
    }
    // A letter without a palette entry becomes the colour key, so that pixel is not copied.
    return kColourKey;
}

}  // namespace

platform::Bitmap CrossHairBitmap() {
    platform::Bitmap bitmap;
    bitmap.height = static_cast<int>(kCrossHairRows.size());
    // The first row sets the width, so the rows must be equally long.
    bitmap.width = kCrossHairRows.empty() ? 0 : static_cast<int>(kCrossHairRows.front().size());
    bitmap.pixels.reserve(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
    for (const std::string_view row : kCrossHairRows) {
        for (const char letter : row) {
            bitmap.pixels.push_back(LetterColour(letter));
        }
    }
    return bitmap;
}

}  // namespace lumok
