#pragma once

#include <optional>
#include <string_view>

#include "platform/window/bitmap.h"
#include "sky/pixel.h"

namespace lumok {

// The views' bitmaps, loaded once from the "skins" folder beside the program and kept for the whole
// run (with their enlargements for the display scale); a skin that could not be read stays empty and
// draws nothing.
struct SkinSet {
    std::optional<platform::KeptBitmap> night{};      // 480 by 640, the world map at night
    std::optional<platform::KeptBitmap> day{};        // 480 by 640, the world map by day
    std::optional<platform::KeptBitmap> iss{};        // 15 by 15, the satellite with catalogue number 25544
    std::optional<platform::KeptBitmap> sun{};        // 31 by 31
    std::optional<platform::KeptBitmap> moon{};       // 31 by 31, the lit moon
    std::optional<platform::KeptBitmap> moonDark{};   // 31 by 31, the dark moon disc of the sky view
    std::optional<platform::KeptBitmap> sat{};        // 15 by 15, the mark of the current satellite
    std::optional<platform::KeptBitmap> notSell{};    // 15 by 15, every other satellite
    std::optional<platform::KeptBitmap> crossHair{};  // 31 by 31, the observer on the world map; carried in the program
};

inline constexpr std::string_view kCantFindProgramPathText = "Can't find Lumok program path!";

// Loads the skins in the order of SkinSet and the cross-hair. Without a
// program path ("Can't find Lumok program path!") or with one that has no "/" ("Incorrect Lumok
// program path!") no skin is loaded; a skin that cannot be read gives its own message ("Read bitmap
// day.bmp failed!", ...) and the next is tried. Every message has the error icon and no caption.
void LoadSkins(SkinSet& skins);

// The skin with its middle pixel on the centre, without the pixels of the colour key; nothing for a
// missing skin.
void DrawSkinCentred(const std::optional<platform::KeptBitmap>& skin, Pixel centre);

}  // namespace lumok
