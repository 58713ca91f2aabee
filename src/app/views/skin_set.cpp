#include "app/views/skin_set.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "app/views/cross_hair_bitmap.h"
#include "app/views/drawing_resources.h"
#include "platform/data_files.h"
#include "platform/message_box.h"
#include "platform/program_directory.h"

namespace lumok {

namespace {

struct SkinFile {
    std::string_view name;
    std::optional<platform::KeptBitmap> SkinSet::*skin;
};

constexpr std::array kSkinFiles{
    SkinFile{"night.bmp", &SkinSet::night}, SkinFile{"day.bmp", &SkinSet::day},
    SkinFile{"iss.bmp", &SkinSet::iss},     SkinFile{"sun.bmp", &SkinSet::sun},
    SkinFile{"moon.bmp", &SkinSet::moon},   SkinFile{"moondark.bmp", &SkinSet::moonDark},
    SkinFile{"sat.bmp", &SkinSet::sat},     SkinFile{"notsell.bmp", &SkinSet::notSell},
};

void ShowLoadError(std::string_view text) { platform::ShowMessageBox(text, "", platform::MessageIcon::error); }

}  // namespace

void LoadSkins(SkinSet& skins) {
    skins = SkinSet{};
    // The cross-hair is part of the program and needs no path.
    skins.crossHair.emplace(CrossHairBitmap());
    if (platform::ProgramModulePath().empty()) {
        ShowLoadError(kCantFindProgramPathText);
        return;
    }
    for (const SkinFile& file : kSkinFiles) {
        const std::optional<std::string> path = platform::FindDataFile("/skins/" + std::string(file.name));
        if (!path) {
            ShowLoadError(platform::kIncorrectProgramPathText);
            return;
        }
        if (std::optional<platform::Bitmap> read = platform::LoadBitmapFile(*path)) {
            (skins.*file.skin).emplace(std::move(*read));
        } else {
            ShowLoadError("Read bitmap " + std::string(file.name) + " failed!");
        }
    }
}

void DrawSkinCentred(const std::optional<platform::KeptBitmap>& skin, Pixel centre) {
    // A centre far off the screen draws nothing, and its corner is never worked out.
    constexpr std::int32_t kFarOff = 1 << 20;
    if (!skin || centre.x < -kFarOff || centre.x > kFarOff || centre.y < -kFarOff || centre.y > kFarOff) {
        return;
    }
    const platform::Bitmap& picture = skin->Picture();
    platform::CopyBitmapTransparent(*skin, platform::BitmapBounds(picture),
                                    {centre.x - picture.width / 2, centre.y - picture.height / 2}, kColourKey);
}

}  // namespace lumok
